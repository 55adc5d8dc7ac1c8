/*
 * Checks which pictures a pack may offer and how the library window lists, picks, reloads and
 * uninstalls packs, using real folders and links on disk. Every test starts with an empty icons
 * folder. The library reads the packs when it is constructed, so a test writes the packs it
 * expects to see beforehand; later changes reach the window through its load, update and uninstall
 * requests. Results are read from the window's widgets, found by object name, from its signals and
 * from what is left on disk.
 */
#include "iconcategorymodel.h"
#include "iconpackentries.h"
#include "iconpackfixture.h"
#include "iconthumbnailloader.h"
#include "messageboxanswer.h"
#include "oviconlibrary.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>

using namespace IconPackFixture;

namespace {
QString icons()
{
    return Utilities::getOrvaneIconsPath();
}

// Holds the files that a pack must not reach. init() removes this folder without making it again,
// so whatever writes here creates it.
QString outside()
{
    return TestEnvironment::instance().appData() + "/outside";
}

QStringList names(const QList<IconEntry> &entries)
{
    QStringList result;
    for (const IconEntry &entry : entries)
        result.append(entry.name);
    return result;
}

// QImage::save does not create folders, hence the mkpath. A failed QVERIFY leaves this helper
// only: the test is marked as failed, but the calling function goes on.
void savePicture(const QString &path, const QColor &colour, int side = 72)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, "PNG"));
}

QStringList categoryTitles(const OVIconLibrary &library)
{
    QStringList titles;
    const auto *list = library.findChild<QListWidget *>("iconPackList");
    // A list widget that is not found ends the loop at once and gives no titles, instead of
    // following a null pointer.
    for (int row = 0; list && row < list->count(); ++row)
        titles.append(list->item(row)->text());
    return titles;
}

// The names of the icons the category at row shows, once every thumbnail is in.
QStringList iconNames(OVIconLibrary &library, int row)
{
    // Thumbnails arrive while the event loop runs. After 10 s without an end, the text returned
    // here appears in the caller's failed comparison of names.
    if (!QTest::qWaitFor([&] { return !library.isLoading(); }, 10000))
        return {"still loading"};
    library.findChild<QListWidget *>("iconPackList")->setCurrentRow(row);
    // Fetched after the row is selected, so it is the model that the grid uses for that category.
    const QAbstractItemModel *model = library.findChild<QListView *>("iconGrid")->model();
    QStringList result;
    for (int index = 0; model && index < model->rowCount(); ++index)
        result.append(model->index(index, 0).data().toString());
    return result;
}
}

