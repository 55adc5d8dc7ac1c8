/*
 * Checks the table of built-in fonts against the files on disk, the packages that own them and the
 * family names fontconfig reads, and then checks the registry, the family button and the running
 * program against that table. The registry belongs to the button's class and is shared by all the
 * tests: initTestCase sets it up, and a test that changes it has to set it up again. The order of
 * the tests matters too, because the first one needs the font files to be still unread.
 */
#include "builtinfonttable.h"
#include "fontfamilyselectbutton.h"
#include "orvaneprocess.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>

namespace {
// The first family the file declares, as fontconfig reads it.
QString fcFamily(const QString &file)
{
    QProcess query;
    // A font collection holds several faces, and a face can have several names. Index 0 and
    // family[0] keep just the first of each; otherwise the names would run together in the output.
    query.start(QStringLiteral("fc-query"), {QStringLiteral("-i"), QStringLiteral("0"), QStringLiteral("-f"),
                                             QStringLiteral("%{family[0]}"), file});
    // If fc-query is missing or fails, the result is an empty string, which
    // tableRowsAreInstalledFiles rejects.
    query.waitForFinished(20000);
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// dpkg -S prints the package, a colon and the path, so the part before the first colon is the
// package name. For a file no package owns, standard output is empty and so is the result.
QString owningPackage(const QString &file)
{
    QProcess search;
    search.start(QStringLiteral("dpkg"), {QStringLiteral("-S"), file});
    search.waitForFinished(20000);
    return QString::fromUtf8(search.readAllStandardOutput()).section(QLatin1Char(':'), 0, 0);
}

// Releases the left (or other) button over the family button and picks the menu entry at the
// position once the menu is open, or closes it for -1; the entries seen go to *texts.
void releaseAndPick(FontFamilySelectButton &button, int position, QStringList *texts = nullptr,
                    QList<bool> *marks = nullptr, Qt::MouseButton mouseButton = Qt::LeftButton,
                    const QString &screenshot = QString())
{
    bool opened = false;
    // Lives as long as this call. A timer that has not fired by then is dropped with it, so the
    // lambda cannot run after the locals it refers to are gone.
    QObject context;
    // Queued before the mouse events, because releasing the left button opens the menu and does
    // not return until it closes; the timer fires inside that menu's event loop. For another
    // button it fires in processEvents() below, finds the menu hidden and leaves opened false.
    QTimer::singleShot(0, &context, [&, position] {
        QMenu *menu = button.menu();
        if (!menu->isVisible())
            return;
        opened = true;
        if (!screenshot.isEmpty())
            menu->grab().save(screenshot);
        for (QAction *action : menu->actions()) {
            if (texts)
                texts->append(action->text());
            // The current family is marked by an icon, so having an icon stands for the mark.
            if (marks)
                marks->append(!action->icon().isNull());
        }
        if (position < 0) {
            menu->close();
            return;
        }
        // Return triggers the active entry, which works for any position without computing where
        // it is drawn.
        menu->setActiveAction(menu->actions().at(position));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mousePress(&button, mouseButton);
    QTest::mouseRelease(&button, mouseButton);
    QCoreApplication::processEvents();
    // The menu must open for the left button and for no other. A failure here leaves only this
    // helper; the calling test goes on but counts as failed.
    QCOMPARE(opened, mouseButton == Qt::LeftButton);
}
} // namespace

// The fonts the program brings: the table against the installed packages and fontconfig, the registry,
// the family button and the application font of the real program.
class TestBuiltInFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FontFamilySelectButton::initExternalFont(); }

    // First after initTestCase: the packaged files are not read yet. Titles in their families draw
    // the same before and after the list of families reads them.
    void packagedFamiliesDrawTheSameBeforeTheirFilesAreRead()
    {
        // The sample mixes Latin, Chinese and Hebrew, so letters taken from fallback fonts are
        // compared as well as those of the family itself.
        const auto draw = [](const QString &family) {
            QImage image(240, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter painter(&image);
            QFont font(family);
            font.setPixelSize(22);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Title 標題 שלום"));
            return image;
        };
        QStringList families;
        QList<QImage> before;
        const QString edition; // every edition but one has the same rows
        for (const BuiltInFontRow &row : BuiltInFontTable::rows(edition)) {
            // Leaves out rows without a package, the default row and files that are not installed.
            // Each remaining family is drawn here, before anything asks for the list.
            if (*row.package && row.row != BuiltInFontTable::defaultRow(edition) && QFile::exists(row.file)) {
                families.append(fcFamily(row.file));
                before.append(draw(families.last()));
            }
        }
        // Guards against an empty list, with which the loop below would compare nothing and pass.
        QVERIFY(families.contains(QStringLiteral("Comfortaa")));
        // This call reads the files. Moved above the first drawings, it would leave two pictures
        // of the same state to compare.
        QVERIFY(FontFamilySelectButton::externalFontList().size() > families.size());
        for (int index = 0; index < families.size(); ++index)
            QVERIFY2(draw(families.at(index)) == before.at(index), qPrintable(families.at(index)));
    }

    void tableRowsAreInstalledFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("package");
        for (const BuiltInFontRow &row : BuiltInFontTable::rows(QStringLiteral("KALVETTI"))) {
            // Rows without a package have no owner to look up and are skipped.
            if (*row.package)
                QTest::addRow("row %d from %s", row.row, row.package) << row.file << QString::fromLatin1(row.package);
        }
    }

    void tableRowsAreInstalledFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, package);
        QVERIFY2(QFile::exists(file), qPrintable(file + " is missing: scripts/install-deps.sh installs " + package));
        // The owner has to match, not just the file exist: a row naming the wrong package would
        // send users to install something that does not bring the font.
        QCOMPARE(owningPackage(file), package);
        QVERIFY(!fcFamily(file).isEmpty());
    }

    void registryIsTheTableReversedWithItsDuplicates()
    {
        const QList<FontFamilySelectButton::ExternalFont> fonts = FontFamilySelectButton::externalFontList();
        QStringList expected;
        for (const BuiltInFontRow &row : BuiltInFontTable::rows(QString())) {
            // Prepending reverses the order: rows A, B, C give C, B, A. Files that are not
            // installed are left out, as the registry does.
            if (QFile::exists(row.file))
                expected.prepend(fcFamily(row.file));
        }
        QStringList registered;
        for (const FontFamilySelectButton::ExternalFont &font : fonts)
            registered.append(font.family);
        QCOMPARE(registered, expected);
        // Two rows give this family, and the registry keeps both entries.
        QCOMPARE(registered.count(QStringLiteral("Noto Sans Hebrew")), 2);
    }

    void defaultFamilyIsTheDefaultRow()
    {
        QString defaultFile;
        for (const BuiltInFontRow &row : BuiltInFontTable::rows(QString()))
            if (row.row == BuiltInFontTable::defaultRow(QString()))
                defaultFile = row.file;
        QCOMPARE(FontFamilySelectButton::getDefaultFontFamilyName(), fcFamily(defaultFile));
        // QFontDatabase gives -1 for a font it could not load.
        QVERIFY(FontFamilySelectButton::getDefaultFontID() >= 0);
    }

    void kalvettiDefaultsToTheCjkFilesFirstFamily()
    {
        const QList<BuiltInFontRow> rows = BuiltInFontTable::rows(QStringLiteral("KALVETTI"));
        // In this edition the default row is the last one, so the checks below can take its file
        // from there.
        QCOMPARE(rows.last().row, BuiltInFontTable::defaultRow(QStringLiteral("KALVETTI")));
        const int id = QFontDatabase::addApplicationFont(rows.last().file);
        // value(0) gives an empty string if the font did not load, so the comparison fails instead
        // of reading past the end.
        QCOMPARE(QFontDatabase::applicationFontFamilies(id).value(0), QStringLiteral("Noto Sans CJK JP"));
        QCOMPARE(fcFamily(rows.last().file), QStringLiteral("Noto Sans CJK JP"));
    }

    void fileBesideTheProgramComesFirstAndAMissingOneIsSilent()
    {
        const QString folder = QCoreApplication::applicationDirPath() + "/fonts";
        const QString beside = folder + "/Source Han Sans CN Regular.otf";
        // A copy left by an interrupted run would be counted in withoutIt, and QFile::copy() does
        // not overwrite an existing file.
        QFile::remove(beside);
        // The pattern matches any warning that has text, so looking for the missing file has to
        // stay silent. It holds until the end of this test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        FontFamilySelectButton::initExternalFont();
        const int withoutIt = FontFamilySelectButton::externalFontList().size();
        QVERIFY(QDir().mkpath(folder));
        // A different font under the expected name: if Comfortaa then leads the list, the family
        // came from the file itself and not from its name.
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"), beside));
        FontFamilySelectButton::initExternalFont();
        // Removed before the comparisons, because a failing one returns at once and would leave
        // the file for later runs.
        QFile::remove(beside);
        QDir().rmdir(folder);
        QCOMPARE(FontFamilySelectButton::externalFontList().size(), withoutIt + 1);
        QCOMPARE(FontFamilySelectButton::externalFontList().first().family, QStringLiteral("Comfortaa"));
        // Brings the registry back to the state without the extra file, for the tests that follow.
        FontFamilySelectButton::initExternalFont();
    }

    void menuListsNewestFirstAndMarksOnlyTheFirstMatch()
    {
        FontFamilySelectButton button(nullptr);
        button.resize(200, 26);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.text(), FontFamilySelectButton::getDefaultFontFamilyName());
        // This family is in the list twice, which makes it the case where two entries could be
        // marked.
        button.setText(QStringLiteral("Noto Sans Hebrew"));
        QStringList texts;
        QList<bool> marks;
        releaseAndPick(button, -1, &texts, &marks, Qt::LeftButton, QStringLiteral(EDITORS_SCREENSHOT_DIR "/fontmenu.png"));
        QCOMPARE(texts.value(0), QStringLiteral("Noto Sans Hebrew"));
        QCOMPARE(texts.value(1), QStringLiteral("Noto Sans Hebrew"));
        QCOMPARE(marks.count(true), 1);
        QVERIFY(marks.value(0));
        // The menu is at least as wide as the button, which was resized to 200 above.
        QCOMPARE(button.menu()->minimumWidth(), 200);
    }

    void pickingEmitsOnlyForAnotherFamily_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("position");
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::addColumn<int>("emitted");
        QTest::newRow("the current family: silent") << "Noto Sans Hebrew" << 0 << Qt::LeftButton << 0;
        // Position 2 is the first other family, because 0 and 1 are both Noto Sans Hebrew.
        QTest::newRow("another family: once") << "Noto Sans Hebrew" << 2 << Qt::LeftButton << 1;
        // With a current text that matches no entry, even the first entry is a change.
        QTest::newRow("a family not in the list: any pick emits") << "Stored Family" << 0 << Qt::LeftButton << 1;
        QTest::newRow("closed without a pick: silent") << "Noto Sans Hebrew" << -1 << Qt::LeftButton << 0;
        QTest::newRow("right button opens nothing") << "Noto Sans Hebrew" << 0 << Qt::RightButton << 0;
    }

    void pickingEmitsOnlyForAnotherFamily()
    {
        QFETCH(QString, current);
        QFETCH(int, position);
        QFETCH(Qt::MouseButton, mouseButton);
        QFETCH(int, emitted);
        FontFamilySelectButton button(nullptr);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // Set before the spy exists, so only the pick itself is counted.
        button.setText(current);
        QSignalSpy picked(&button, &FontFamilySelectButton::selectFontFamily);
        releaseAndPick(button, position, nullptr, nullptr, mouseButton);
        QCOMPARE(picked.count(), emitted);
        if (emitted)
            QCOMPARE(button.text(), picked.first().first().toString());
        else
            QCOMPARE(button.text(), current);
    }

    void programUsesTheDefaultFamily()
    {
        OrvaneProcess orvane(TestEnvironment::instance().home());
        QVERIFY(orvane.start());
        // Waits until startup has reached this line; the font line searched for below has to be in
        // the log by then.
        QVERIFY2(orvane.waitForLog("Run a.exec()."), qPrintable(orvane.logText()));
        QString defaultFile;
        for (const BuiltInFontRow &row : BuiltInFontTable::rows(QString()))
            if (row.row == BuiltInFontTable::defaultRow(QString()))
                defaultFile = row.file;
        // The program runs as a separate process, so its log is the way to see which font it took.
        QVERIFY2(orvane.logText().contains("Application font: " + fcFamily(defaultFile)), qPrintable(orvane.logText()));
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestBuiltInFonts)
#include "tst_builtinfonts.moc"
