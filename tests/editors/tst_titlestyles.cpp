/*
 * Drives the title style pop-up and the device-wide title page through their real buttons and
 * checks what comes out: signals, the settings file, the style kept in memory, and drawn pixels.
 * The pop-up only reports to its owner, so its tests count and unpack signals. The page writes a
 * settings group itself, which is read back with an outside tool, and then signals so that keys
 * can redraw. Both the group and the static style map outlive a page, so init() empties them
 * before each test and data row.
 */
#include "fontfamilyselectbutton.h"
#include "fontstyleglobal.h"
#include "fontstylewidget.h"
#include "keypage.h"
#include "ovpluginmanager.h"
#include "ovspinbox.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "titlestylecontrols.h"
#include "utilities.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

namespace {
using Style = TitleStyleValues;

// Reads the file with a separate program, so the check doesn't depend on what QSettings holds in
// memory. A missing key, a missing section and a failed tool all give an empty string.
QString crudini(const QString &group, const QString &key)
{
    QProcess get;
    get.start(QStringLiteral("crudini"), {QStringLiteral("--get"), Utilities::getOrvaneConfigFilePath(), group, key});
    get.waitForFinished(20000);
    return QString::fromUtf8(get.readAllStandardOutput()).trimmed();
}

QPushButton *button(QWidget *owner, const char *name)
{
    // Searches the children by object name and gives null if there is none. The callers use the
    // result unchecked, so renaming a button in the widgets means renaming it here.
    return owner->findChild<QPushButton *>(QString::fromLatin1(name));
}

bool looksSelected(QPushButton *button)
{
    // Compares the start of the style sheet as text, so even a different blank in the widget's
    // style sheet makes a selected button look unselected.
    return button->styleSheet().startsWith(QLatin1String("QPushButton { background-color: rgb(0, 120, 255)"));
}

// Picks the entry at the position of the family menu once it is open.
void pickFamily(FontFamilySelectButton *family, int position)
{
    // The timer has to be set before the click. Opening a button's menu runs an event loop of its
    // own, and the timer fires inside it to choose the entry.
    QTimer::singleShot(0, family, [family, position] {
        QMenu *menu = family->menu();
        menu->setActiveAction(menu->actions().at(position));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(family, Qt::LeftButton);
}

// Pixels of the colour (alpha at least minimumAlpha, colour without the alpha).
int countNear(const QImage &image, const QColor &colour, int tolerance, int minimumAlpha = 255)
{
    // The tolerance applies to each channel by itself. With red and a tolerance of 60, (200, 50,
    // 50) counts because it is off by 55, 50 and 50, while (190, 50, 50) is off by 65 and does
    // not.
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // pixelColor() gives the colour with the alpha taken out of it, so a half-transparent
            // edge pixel can still match once minimumAlpha lets it through.
            const QColor p = image.pixelColor(x, y);
            if (p.alpha() >= minimumAlpha && qAbs(p.red() - colour.red()) <= tolerance
                && qAbs(p.green() - colour.green()) <= tolerance && qAbs(p.blue() - colour.blue()) <= tolerance)
                ++found;
        }
    return found;
}
} // namespace

// The per-key title pop-up, the device-wide title page with its settings group and preview.
class TestTitleStyles : public QObject
{
    Q_OBJECT

    const QString group = KeyPage::model + "-" + KeyPage::serial + "-TitleStyle";
    // The same section as the file shows it: the settings file escapes the brackets of the model.
    const QString section = QString(group).replace("[", "%5B").replace("]", "%5D");

private slots:
    void initTestCase()
    {
        FontFamilySelectButton::initExternalFont();
        QFont font(FontFamilySelectButton::getDefaultFontFamilyName());
        // A size in pixels keeps the height of the text independent of the screen's resolution
        // setting.
        font.setPixelSize(12);
        QApplication::setFont(font);
        KeyPage::selectModel();
    }

    void init()
    {
        // The temporary object writes its change to the file when it is destroyed at the end of
        // this statement, so a page opened afterwards finds no group.
        QSettings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat).remove(group);
        FontStyleGlobalWidget::deviceFontStyleGlobal.clear();
    }