// The icon library on packs made on disk: which folders are packs, which icons a pack offers, the
// size cap of the thumbnails, the pick, the close and the uninstall.
class TestIconLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each data row too. Removing a folder takes the links in it away without
        // following them, so their targets are left alone; the icons folder itself goes as well
        // and is made again.
        QDir(icons()).removeRecursively();
        QDir(outside()).removeRecursively();
        QDir().mkpath(icons());
    }

    void entriesStayInsideThePack_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("offered");
        QTest::newRow("file of the pack") << "icons/a.png" << true;
        QTest::newRow("link inside the pack") << "inner.png" << true;
        QTest::newRow("parent step") << "../x.png" << false;
        // Begins inside the pack, but the two parent steps lead from icons up to the icons folder
        // itself, where x.png lies.
        QTest::newRow("parent step inside the path") << "icons/../../x.png" << false;
        // The test replaces %pack and %outside with the real folders. An absolute path is refused
        // even where it names a file of the pack.
        QTest::newRow("absolute path into the pack") << "%pack/icons/a.png" << false;
        QTest::newRow("absolute path outside") << "%outside/o.png" << false;
        QTest::newRow("link pointing out") << "out.png" << false;
        QTest::newRow("missing file") << "icons/missing.png" << false;
        QTest::newRow("a folder") << "icons" << false;
    }
    void entriesStayInsideThePack()
    {
        QFETCH(QString, path);
        QFETCH(bool, offered);
        const QString pack = icons() + "/p.ovIconPack";
        savePicture(pack + "/icons/a.png", Qt::red);
        // x.png and o.png exist, so the rows that lead to them are refused for where they lead and
        // not for a missing file.
        savePicture(icons() + "/x.png", Qt::red);
        savePicture(outside() + "/o.png", Qt::red);
        QVERIFY(QFile::link(pack + "/icons/a.png", pack + "/inner.png"));
        QVERIFY(QFile::link(outside() + "/o.png", pack + "/out.png"));
        path.replace("%pack", pack).replace("%outside", outside());

        int refused = 0;
        const QList<IconEntry> entries =
            IconPackEntries::resolve(pack, QJsonArray{QJsonObject{{"path", path}, {"name", "Named"}}}, &refused);
        QCOMPARE(entries.size(), offered ? 1 : 0);
        // The single entry is either offered or counted as refused, so the two numbers add up to 1
        // in every row.
        QCOMPARE(refused, offered ? 0 : 1);
        if (offered) {
            QCOMPARE(entries.first().name, QStringLiteral("Named"));
            // Compared with the pack's canonical folder, since links are resolved in the path
            // handed back. The added slash keeps a neighbour such as p.ovIconPack2 from matching
            // as a prefix.
            QVERIFY(entries.first().path.startsWith(QFileInfo(pack).canonicalFilePath() + '/'));
        }
    }

    // Without a list entry naming a path, the pack's pictures are its icons: sub-folders included,
    // links and other files left out, named by their files.
    void packWithoutListOffersItsPictures()
    {
        const QString pack = icons() + "/p.ovIconPack";
        savePicture(pack + "/b.png", Qt::red);
        savePicture(pack + "/sub/a.jpg", Qt::blue);
        writeFile(pack + "/readme.txt", "text");
        savePicture(outside() + "/o.png", Qt::red);
        QVERIFY(QFile::link(outside() + "/o.png", pack + "/link.png"));
        // b.png comes before sub/a.jpg, so the order expected here is not that of the bare names.
        QCOMPARE(names(IconPackEntries::resolve(pack, {})), (QStringList{"b", "a"}));
        // An object without a path and a bare number do not count as entries, so this list is
        // treated like an empty one.
        QCOMPARE(names(IconPackEntries::resolve(pack, QJsonArray{QJsonObject{{"name", "no path"}}, 3})),
                 (QStringList{"b", "a"}));
    }

    // A pack of SVG files and no icons.json shows them, drawn as thumbnails like any picture.
    void packOfSvgFilesShowsThem()
    {
        const QString pack = icons() + "/Vector.ovIconPack";
        for (const char *name : {"circle", "square"})
            writeFile(pack + "/" + name + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='144' height='144'>"
                                                  "<rect width='144' height='144' fill='rgb(0,136,255)'/></svg>");
        QVERIFY(IconPackEntries::isShowable(pack));
        OVIconLibrary library;
        QCOMPARE(iconNames(library, 0), (QStringList{"circle", "square"}));
        const QAbstractItemModel *model = library.findChild<QListView *>("iconGrid")->model();
        const QImage thumbnail = model->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
        QVERIFY(!thumbnail.isNull());
        // Compares 9 x 9 pixels around the centre, 81 in all, to show that the SVG was drawn and
        // not just given a size. The fill rgb(0,136,255) is #0088ff, as 136 is 0x88. The edges,
        // where smoothing could change the colour, are left out.
        const QPoint centre = thumbnail.rect().center();
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                QCOMPARE(thumbnail.pixelColor(centre + QPoint(dx, dy)).name(), QString("#0088ff"));
    }

    // Whether the library can show a pack: something it lists or holds reads as a picture.
    void showablePacks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("showable");
        QTest::newRow("a PNG") << "a.png" << QByteArray("png") << true;
        QTest::newRow("an SVG") << "a.svg" << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>")
                                << true;
        // The suffix alone is not enough: the content has to read as a picture.
        QTest::newRow("text named .png") << "a.png" << QByteArray("not a picture") << false;
        QTest::newRow("no picture at all") << "readme.txt" << QByteArray("text") << false;
    }
    void showablePacks()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, showable);
        const QString pack = icons() + "/Check.ovIconPack";
        // The content "png" is a marker for a real picture made by QImage; other content is
        // written to the file as it is.
        if (content == "png")
            savePicture(pack + "/" + file, Qt::red);
        else
            writeFile(pack + "/" + file, content);
        QCOMPARE(IconPackEntries::isShowable(pack), showable);
    }

    void thumbnailsKeepToTheCap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("thumbnail");
        // The longer side becomes 48 and the proportions stay: 144 x 144 gives 48 x 48, and 200 x
        // 100 gives 48 x 24. A size of 0 x 0 stands for no thumbnail at all.
        QTest::newRow("icon of 144 x 144") << "picture" << QSize(48, 48);
        QTest::newRow("wide icon") << "wide" << QSize(48, 24);
        QTest::newRow("PNG declaring 30000 x 30000") << "declared:30000" << QSize(0, 0);
        QTest::newRow("PNG declaring 5000 x 5000") << "declared:5000" << QSize(0, 0);
        QTest::newRow("text named .png") << "text" << QSize(0, 0);
    }
    void thumbnailsKeepToTheCap()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, thumbnail);
        const QString path = outside() + "/file.png";
        QDir().mkpath(outside());
        if (kind == "picture") {
            savePicture(path, Qt::red, 144);
        } else if (kind == "wide") {
            QImage wide(200, 100, QImage::Format_RGB32);
            wide.fill(Qt::red);
            QVERIFY(wide.save(path));
        } else if (kind.startsWith("declared:")) {
            // "declared:" has nine characters, so "declared:5000" leaves 5000 for both sides.
            const quint32 side = kind.mid(9).toUInt();
            QVERIFY(writeDeclaredPng(path, side, side));
        } else {
            writeFile(path, "not a picture");
        }
        QCOMPARE(IconThumbnailLoader::thumbnail(path).size(), thumbnail);
    }

    // ".ovIconPack" in that case, ".gruvelicon" in any case; folders, other names and links are no packs.
    void categoriesAreThePacksOfTheIconsFolder()
    {
        makePack(icons(), "Alpha.ovIconPack", "Alpha", {Qt::red, Qt::green});
        makePack(icons(), "Beta.GruvelICON", "Beta", {Qt::blue}, ListForm::Enciphered);
        // With an empty title in the manifest the category takes its name from the folder,
        // "Gamma", and without a list the icon takes the name of its file, "icon0".
        makePack(icons(), "Gamma.ovIconPack", "", {Qt::yellow}, ListForm::None);
        // Differs from a pack's name only in the case of the suffix, and is left out for that,
        // while the mixed case of Beta's suffix is accepted.
        makePack(icons(), "Delta.OVICONPACK", "Delta", {Qt::red});
        makePack(icons(), "Plain folder", "Plain", {Qt::red});
        makePack(outside(), "Linked.ovIconPack", "Linked", {Qt::red});
        // The target is a complete pack, so only its being a link keeps it out of the list.
        QVERIFY(QFile::link(outside() + "/Linked.ovIconPack", icons() + "/Linked.ovIconPack"));

        OVIconLibrary library;
        QCOMPARE(categoryTitles(library), (QStringList{"Alpha", "Beta", "Gamma"}));
        QCOMPARE(iconNames(library, 0), (QStringList{"Alpha 0", "Alpha 1"}));
        QCOMPARE(iconNames(library, 1), (QStringList{"Beta 0"}));
        QCOMPARE(iconNames(library, 2), (QStringList{"icon0"}));
    }

    void hostileEntriesAreAbsent()
    {
        makeHostilePack(icons(), "Hostile.ovIconPack", outside());
        OVIconLibrary library;
        // One name remains of the five listed entries.
        QCOMPARE(iconNames(library, 0), (QStringList{"Good"}));
    }

    void doubleClickPicksTheIcon()
    {
        const QString pack = makePack(icons(), "Alpha.ovIconPack", "Alpha", {Qt::red, Qt::green});
        OVIconLibrary library;
        library.show();
        QVERIFY(QTest::qWaitForWindowExposed(&library));
        // Also needed for its effect: it waits for the thumbnails and selects row 0, so the grid
        // holds Alpha's icons before their positions are read.
        QCOMPARE(iconNames(library, 0).size(), 2);
        QSignalSpy picked(&library, &OVIconLibrary::sigUpdateActionIcon);
        auto *grid = library.findChild<QListView *>("iconGrid");
        const QModelIndex second = grid->model()->index(1, 0);
        // The mouse events go to viewport coordinates, so the second icon must have been laid out
        // and lie wholly in view before its centre can be clicked.
        QTRY_VERIFY(grid->visualRect(second).isValid() && grid->viewport()->rect().contains(grid->visualRect(second)));
        // A double click as a hand makes it: a click, then the second press.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
        // Counts over both presses: the plain click and the double click together may give one
        // pick.
        QCOMPARE(picked.size(), 1);
        // The signal carries the canonical path, so the expected one is resolved in the same way
        // before comparing.
        QCOMPARE(picked.first().at(0).toString(), QFileInfo(pack + "/icons/icon1.png").canonicalFilePath());
        QCOMPARE(picked.first().at(1).toBool(), true);
    }

    void closingAsksToBeReleased()
    {
        OVIconLibrary library;
        library.show();
        QSignalSpy released(&library, &OVIconLibrary::sigReleaseIconLibrary);
        library.close();
        // Checked with no wait in between, so the signal has to be sent while close() runs.
        QCOMPARE(released.size(), 1);
    }

    void loadIconPackTakesPacksOfTheIconsFolderOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("added");
        QTest::newRow("new pack") << "New.ovIconPack" << "%icons" << true;
        // %icons and %outside are replaced by the real folders in the test. The name has to be
        // that of a direct child with a pack's suffix, in the icons folder itself.
        QTest::newRow("dot-dot") << ".." << "%icons" << false;
        QTest::newRow("path in the name") << "a/New.ovIconPack" << "%icons" << false;
        QTest::newRow("another folder") << "New.ovIconPack" << "%outside" << false;
        QTest::newRow("not a pack's name") << "New" << "%icons" << false;
        QTest::newRow("nothing there") << "Missing.ovIconPack" << "%icons" << false;
    }
    void loadIconPackTakesPacksOfTheIconsFolderOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(bool, added);
        makePack(icons(), "Alpha.ovIconPack", "Alpha", {Qt::red});
        OVIconLibrary library;
        // Made after the library was constructed, so only loadIconPack can add them. Apart from
        // the row "nothing there", the refused rows name folders that do exist, so they are
        // refused for the name or the place.
        makePack(icons(), "New.ovIconPack", "New", {Qt::red});
        makePack(icons(), "New", "New", {Qt::red});
        makePack(outside(), "New.ovIconPack", "New", {Qt::red});
        writeFile(icons() + "/a/New.ovIconPack/manifest.json", "{}");
        // replace() changes folder itself, so the second call further down gets the real path too.
        library.loadIconPack(name, folder.replace("%icons", icons()).replace("%outside", outside()), true);
        QCOMPARE(categoryTitles(library), added ? (QStringList{"Alpha", "New"}) : (QStringList{"Alpha"}));
        // Loading it again keeps one category.
        library.loadIconPack(name, folder, true);
        QCOMPARE(categoryTitles(library).size(), added ? 2 : 1);
    }

    void updatedPackIsReadAgain()
    {
        makePack(icons(), "Alpha.ovIconPack", "Alpha", {Qt::red});
        OVIconLibrary library;
        QCOMPARE(iconNames(library, 0).size(), 1);
        // Written over the pack while the library is open. The title changes and the icons go from
        // one to three, so both the manifest and the list have to be read again.
        makePack(icons(), "Alpha.ovIconPack", "Alpha 2", {Qt::red, Qt::green, Qt::blue});
        library.requestUpadteIconPack("Alpha.ovIconPack", icons());
        // The new title is expected as soon as the call returns, whereas the icons are read
        // through iconNames, which waits for the thumbnails.
        QCOMPARE(categoryTitles(library), QStringList{"Alpha 2"});
        QCOMPARE(iconNames(library, 0).size(), 3);
    }

    // Uninstall asks; No keeps the pack, Yes deletes its folder alone and tells the store records.
    void uninstallAsksThenDeletesThatPackOnly()
    {
        makePack(icons(), "Alpha.ovIconPack", "Alpha", {Qt::red});
        makePack(icons(), "Beta.ovIconPack", "Beta", {Qt::red});
        OVIconLibrary library;
        library.show();
        // Beta is the second category, and the button acts on the selected one.
        library.findChild<QListWidget *>("iconPackList")->setCurrentRow(1);
        QSignalSpy uninstalled(&library, &OVIconLibrary::sigUninstallIconLibrary);
        auto *uninstall = library.findChild<QPushButton *>("uninstallIconPack");

        QString question;
        // The answer has to be arranged before the click, because the question is asked and
        // answered while click() runs.
        answerNextMessageBox(QMessageBox::No, &question);
        uninstall->click();
        // The question names the pack, which shows that it concerns the selected row and not the
        // first one.
        QVERIFY(question.contains("Beta"));
        QVERIFY(QFileInfo::exists(icons() + "/Beta.ovIconPack"));
        // After No the pack is still there and nothing has been announced, so the single signal
        // counted at the end belongs to Yes.
        QCOMPARE(uninstalled.size(), 0);

        answerNextMessageBox(QMessageBox::Yes);
        uninstall->click();
        QVERIFY(!QFileInfo::exists(icons() + "/Beta.ovIconPack"));
        QVERIFY(QFileInfo::exists(icons() + "/Alpha.ovIconPack/manifest.json"));
        QCOMPARE(categoryTitles(library), QStringList{"Alpha"});
        QCOMPARE(uninstalled.size(), 1);
        QCOMPARE(uninstalled.first(), (QVariantList{"icons", "Beta.ovIconPack"}));
    }

    void requestedUninstallDeletesADirectChildOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the pack") << "Alpha.ovIconPack" << true;
        // Taken as a path, this would name the parent of the icons folder; the check that the
        // icons folder still exists covers it.
        QTest::newRow("dot-dot") << ".." << false;
        QTest::newRow("path in the name") << "Alpha.ovIconPack/icons" << false;
        QTest::newRow("a/b") << "a/b" << false;
        // The link sits directly in the icons folder under a valid pack name, yet neither Alpha
        // nor the pack the link points to may be deleted.
        QTest::newRow("link") << "Linked.ovIconPack" << false;
    }
    void requestedUninstallDeletesADirectChildOnly()
    {
        QFETCH(QString, name);
        QFETCH(bool, deleted);
        makePack(icons(), "Alpha.ovIconPack", "Alpha", {Qt::red});
        makePack(outside(), "Linked.ovIconPack", "Linked", {Qt::red});
        // Gives the row "a/b" a real folder two levels down, and the file in it would show a
        // deletion.
        writeFile(icons() + "/a/b/keep.txt", "keep");
        QVERIFY(QFile::link(outside() + "/Linked.ovIconPack", icons() + "/Linked.ovIconPack"));
        OVIconLibrary library;
        QSignalSpy uninstalled(&library, &OVIconLibrary::sigUninstallIconLibrary);
        library.requestUninstallIconPack(name, icons());
        QCOMPARE(!QFileInfo::exists(icons() + "/Alpha.ovIconPack"), deleted);
        QCOMPARE(categoryTitles(library), deleted ? QStringList() : (QStringList{"Alpha"}));
        QVERIFY(QFileInfo::exists(icons() + "/a/b/keep.txt"));
        QVERIFY(QFileInfo::exists(outside() + "/Linked.ovIconPack/manifest.json"));
        QVERIFY(QFileInfo::exists(icons()));
        // Unlike the button, this request is made with no message box answer arranged, and it
        // sends no signal even when the pack is deleted.
        QCOMPARE(uninstalled.size(), 0);
    }
};

ORVANE_TEST_MAIN(TestIconLibrary)
#include "tst_iconlibrary.moc"