    // What the pop-up sends after loading a style and one user step.
    void popupSends_data()
    {
        // sent is the number of signals expected, and the columns after it describe the last of
        // them. Rows with 0 leave those columns unread, so their values there are just fillers.
        QTest::addColumn<int>("loadedSize");
        QTest::addColumn<int>("loadedAlignment");
        QTest::addColumn<QColor>("loadedColour");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("sentSize");
        QTest::addColumn<int>("sentAlignment");
        QTest::addColumn<QColor>("sentColour");
        QTest::addColumn<bool>("sentBold");
        const QColor red(Qt::red);
        // The size is held between 6 and 42, and the bounded value is also what is sent: 50
        // becomes 42, 3 becomes 6.
        QTest::newRow("size 50 shows and sends 42") << 50 << 68 << red << "bold" << 1 << 42 << 68 << red << true;
        QTest::newRow("size 3 shows and sends 6") << 3 << 68 << red << "bold" << 1 << 6 << 68 << red << true;
        QTest::newRow("odd alignment is sent as loaded") << 12 << 33 << red << "bold" << 1 << 12 << 33 << red << true;
        QTest::newRow("a position button replaces it") << 12 << 33 << red << "middle" << 1 << 12 << 132 << red << false;
        // The green comes from the first initControlState() in popupSends(). The invalid colour
        // loaded after it must not replace it.
        QTest::newRow("invalid colour keeps the last one") << 12 << 36 << QColor() << "bold" << 1 << 12 << 36
                                                           << QColor(Qt::green) << true;
        // Bold starts as false, the first click sends true and the second sends false, so the last
        // signal carries false.
        QTest::newRow("bold twice sends twice, ending false") << 12 << 36 << red << "bold twice" << 2 << 12 << 36 << red
                                                               << false;
        QTest::newRow("a size step sends the style") << 12 << 36 << red << "size up" << 1 << 13 << 36 << red << false;
        QTest::newRow("loading alone sends nothing") << 12 << 36 << red << "" << 0 << 0 << 0 << QColor() << false;
        QTest::newRow("cancelled colour dialog sends nothing") << 12 << 36 << red << "cancel colour" << 0 << 0 << 0
                                                               << QColor() << false;
    }

    void popupSends()
    {
        QFETCH(int, loadedSize);
        QFETCH(int, loadedAlignment);
        QFETCH(QColor, loadedColour);
        QFETCH(QString, step);
        QFETCH(int, sent);
        QFETCH(int, sentSize);
        QFETCH(int, sentAlignment);
        QFETCH(QColor, sentColour);
        QFETCH(bool, sentBold);
        FontStyleWidget popup;
        // A first load with values of its own, so that the second load has something to replace
        // or, with an invalid colour, to keep.
        popup.initControlState(Qt::Unchecked, 132, "Noto Sans", 12, false, false, false, Qt::green);
        // Connected between the two loads, so a signal sent by the second load itself would be
        // counted and break the expected numbers.
        QSignalSpy style(&popup, &FontStyleWidget::sendChangeTitleStyle);
        popup.initControlState(Qt::Checked, loadedAlignment, "Noto Sans", loadedSize, false, false, false,
                               loadedColour);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        // 33 belongs to none of the position buttons. The pop-up shows it as the middle one, but
        // still sends 33 until a position button is pressed.
        if (loadedAlignment == 33)
            QVERIFY(looksSelected(button(&popup, "middleButton")));
        QCOMPARE(popup.controls()->sizeSpinBox()->value(), qBound(6, loadedSize, 42));
        // The "bold twice" row takes its first click here and its second one in the next
        // condition.
        if (step == QLatin1String("bold") || step == QLatin1String("bold twice"))
            button(&popup, "boldButton")->click();
        if (step == QLatin1String("bold twice"))
            button(&popup, "boldButton")->click();
        if (step == QLatin1String("middle"))
            button(&popup, "middleButton")->click();
        if (step == QLatin1String("size up"))
            popup.controls()->sizeSpinBox()->stepUp();
        if (step == QLatin1String("cancel colour")) {
            // Set before the click because the modal dialog holds up click() until it is closed.
            // The timer fires while the dialog is open and cancels it.
            QTimer::singleShot(100, [] {
                if (auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
            button(&popup, "colourButton")->click();
            // Closing the colour dialog must not close the pop-up that opened it.
            QVERIFY(popup.isVisible());
        }
        // Compared before the signal is unpacked: last() on an empty list is not allowed, and that
        // is also why rows without a signal return here.
        QCOMPARE(style.count(), sent);
        if (!sent)
            return;
        // The arguments come in the order of the initControlState() parameters: 1 is the
        // alignment, 3 the size, 4 bold and 7 the colour.
        const QList<QVariant> last = style.last();
        QCOMPARE(last.at(0).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(last.at(1).toInt(), sentAlignment);
        QCOMPARE(last.at(3).toInt(), sentSize);
        QCOMPARE(last.at(4).toBool(), sentBold);
        QCOMPARE(last.at(7).value<QColor>(), sentColour);
    }

    void popupFamilyIsSentOnceAfterTheMenu()
    {
        FontStyleWidget popup;
        popup.initControlState(Qt::Unchecked, 68, "Noto Sans Hebrew", 12, false, false, false, Qt::white);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        popup.grab().save(QStringLiteral(EDITORS_SCREENSHOT_DIR "/titlepopup.png"));
        QSignalSpy style(&popup, &FontStyleWidget::sendChangeTitleStyle);
        pickFamily(popup.controls()->familyButton(), 0); // the current family: nothing
        // The family is sent through the event loop, after the menu has closed. Without this pause
        // the count of 0 would say nothing about a signal still on its way.
        QTest::qWait(20);
        QCOMPARE(style.count(), 0);
        pickFamily(popup.controls()->familyButton(), 2);
        // Still 0 right after the click returns. The signal may only come once the event loop runs
        // again, which the next line waits for.
        QCOMPARE(style.count(), 0);
        QTRY_COMPARE(style.count(), 1);
        // The menu lists the families in the order of externalFontList(), so one position serves
        // for both.
        QCOMPARE(style.first().at(2).toString(), FontFamilySelectButton::externalFontList().at(2).family);
    }

    void popupRestoreAsksTheOwner()
    {
        FontStyleWidget popup;
        QSignalSpy restore(&popup, &FontStyleWidget::sendRestoreDefaultTitleStyle);
        QSignalSpy style(&popup, &FontStyleWidget::sendChangeTitleStyle);
        // The pop-up must not reset its own controls and send them as a new style: it asks, and
        // the owner decides what the default is.
        button(&popup, "restoreDefaultButton")->click();
        QCOMPARE(restore.count(), 1);
        QCOMPARE(style.count(), 0);
    }

    void pageWithoutGroupShowsDefaultsAndBothButtonsOff()
    {
        FontStyleGlobalWidget page;
        const Style shown = page.controls()->values();
        QCOMPARE(shown.showTitle, Qt::Unchecked);
        QCOMPARE(shown.alignment, Style::Bottom);
        QCOMPARE(shown.family, Utilities::getSoftwareDefaultFontFamily());
        QCOMPARE(shown.size, 10);
        QVERIFY(!shown.bold && !shown.italic && !shown.underline);
        QCOMPARE(shown.colour, QColor(Qt::white));
        // Apply depends on the difference from the stored style, Restore on the difference from
        // the defaults. With no group these are the same, so a single click on italic switches
        // both buttons.
        QVERIFY(!button(&page, "applyButton")->isEnabled());
        QVERIFY(!button(&page, "restoreButton")->isEnabled());
        // One change enables both; changing it back disables both again.
        button(&page, "italicButton")->click();
        QVERIFY(button(&page, "applyButton")->isEnabled());
        QVERIFY(button(&page, "restoreButton")->isEnabled());
        button(&page, "italicButton")->click();
        QVERIFY(!button(&page, "applyButton")->isEnabled());
        QVERIFY(!button(&page, "restoreButton")->isEnabled());
    }

    void applyWritesTheSevenValuesAndKeysRedraw()
    {
        KeyPage keys;
        const QString action = QStringLiteral("com.example.titles.action");
        OVPluginManager::instance()->addUserPlugin("com.example.titles.ovPlugin",
                                                   QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", action}}}}});
        // The key has a title but no picture and no title style of its own, so red pixels on it
        // can only come from the page's style.
        const QJsonObject titled{{"UUID", action}, {"Settings", QJsonObject{}}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", "WWW"}}}}};
        QVERIFY(keys.create(QJsonObject{{"0,0", titled}}));
        keys.load();
        OVActionCanvasLabel *key = keys.key(0, 0);
        key->setPluginFilePath(Utilities::getOrvanePluginsPath() + "/com.example.titles.ovPlugin");
        const QImage before = key->getThisImage(false);
        QCOMPARE(countNear(before, Qt::red, 60), 0);

        FontStyleGlobalWidget page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The page only signals, and the test stands in for the owner that redraws the key. With
        // the key as context, the connection ends when the key is destroyed.
        connect(&page, &FontStyleGlobalWidget::sigFontStyleGlobalChanged, key, [key] {
            key->updateThisPixmap();
            key->sendThisPixmap();
        });
        QSignalSpy changed(&page, &FontStyleGlobalWidget::sigFontStyleGlobalChanged);
        page.initControlState({Qt::Unchecked, Style::Top, "Noto Sans", 20, true, true, true, Qt::red});
        // Takes the controls' values as the current style, so Apply is off after it. Setting the
        // size to 21 next makes the one difference that Apply needs.
        page.changeTitleStyle();
        QVERIFY(!button(&page, "applyButton")->isEnabled());
        page.controls()->sizeSpinBox()->setValue(21);
        QVERIFY(button(&page, "applyButton")->isEnabled());
        page.grab().save(QStringLiteral(EDITORS_SCREENSHOT_DIR "/titlepage.png"));
        button(&page, "applyButton")->click();
        // The spy was connected before the controls were loaded, so a count of 1 also shows that
        // neither loading nor changing them signals a new style.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!button(&page, "applyButton")->isEnabled());

        // Bold and italic share one entry, while underline has its own.
        QCOMPARE(crudini(section, "FontStyle"), QStringLiteral("Bold Italic"));
        QCOMPARE(crudini(section, "TitleAlignment"), QStringLiteral("top"));
        QCOMPARE(crudini(section, "FontUnderline"), QStringLiteral("true"));
        QCOMPARE(crudini(section, "FontFamily"), QStringLiteral("Noto Sans"));
        // The size changed by hand is written, not the 20 that was loaded.
        QCOMPARE(crudini(section, "FontSize"), QStringLiteral("21"));
        // The page was loaded with Qt::Unchecked, which is stored as "true". The file and the
        // check box do not use the same sense.
        QCOMPARE(crudini(section, "ShowTitle"), QStringLiteral("true"));
        QCOMPARE(crudini(section, "TitleColor"), QStringLiteral("#ff0000"));

        // The tolerance of 60 takes in the softened edges of the glyphs. More than 20 such pixels,
        // after 0 before Apply, show that the key picked up the new style.
        QVERIFY(countNear(key->getThisImage(false), Qt::red, 60) > 20);
    }

    void restoreWritesTheDefaultsAndDisablesBoth()
    {
        QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
        settings.setValue(group + "/TitleColor", "#00ff00");
        settings.setValue(group + "/FontSize", 30);
        // Puts the values into the file before the page is made, which reads the group when it is
        // constructed.
        settings.sync();
        FontStyleGlobalWidget page;
        // Colour and size differ from the defaults, so Restore is on at once, without a change by
        // the user.
        QVERIFY(button(&page, "restoreButton")->isEnabled());
        QSignalSpy changed(&page, &FontStyleGlobalWidget::sigFontStyleGlobalChanged);
        button(&page, "restoreButton")->click();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!button(&page, "applyButton")->isEnabled());
        QVERIFY(!button(&page, "restoreButton")->isEnabled());
        // An empty entry stands for neither bold nor italic.
        QCOMPARE(crudini(section, "FontStyle"), QString());
        QCOMPARE(crudini(section, "TitleAlignment"), QStringLiteral("bottom"));
        QCOMPARE(crudini(section, "FontUnderline"), QStringLiteral("false"));
        QCOMPARE(crudini(section, "FontFamily"), Utilities::getSoftwareDefaultFontFamily());
        QCOMPARE(crudini(section, "FontSize"), QStringLiteral("10"));
        QCOMPARE(crudini(section, "ShowTitle"), QStringLiteral("true"));
        QCOMPARE(crudini(section, "TitleColor"), QStringLiteral("#ffffff"));
        // The map in memory must follow the file. Its key is model and serial joined without a
        // separator, unlike the settings group, which has dashes and a suffix.
        QCOMPARE(FontStyleGlobalWidget::deviceFontStyleGlobal.value(KeyPage::model + KeyPage::serial).TitleColor,
                 QStringLiteral("#ffffff"));
    }

    void storedOddValues_data()
    {
        // shown is what the page displays, kept is what styleOf() returns. The words "default" and
        // "plain" are labels for the reader, and storedOddValues() does not compare them.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kept");
        QTest::newRow("colour that is no colour shows white") << "TitleColor" << QVariant("nonsense") << "#ffffff"
                                                              << "nonsense";
        QTest::newRow("empty family shows the default") << "FontFamily" << QVariant("") << "default" << "";
        // The style names are matched with their case, so "bold" does not count as "Bold".
        QTest::newRow("lower-case bold is neither") << "FontStyle" << QVariant("bold") << "plain" << "bold";
        QTest::newRow("Regular is neither") << "FontStyle" << QVariant("Regular") << "plain" << "Regular";
        // Showing 42 in place of 50 is not a change by the user. Were it treated as one, Apply
        // would be on as soon as the page opens.
        QTest::newRow("size 50 shows 42, Apply stays off") << "FontSize" << QVariant(50) << "42" << "50";
    }

    void storedOddValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        {
            // The braces end the life of this object before the page is made, and its destructor
            // writes the value to the file.
            QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
            settings.setValue(group + "/" + key, value);
        }
        FontStyleGlobalWidget page;
        const Style values = page.controls()->values();
        if (key == QLatin1String("TitleColor"))
            QCOMPARE(values.colour.name(), shown);
        if (key == QLatin1String("FontFamily"))
            QCOMPARE(values.family, Utilities::getSoftwareDefaultFontFamily());
        if (key == QLatin1String("FontStyle"))
            QVERIFY(!values.bold && !values.italic);
        if (key == QLatin1String("FontSize"))
            QCOMPARE(values.size, shown.toInt());
        QVERIFY(!button(&page, "applyButton")->isEnabled());
        // Asked for after the page has been opened, so it shows that displaying a replacement
        // value does not overwrite the odd one.
        const FontStyleGlobal entry = FontStyleGlobalWidget::styleOf(KeyPage::model, KeyPage::serial);
        // Picks the field that the row has set. The last branch is the size, turned into text to
        // fit the kept column.
        const QString stored = key == QLatin1String("TitleColor")   ? entry.TitleColor
                               : key == QLatin1String("FontFamily") ? entry.FontFamily
                               : key == QLatin1String("FontStyle")  ? entry.FontStyle
                                                                    : QString::number(entry.FontSize);
        QCOMPARE(stored, kept);
    }

    void previewBaselines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<int>("pixelSize");
        // The negative numbers are codes, one per text line, that choose a formula in
        // previewBaselines(). Real positions can't be written here, as they depend on the font's
        // measures.
        QTest::addColumn<QList<int>>("baselines"); // from h and a: see the rows
        QTest::newRow("middle, one line") << "Preview" << "middle" << 20 << QList<int>{-1};
        QTest::newRow("bottom, two lines") << "A\nB" << "bottom" << 20 << QList<int>{-2, -3};
        QTest::newRow("top, two lines") << "A\nB" << "top" << 20 << QList<int>{-4, -5};
        QTest::newRow("top, small font") << "A" << "top" << 9 << QList<int>{-6};
    }

    void previewBaselines()
    {
        QFETCH(QString, text);
        QFETCH(QString, alignment);
        QFETCH(int, pixelSize);
        QFETCH(QList<int>, baselines);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        const QFontMetrics metrics(font);
        const int h = metrics.height();
        const int a = metrics.ascent();
        const int H = 80;
        // All divisions drop the remainder. With h = 24 and a = 19, code -1 gives 19 + 28 = 47,
        // code -2 gives 80 + 4 - 6 - 5 - 24 = 49 and code -3 gives 73, one line height lower.
        // Codes -4 and -5 give 15 and 39.
        const auto expected = [&](int code) {
            switch (code) {
            case -1: return a + (H - h) / 2;
            case -2: return H + h / 6 - h / 4 - 5 - h;
            case -3: return H + h / 6 - h / 4 - 5;
            case -4: return h / 2 + h / 7;
            case -5: return h / 2 + h / 7 + h;
            // Small fonts take a fixed 2 pixels in place of h / 7: a height of 11 gives 5 + 2 = 7,
            // where h / 7 would add just 1.
            default: return h <= 13 ? h / 2 + 2 : h / 2 + h / 7;
            }
        };
        const QStringList lines = text.split('\n');
        const QPainterPath path = FontStyleGlobalWidget::addPathText(QRect(0, 0, 80, 80), font, text, alignment);
        for (int i = 0; i < lines.size(); ++i) {
            QPainterPath line;
            // Each line is centred by its own width: one 13 pixels wide starts at (80 - 13) / 2 =
            // 33.
            line.addText((80 - metrics.horizontalAdvance(lines.at(i))) / 2, expected(baselines.at(i)), font,
                         lines.at(i));
            // Asks for an overlap with the box of the expected line, not for equal outlines. The
            // middle of the box can fall into a gap between glyphs, so touching the box is enough.
            QVERIFY2(path.contains(line.boundingRect().center()) || path.intersects(line.boundingRect()),
                     qPrintable(QString("line %1").arg(i)));
            QPainterPath shifted;
            // The same line two line heights lower must touch nothing, or the check above would
            // also accept text in the wrong place. With several lines another one may reach down
            // there, so this holds for single lines only.
            shifted.addText((80 - metrics.horizontalAdvance(lines.at(i))) / 2, expected(baselines.at(i)) + 2 * h,
                            font, lines.at(i));
            QVERIFY(!path.intersects(shifted.boundingRect()) || lines.size() > 1);
        }
        if (h <= 13)
            QCOMPARE(expected(-6), h / 2 + 2);
    }

    void previewFaceAndOutline_data()
    {
        QTest::addColumn<QColor>("title");
        QTest::addColumn<QColor>("outline");
        // The outline is the inverse of the title colour, 255 minus each channel: red (255, 0, 0)
        // gives cyan (0, 255, 255).
        QTest::newRow("white title, black outline") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("black title, white outline") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("red title, cyan outline") << QColor(Qt::red) << QColor(Qt::cyan);
    }

    void previewFaceAndOutline()
    {
        QFETCH(QColor, title);
        QFETCH(QColor, outline);
        FontStyleGlobalWidget page;
        const QImage face = page.previewLabel()->pixmap().toImage();
        // Of the corners checked next, (4, 4) tests the rounding itself: it is about 25 pixels
        // from the arc's centre at (22, 22), more than the radius of 22, so it must be clear too.
        QCOMPARE(face.size(), QSize(80, 80));
        // Radius 22: the corners are clear, the middle is the blue face.
        for (const QPoint corner : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 79), QPoint(79, 79), QPoint(4, 4)})
            QCOMPARE(qAlpha(face.pixel(corner)), 0);
        page.initControlState({Qt::Unchecked, Style::Middle, "DejaVu Sans", 20, true, false, false, title});
        page.changeTitleStyle();
        const QImage drawn = page.previewLabel()->pixmap().toImage();
        // Drawing the title must leave the rounded corners clear.
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        // More than 1000 of the 6400 pixels have to stay blue, so the title is drawn on the face
        // and does not replace it.
        QVERIFY(countNear(drawn, Qt::blue, 10) > 1000);
        QVERIFY(countNear(drawn, title, 40) > 20);
        // On a clear picture the ring around the glyphs keeps the outline's own colour.
        QPixmap clear(80, 80);
        // A new pixmap has undefined contents until it is filled, and leftovers could pass for
        // outline pixels.
        clear.fill(Qt::transparent);
        // Draws with the style set by changeTitleStyle() above, straight into the given pixmap and
        // without the blue face.
        page.drawTextToPixmap(clear);
        // An alpha of 64 is enough here, so a half-transparent ring counts as well. The default of
        // 255 would accept opaque pixels only.
        QVERIFY(countNear(clear.toImage().convertToFormat(QImage::Format_ARGB32), outline, 40, 64) > 20);
    }
};

// The class with Q_OBJECT stands in a source file, so the generated .moc has to be included here,
// after the class is complete.
ORVANE_TEST_MAIN(TestTitleStyles)
#include "tst_titlestyles.moc"
