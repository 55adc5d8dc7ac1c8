/*
 * Drives the shared widgets and image helpers with Qt events and checks their state, signals,
 * painted pixels and the packets handed to a recording backend. The helpers at the top supply a
 * slow reference for the colour adjustment, timers that act while a menu or message box is open,
 * and hand-built drag events. Such a timer has to be set before the call that opens the popup,
 * because that call can block until the popup closes. The language is set once before the tests,
 * and the light tests that read stored colours back use serial numbers of their own.
 */
#include "backgroundwidget.h"
#include "clickablelabel.h"
#include "customslidert.h"
#include "draggablebutton.h"
#include "imagecoloradjuster.h"
#include "languageutilities.h"
#include "loadingbox.h"
#include "mycheckbox.h"
#include "ovbaseselectbutton.h"
#include "ovcomboboxwidget.h"
#include "ovdevice.h"
#include "ovdroptextedit.h"
#include "ovlightknolabel.h"
#include "ovpropertyanimationtips.h"
#include "ovradiobutton.h"
#include "ovspinbox.h"
#include "ovtextedit.h"
#include "recordingdevicebackend.h"
#include "singletonimageloader.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QHBoxLayout>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextLayout>

#include <algorithm>

namespace {
// The colour adjustment done one pixel at a time through QColor's HSV, as the adjuster's tables must
// reproduce it.
QImage adjustedThroughQColor(const QImage &image, int temperature, int hue, int saturation, int brightness)
{
    // ARGB32 gives each pixel an alpha value to carry through. setPixel() detaches the image from
    // shared data, so the caller's picture stays unchanged.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    ImageColorAdjuster::TempScales scales{1.0, 1.0, 1.0};
    // The setting is clamped first and then mapped to 1000 to 12000 kelvin around 6500: -10 gives
    // 5400, 40 gives 10900, and -70 acts like -50. At 0 the scales stay at 1.0.
    if (temperature != 0)
        scales = ImageColorAdjuster::calculateTempScales(std::clamp(temperature, -50, 50) * 110 + 6500);
    // The % operator keeps the sign of its left operand, so a second round is needed to bring
    // negative turns into 0 to 359: -10 becomes 350, -359 becomes 1 and 721 becomes 1.
    const int hueShift = ((hue % 360) + 360) % 360;
    // The factor runs from 0 at -50, which takes out the colour, through 1 at 0 to 2 at 50.
    const double saturationFactor = std::clamp(saturation, -50, 50) / 50.0 + 1.0;
    const int offset = std::clamp(brightness, -100, 100);
    // The conversion to int cuts off the fraction and does not round, so 99.9 becomes 99. The
    // tables are held to the same result within one level.
    const auto channel = [](double value) { return std::clamp(int(value), 0, 255); };
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = result.pixel(x, y);
            int h = 0;
            int s = 0;
            int v = 0;
            QColor(channel(qRed(pixel) * scales.red), channel(qGreen(pixel) * scales.green),
                   channel(qBlue(pixel) * scales.blue))
                .getHsv(&h, &s, &v);
            // getHsv() reports a hue of -1 for a grey. There is nothing to turn then, and
            // fromHsv() takes the -1 back as it is.
            if (hue != 0 && h != -1)
                h = (h + hueShift) % 360;
            if (saturation != 0)
                s = channel(s * saturationFactor);
            const QColor shifted = QColor::fromHsv(h, s, v);
            // Brightness is added to the red, green and blue values after the HSV step, not to v.
            // Alpha comes straight from the source pixel.
            result.setPixel(x, y, qRgba(std::clamp(shifted.red() + offset, 0, 255), std::clamp(shifted.green() + offset, 0, 255),
                                        std::clamp(shifted.blue() + offset, 0, 255), qAlpha(pixel)));
        }
    }
    return result;
}

// Picks the menu entry at the position once the menu is open, or closes the menu for -1.
void chooseWhenOpen(int position)
{
    // A zero timer fires at the next turn of an event loop. The menu runs a loop of its own while
    // it is open, so the choice is made inside the showMenu() call and the test goes on once the
    // menu has closed.
    QTimer::singleShot(0, [position] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        if (position < 0) {
            menu->close();
            return;
        }
        // Return triggers the active entry, so the entry has to be made active first. The position
        // must exist in the menu.
        menu->setActiveAction(menu->actions().at(position));
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

// Closes the next modal box and records its text.
QString *watchModalBox()
{
    // The caller owns the string and has to delete it, but not before the timer has fired, since
    // the lambda writes to it. The string stays empty if no message box was open at that moment.
    auto *seen = new QString;
    QTimer::singleShot(0, [seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *seen = box->text();
        // Ending the box here lets the key event that opened it return to the test.
        box->done(QMessageBox::Ok);
    });
    return seen;
}

// A device opened on a backend that records what is sent. The OVDevice owns the backend through
// the unique_ptr, and the raw pointer is kept just to look at the records. The pointer has to be
// declared first, because members are initialised in that order and the device is built from it.
struct Device
{
    RecordingDeviceBackend *backend = new RecordingDeviceBackend;
    OVDevice device{std::unique_ptr<OVDeviceBackend>(backend)};
    Device() { device.open(0x6603, 0x1014, "SN", 0, 0, 0, 1); }
};

// Delivers a drag that enters the field and is dropped there, as the window system does.
void dropText(OVDropTextEdit &edit, const QString &text)
{
    // The text travels as plain text, not as a URL list. The data object has to outlive both
    // events, which hold only a pointer to it.
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events go to the viewport, where a scrolling text edit receives its drags. The enter
    // event precedes the drop, as it would in a real drag.
    QApplication::sendEvent(edit.viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &drop);
}

QByteArray lightPacketHead()
{
    // The explicit length keeps the two zero bytes in the middle: 3 + 2 + 5 = 10. Without it the
    // array would end after "CRT".
    return QByteArray("CRT\0\0SETLB", 10);
}
}

class TestOVCommonWidgets : public QObject
{
    Q_OBJECT

    // The banner as the main window has it, in the shown owner: 420 wide, at least 64 high.
    static OVPropertyAnimationTips *mainWindowBanner(QWidget &owner)
    {
        owner.resize(800, 400);
        // The banner is a child of the owner, which deletes it, so the returned pointer is good
        // only while the owner lives.
        auto *tips = new OVPropertyAnimationTips(&owner);
        tips->setFixedWidth(420);
        tips->setMinimumHeight(64);
        owner.show();
        // The banner's place is worked out from the owner's width, so this follows the resize.
        tips->updateLocation(owner.size());
        return tips;
    }

private slots:
    void initTestCase()
    {
        // Runs once before the tests. The loading box test counts on the English text being too
        // wide for one line.
        LanguageUtilities::instance()->initLanguage(QStringLiteral("HEMBRAST"));
        LanguageUtilities::instance()->setLanguageString(QStringLiteral("en"));
    }

    // Drop-down select button

    void selectButtonItems()
    {
        OVBaseSelectButton button;
        QCOMPARE(button.getDefaultItemIndex(), -1);
        QCOMPARE(button.getDefaultItem(), QString());
        // An entry is a duplicate when its text and its hidden value both repeat: the second A
        // with 1 is dropped here, while A with 1 and A with 2 both stay in the next list.
        button.setItems({"A", "B", "A"}, {"1", "2", "1"});
        QCOMPARE(button.getItems(), (QList<QString>{"A", "B"}));
        QCOMPARE(button.getHIddenItems(), (QList<QString>{"1", "2"}));
        button.setItems({"A", "A"}, {"1", "2"});
        QCOMPARE(button.getItems().size(), 2);
        // Missing hidden values are filled with empty strings, so the two lists keep the same
        // length.
        button.setItems({"A", "B", "C"}, {});
        QCOMPARE(button.getHIddenItems(), (QList<QString>{"", "", ""}));
        QCOMPARE(button.getItem(-1), QString());
        QCOMPARE(button.getItem(3), QString());
        // Positions outside 0 to 2 are ignored, not clamped, so the index stays at -1.
        button.setDefaultItem(5);
        button.setDefaultItem(-1);
        QCOMPARE(button.getDefaultItemIndex(), -1);
        // Clearing leaves the index at 0, not at the initial -1, so an index of 0 does not prove
        // that an entry exists. getDefaultItem() gives an empty string then.
        button.clearItems();
        QCOMPARE(button.getDefaultItemIndex(), 0);
        QCOMPARE(button.getDefaultItem(), QString());
    }

    void selectButtonDisplayText()
    {
        OVBaseSelectButton button;
        button.setItems({"A", "B"}, {"1", "2"});
        button.setDefaultItem(0);
        // The display text changes what the button shows, while looking the entry up by position
        // still gives its item text, A.
        QVERIFY(button.setItemDisplayText("A", "1", "Alpha"));
        QCOMPARE(button.text(), QString("Alpha"));
        QCOMPARE(button.getItem(0), QString("A"));
        // The two overloads differ: choosing by position shows the item text, choosing by text and
        // hidden value shows the display text.
        button.setDefaultItem(0);
        QCOMPARE(button.text(), QString("A"));
        button.setDefaultItem("A", "1");
        QCOMPARE(button.text(), QString("Alpha"));
        QVERIFY(!button.setItemDisplayText("A", "9", "x"));
    }

    void selectButtonChoiceSignals()
    {
        OVBaseSelectButton button;
        button.resize(120, 30);
        button.show();
        button.setItems({"Same", "Other", "Same"}, {"1", "2", "3"});
        QSignalSpy changed(&button, &OVBaseSelectButton::sigIndexChanged);

        // Nothing selected and no text: choosing the first entry reports 0.
        chooseWhenOpen(0);
        button.showMenu();
        QCOMPARE(changed.count(), 1);
        // Taking the record out empties the spy, so the next count covers just the next choice.
        QCOMPARE(changed.takeFirst().at(0).toInt(), 0);
        QCOMPARE(button.text(), QString("Same"));
        QCOMPARE(button.findChild<QMenu *>()->defaultAction(), button.findChild<QMenu *>()->actions().at(0));

        // The selected entry again: nothing.
        chooseWhenOpen(0);
        button.showMenu();
        QCOMPARE(changed.count(), 0);

        // Same text at another position: the new position.
        chooseWhenOpen(2);
        button.showMenu();
        QCOMPARE(changed.count(), 1);
        // Entries 0 and 2 both read "Same". Comparing texts would take this for the entry already
        // selected; the position and the hidden value 3 tell them apart.
        QCOMPARE(changed.takeFirst().at(0).toInt(), 2);
        QCOMPARE(button.getDefaultItemIndex(), 2);
        QCOMPARE(button.getHIddenItem(button.getDefaultItemIndex()), QString("3"));

        // Closed without a choice.
        chooseWhenOpen(-1);
        button.showMenu();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(button.getDefaultItemIndex(), 2);

        // A left click opens the menu; a right click does not.
        chooseWhenOpen(1);
        // The click itself opens the menu and returns after the timer has picked entry 1.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.takeFirst().at(0).toInt(), 1);
        QTest::mouseClick(&button, Qt::RightButton);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void selectButtonEmptyMenuIgnoresClicks()
    {
        OVBaseSelectButton button;
        button.show();
        QSignalSpy clicked(&button, &QPushButton::clicked);
        // With no entries, a left click opens nothing and is swallowed, so clicked() is not
        // emitted either. No timer is needed, as there is no menu to close.
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(clicked.count(), 0);
    }

    void selectButtonRemoveAndChangeActOnTheItemsEntry()
    {
        OVBaseSelectButton button;
        // Two entries share a text, so a search by text alone would hit the first one. The calls
        // below name the hidden value too, and the menu has to change at the same position as the
        // list.
        button.setItems({"Dup", "Dup", "C"}, {"1", "2", "3"});
        // The pointer is used again after setItems(), so the button has to keep this menu and
        // refill it, not replace it.
        auto *menu = button.findChild<QMenu *>();
        QVERIFY(button.changeItem("Dup", "2", "Second", "2b"));
        QCOMPARE(menu->actions().at(0)->text(), QString("Dup"));
        QCOMPARE(menu->actions().at(1)->text(), QString("Second"));
        QVERIFY(!button.changeItem("Dup", "9", "x", "y"));

        // A display text must not hide the entry from removal: it is still found under its item
        // text C and leaves both the list and the menu.
        button.setItemDisplayText("C", "3", "Shown C");
        button.removeItem("C", "3");
        QCOMPARE(button.getItems(), (QList<QString>{"Dup", "Second"}));
        QCOMPARE(menu->actions().size(), 2);
        button.setItems({"X", "X"}, {"1", "2"});
        button.removeItem("X", "2");
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(button.getHIddenItems(), (QList<QString>{"1"}));

        button.insertItem(0, "First", "0");
        // Position 9 lies beyond the two entries present, so the new one is appended.
        button.insertItem(9, "Last", "9");
        QCOMPARE(button.getItems(), (QList<QString>{"First", "X", "Last"}));
        QCOMPARE(menu->actions().at(0)->text(), QString("First"));
        QCOMPARE(menu->actions().at(2)->text(), QString("Last"));
    }

    // Modifier-key combo box

    void comboBoxUpdatemap()
    {
        OVComboBoxWidget box;
        QSignalSpy updated(&box, &OVComboBoxWidget::sigUpdateModifierSetting);
        // Two settings change, but the signal comes once with the whole map.
        box.updatemap({{"Command", true}, {"Hyper", true}});
        QCOMPARE(updated.count(), 1);
        const auto map = updated.at(0).at(0).value<QMap<QString, bool>>();
        QCOMPARE(map, (QMap<QString, bool>{{"Command", true}, {"Hyper", true}}));
        // Passing the same map again is silent, so a receiver can hand the map back without
        // starting a loop.
        box.updatemap(map);
        QCOMPARE(updated.count(), 1);
    }

    // The boxes show the desktop's modifier names; the map keeps the stored ones.
    void comboBoxShowsTheDesktopsNames()
    {
        OVComboBoxWidget box;
        QStringList shown;
        QCheckBox *super = nullptr;
        for (QCheckBox *modifier : box.findChildren<QCheckBox *>()) {
            shown << modifier->text();
            if (modifier->text() == QLatin1String("Super"))
                super = modifier;
        }
        shown.sort();
        QCOMPARE(shown, QStringList({"Alt", "Control", "Shift", "Super"}));
        QSignalSpy updated(&box, &OVComboBoxWidget::sigUpdateModifierSetting);
        // The comparison above ends the test if no box reads "Super", so the pointer is set here.
        // Checking that box has to set the stored name Command.
        super->setChecked(true);
        QCOMPARE(updated.count(), 1);
        const auto map = updated.at(0).at(0).value<QMap<QString, bool>>();
        QVERIFY(map.value("Command"));
        // The map replaces the whole selection: Super was checked a moment ago and is cleared
        // because the map does not name Command. Option shows as Alt.
        box.updatemap({{"Option", true}});
        for (QCheckBox *modifier : box.findChildren<QCheckBox *>())
            QCOMPARE(modifier->isChecked(), modifier->text() == QLatin1String("Alt"));
    }

    void modifierCheckBoxTogglesOnAnyRelease()
    {
        MyCheckBox box("Shift");
        box.show();
        QSignalSpy clicked(&box, &QCheckBox::clicked);
        QTest::mouseClick(&box, Qt::LeftButton);
        QVERIFY(box.isChecked());
        // A right-button click toggles the box as well, whereas a plain QCheckBox answers the left
        // button only.
        QTest::mouseClick(&box, Qt::RightButton);
        QVERIFY(!box.isChecked());
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(0).at(0).toBool(), true);
        QCOMPARE(clicked.at(1).at(0).toBool(), false);
        QVERIFY(!box.isDown()); // not left drawn pressed after the click
    }

    // Painted controls and the tips banner

    void clickableLabelReportsLeftClicksOnly()
    {
        ClickableLabel label;
        QSignalSpy clicked(&label, &ClickableLabel::clicked);
        QTest::mouseClick(&label, Qt::RightButton);
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    void radioButtonTakesClicksAnywhere()
    {
        OVRadioButton radio;
        radio.setText("A long text");
        radio.resize(300, 40);
        radio.show();
        // The point at x = 290 lies far to the right of the indicator and the text, where a plain
        // QRadioButton would not take the click.
        QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(290, 20));
        QVERIFY(radio.isChecked());
        // An invalid size hint tells a layout that the button recommends no size of its own.
        QCOMPARE(radio.sizeHint(), QSize(-1, -1));
    }

    void loadingBoxTurnsAndDeletesItselfOnStop()
    {
        // QPointer turns null when its object is deleted, which lets the test watch the box delete
        // itself. The test must not delete it as well.
        QPointer<LoadingBox> box = new LoadingBox;
        box->start();
        QVERIFY(box->isVisible());
        QCOMPARE(box->size(), QSize(160, 120));
        // The angle grows in steps of 6 degrees, so 60 means ten steps, and it is a multiple of 6
        // whenever it is read.
        QTRY_VERIFY(box->angle() >= 60);
        QCOMPARE(box->angle() % 6, 0);
        box->stop();
        // The box may still exist when stop() returns, so the wait keeps the event loop turning
        // until it is gone.
        QTRY_VERIFY(box.isNull());
    }

    void loadingBoxTextStaysInsideTheBox()
    {
        // The English text is wider than the box: it must wrap, not run past both sides.
        QPointer<LoadingBox> box = new LoadingBox;
        box->start();
        const QImage image = box->grab().toImage();
        // The search covers 30 rows starting 12 below the middle. For an image 120 high that is 59
        // + 12 = 71 down to 100.
        const int top = (image.height() - 1) / 2 + 12;
        int textPixels = 0;
        for (int y = top; y <= top + 29; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Pixels darker than 128 are taken for the background, the lighter ones for text.
                if (qGray(image.pixel(x, y)) < 128)
                    continue;
                ++textPixels;
                // Text too wide for the box would be cut off at its edges, so a light pixel in the
                // three outermost columns on either side gives it away.
                QVERIFY2(x > 2 && x < image.width() - 3, qPrintable(QString("text at %1, %2").arg(x).arg(y)));
            }
        }
        // Without this check, a box that draws no text would pass.
        QVERIFY(textPixels > 0);
        box->stop();
        QTRY_VERIFY(box.isNull());
    }

    void backgroundIsStretchedToTheSize()
    {
        BackgroundWidget widget;
        widget.resize(50, 30);
        QVERIFY(!widget.grab().isNull()); // no picture: only the panel
        QPixmap red(4, 4);
        red.fill(Qt::red);
        widget.setBackgroundPixmap(red);
        // This point lies far outside a picture of 4 by 4 pixels, so it is red only if the picture
        // was stretched. The check after the next resize shows that the stretching follows the new
        // size.
        QCOMPARE(widget.grab().toImage().pixelColor(45, 25), QColor(Qt::red));
        widget.resize(90, 60);
        QCOMPARE(widget.grab().toImage().pixelColor(85, 55), QColor(Qt::red));
    }

    void draggableButtonStaysInItsRow()
    {
        QWidget page;
        page.resize(400, 60);
        auto *row = new QHBoxLayout(&page);
        QList<DraggableButton *> buttons;
        for (int i = 0; i < 3; ++i) {
            buttons << new DraggableButton(&page, row);
            buttons.last()->setFixedWidth(80);
            row->addWidget(buttons.last());
        }
        page.show();
        // The layout has to place the buttons before their positions are read.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        DraggableButton *middle = buttons.at(1);
        const int y = middle->y();
        const int spacing = row->spacing();
        // With a spacing of 6, for example, total is 172, low is (400 - 172) / 2 + 6 = 120 and
        // high is 172 + 6 + 120 - 160 = 138.
        const int total = 160 + 2 * spacing;
        const int low = (400 - total) / 2 + spacing;
        const int high = total + spacing + low - 160;
        // A pull of 1000 pixels overshoots in both directions, so the button has to stop at a
        // limit. The 30 pixels downwards must not lift it out of its row.
        for (int dx : {1000, -1000}) {
            const QPoint start(40, 10);
            QTest::mousePress(middle, Qt::LeftButton, {}, start);
            // The event is built by hand to carry the exact position together with a left button
            // that is still held.
            QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx, 30)),
                             middle->mapToGlobal(QPointF(start + QPoint(dx, 30))), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(middle, &move);
            QCOMPARE(middle->x(), dx > 0 ? high : low);
            QCOMPARE(middle->y(), y);
            // The release ends this drag, so the second pass starts with a fresh press.
            QTest::mouseRelease(middle, Qt::LeftButton, {}, start);
        }
    }

    void tipsSlideInStayAndSlideOut()
    {
        QWidget owner;
        owner.resize(400, 100);
        auto *tips = new OVPropertyAnimationTips(&owner);
        tips->resize(200, 50);
        owner.show();
        tips->updateLocation(owner.size());
        // While hidden, the banner waits just outside the right edge, at x = 400. Shown, it stands
        // at 400 - 200 - 10 = 190, and it is 10 pixels from the top in both places.
        QCOMPARE(tips->pos(), QPoint(400, 10));
        QVERIFY(tips->isHidden());

        tips->showPropertyAnimationTips("Title", "Text", QPixmap(), 800);
        QVERIFY(tips->isVisible());
        // The lines are there on the first showing too, before the banner was ever laid out.
        QStringList lines;
        for (const QLabel *label : tips->findChildren<QLabel *>())
            lines.append(label->text());
        QVERIFY2(lines.contains("Title") && lines.contains("Text"), qPrintable(lines.join('|')));
        QTRY_COMPARE_WITH_TIMEOUT(tips->pos(), QPoint(190, 10), 1000);
        tips->updateLocation(owner.size()); // resized while shown: stays 10 px from the right edge
        QCOMPARE(tips->pos(), QPoint(190, 10));
        // Still being visible after this wait shows that the banner stays for a while after
        // sliding in and does not turn back at once.
        QTest::qWait(200);
        QVERIFY(tips->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(tips->isHidden(), 2000);
        QCOMPARE(tips->pos(), QPoint(400, 10));

        // A time of 60000 is far longer than the waits below, so the banner can go away in time
        // only because of the press. It does not vanish at once: 300 ms after the press it is
        // still visible.
        tips->showPropertyAnimationTips("Title", "Text", QPixmap(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(tips->pos(), QPoint(190, 10), 1000);
        QSignalSpy pressed(tips, &OVPropertyAnimationTips::sigShowNotificationWidget);
        QTest::mousePress(tips, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        QTest::qWait(300);
        QVERIFY(tips->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(tips->isHidden(), 2000);
    }

    // A title and a text longer than the banner is wide wrap, and the banner grows to show all of
    // both.
    void tipsShowAWholeLongText()
    {
        QWidget owner;
        OVPropertyAnimationTips *tips = mainWindowBanner(owner);
        // Trimming drops the blank at the end, so the label's text can be compared exactly to find
        // the right label.
        const QString text = QString("word ").repeated(60).trimmed();
        const QString title = QString("Title ").repeated(20).trimmed();
        tips->showPropertyAnimationTips(title, text, QPixmap(), 60000);
        QLabel *textLine = nullptr;
        QLabel *titleLine = nullptr;
        for (QLabel *label : tips->findChildren<QLabel *>()) {
            if (label->text() == text)
                textLine = label;
            else if (label->text() == title)
                titleLine = label;
        }
        QVERIFY(textLine && titleLine);
        // mainWindowBanner() sets a minimum height of 64, so a greater height shows that the
        // banner grew with its text.
        QVERIFY2(tips->height() > 64, qPrintable(QString::number(tips->height())));
        QTRY_VERIFY(textLine->isVisible());
        for (QLabel *line : {titleLine, textLine}) {
            QVERIFY(line->geometry().bottom() < tips->height());
            // heightForWidth() gives the height the wrapped text needs at the label's present
            // width. A lower label would cut off its last lines.
            QVERIFY(line->height() >= line->heightForWidth(line->width()));
        }
        // Title and text both wrap here, so the title's last line must still end above the text.
        QVERIFY(titleLine->geometry().bottom() < textLine->geometry().top());
    }

    // A text holding an address or a word longer than a line (the sign-in notice's address) wraps
    // inside them: no line runs past the banner's text column, and every character is still there.
    void tipsWrapInsideLongWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("the sign-in address")
            << "The account page opens in the web browser. If none opens, open: https://account.orvane.invalid/login?"
               "software=Orvane&client=HEMBRAST&redirect_uri=true&lang=en";
        QTest::newRow("a word without separators") << "Token " + QString(120, 'k') + " kept";
    }

    void tipsWrapInsideLongWords()
    {
        QFETCH(QString, text);
        QWidget owner;
        OVPropertyAnimationTips *tips = mainWindowBanner(owner);
        tips->showPropertyAnimationTips("Continue in the web browser", text, QPixmap(), 60000);
        QLabel *textLine = nullptr;
        for (QLabel *label : tips->findChildren<QLabel *>()) {
            // The label may hold zero-width spaces as extra places to break a line. They are taken
            // out first, and what is left must equal the given text to the last character.
            if (QString(label->text()).remove(QChar(0x200B)) == text)
                textLine = label;
        }
        QVERIFY(textLine);
        QTRY_VERIFY(textLine->isVisible());
        // The lines as the label lays them out, word-wrapped at its width.
        QTextLayout layout(textLine->text(), textLine->font());
        QTextOption option;
        // WordWrap breaks only between words or at such break points. A long run without one stays
        // whole and makes the line's natural width exceed the label's, which the check in the loop
        // catches.
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // createLine() returns an invalid line once the text is used up, which ends the loop. Each
        // line needs its width set before the next one is created, because the next starts where
        // this one ends.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(textLine->width());
            QVERIFY2(line.naturalTextWidth() <= textLine->width(),
                     qPrintable(QString("%1 wide in %2: %3")
                                    .arg(line.naturalTextWidth())
                                    .arg(textLine->width())
                                    .arg(textLine->text().mid(line.textStart(), line.textLength()))));
        }
        layout.endLayout();
        QVERIFY(textLine->geometry().bottom() < tips->height());
    }

    void comboBoxListOpensAboveTheBox()
    {
        QWidget window;
        window.resize(300, 400);
        auto *box = new OVComboBoxWidget(&window);
        box->setGeometry(50, 300, 200, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        // A QComboBox keeps its list in a frame that is its direct child. Searching deeper could
        // also find the list view, which is a QFrame too.
        auto *container = box->findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(container);
        QTRY_VERIFY(container->isVisible());
        // The open list is a window of its own with its geometry in screen coordinates, so the
        // box's top edge is mapped to the screen before comparing.
        QVERIFY(container->geometry().bottom() < box->mapToGlobal(QPoint(0, 0)).y());
        box->hidePopup();
    }

    // Text inputs

    void hexInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("errorShown");
        // Digits are grouped in pairs as they are typed: five of them give two full pairs and a
        // single 1, in the case they were typed in.
        QTest::newRow("pairs") << "0a0F1" << "0a 0F 1" << false;
        QTest::newRow("letter g") << "0g" << "0" << true;
        // A typed space is refused although the field sets the spaces between pairs itself. No
        // space follows the last pair until another digit comes.
        QTest::newRow("space bar") << "0a " << "0a" << true;
    }

    void hexInput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, errorShown);
        OVTextEdit edit;
        edit.show();
        QString seenText;
        for (const QChar c : typed) {
            // The watcher is set before the key is sent, because the box can open inside
            // keyClick() and block there until it is closed. If no box opens, qWait(0) lets the
            // timer fire before the string is deleted at the end of this round.
            QScopedPointer<QString> seen(watchModalBox());
            QTest::keyClick(&edit, c.toLatin1());
            QTest::qWait(0);
            if (!seen->isEmpty())
                seenText = *seen;
        }
        QCOMPARE(edit.toPlainText(), expected);
        QCOMPARE(!seenText.isEmpty(), errorShown);
        if (errorShown)
            QVERIFY(seenText.startsWith("请输入正确的格式") || seenText.contains("0-9 a-f A-F"));
    }

    void hexInputShortcuts()
    {
        OVTextEdit edit;
        edit.show();
        QTest::keyClicks(&edit, "0a");
        // The clipboard holds two valid hex digits, so a paste would show up in the text and could
        // not pass for refused input.
        QApplication::clipboard()->setText("ff");
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); // no paste, no box
        QCOMPARE(edit.toPlainText(), QString("0a"));
        QVERIFY(!QApplication::activeModalWidget());
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit.textCursor().selectedText(), QString("0a"));
    }

    void dropTakesDecodedFilePaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain file") << "b.txt" << true;
        QTest::newRow("space in the path") << "Application Support/c d.txt" << true;
        QTest::newRow("percent sign") << "100%.txt" << true;
        QTest::newRow("missing file") << "none.txt" << false;
    }

    void dropTakesDecodedFilePaths()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The missing file is not created, so its URL points at nothing. For the others the folder
        // is made first, as "Application Support" does not exist in the new temporary folder.
        if (name != "none.txt") {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        OVDropTextEdit edit;
        edit.setPlainText("before");
        // Full encoding turns the blank into %20 and the percent sign into %25, so "100%.txt"
        // arrives as "100%25.txt". The field has to decode it once to find the file.
        dropText(edit, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
        // An accepted drop replaces the earlier text; a refused one leaves it as it was.
        QCOMPARE(edit.toPlainText(), accepted ? path : QString("before"));
    }

    void dropRefusesWordsAndSeveralUrls()
    {
        QTemporaryDir dir;
        QFile a(dir.filePath("a")), b(dir.filePath("b"));
        // Opening for writing creates both files, so the second text is refused for holding two
        // URLs and not because a file is missing.
        QVERIFY(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
        OVDropTextEdit edit;
        for (const QString &text : {QString("just words"),
                                    QUrl::fromLocalFile(a.fileName()).toString() + "\n" + QUrl::fromLocalFile(b.fileName()).toString()}) {
            dropText(edit, text);
            QCOMPARE(edit.toPlainText(), QString());
        }
    }

    void dropResolvesLinks()
    {
        QTemporaryDir dir;
        QFile target(dir.filePath("target.txt"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(target.fileName(), dir.filePath("link.txt")));
        OVDropTextEdit edit;
        dropText(edit, QUrl::fromLocalFile(dir.filePath("link.txt")).toString());
        // The canonical path also resolves links in the path of the temporary folder itself, which
        // a comparison with the plain target name could miss.
        QCOMPARE(edit.toPlainText(), QFileInfo(target.fileName()).canonicalFilePath());
    }

    void spinBoxDeselect()
    {
        OVSpinBox box;
        box.setRange(0, 1000);
        box.setValue(123);
        auto *line = box.findChild<QLineEdit *>();
        box.enableDeselect(true);
        // Two calls in a row count as one: the single call with false further down has to undo
        // both.
        box.enableDeselect(true);
        line->selectAll();
        // The selection is dropped as soon as it is made, before selectAll() returns to the test.
        QVERIFY(!line->hasSelectedText());
        box.enableDeselect(false);
        line->selectAll();
        QVERIFY(line->hasSelectedText());
        QCOMPARE(box.contextMenuPolicy(), Qt::NoContextMenu);
    }

    // Sliders

    void sliderPressGivesValue_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("expected");
        QTest::newRow("left end") << 175 << 0 << 6 << 0 << 0;
        QTest::newRow("middle") << 175 << 0 << 6 << 80 << 3;
        QTest::newRow("right end") << 175 << 0 << 6 << 170 << 6;
        QTest::newRow("right of the groove") << 175 << 0 << 6 << 174 << 6;
        // The range starts at 1, so the minimum has to be added to the share of the width; a press
        // at the far right gives 100 and not more.
        QTest::newRow("offset range") << 175 << 1 << 100 << 174 << 100;
        // Minimum and maximum are equal, so the range to spread over the width is 0 and the one
        // value comes back from any press position.
        QTest::newRow("single value") << 175 << 4 << 4 << 100 << 4;
        // A slider too narrow to measure a position gives its minimum: 0 here and 2 in the next
        // row.
        QTest::newRow("too narrow") << 20 << 0 << 6 << 15 << 0;
        QTest::newRow("narrower still") << 8 << 2 << 6 << 5 << 2;
    }

    void sliderPressGivesValue()
    {
        QFETCH(int, width);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, x);
        QFETCH(int, expected);
        CustomSliderT slider;
        slider.setFixedWidth(width);
        slider.setFixedHeight(24);
        slider.setRange(minimum, maximum);
        // Starting at the maximum makes the rows that expect a lower value prove that the press
        // changed it.
        slider.setValue(maximum);
        slider.setShowTicks(true);
        slider.show();
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, 12));
        QCOMPARE(slider.value(), expected);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, 12));
        QVERIFY(!slider.grab().isNull()); // painting survives every range and width
    }

    void sliderDragFollowsOnlyWhilePressed()
    {
        CustomSliderT slider;
        slider.setRange(0, 6);
        slider.show();
        // No button is down yet, so the move must leave the value at 0.
        QTest::mouseMove(&slider, QPoint(170, 5));
        QCOMPARE(slider.value(), 0);
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(0, 5));
        // The move reports the left button as held. The press at x = 0 gave 0, and the drag to 170
        // takes the value to 6.
        QMouseEvent move(QEvent::MouseMove, QPointF(170, 5), slider.mapToGlobal(QPointF(170, 5)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
        QCOMPARE(slider.value(), 6);
    }

    // Light swatch

    void lightSwatchPackets()
    {
        Device a;
        Device b;
        // Red and blue share the first device, green has the second. Swatches on the same device
        // must add to one packet, and those on different devices must not mix.
        OVLightKnoLabel red(&a.device), blue(&a.device), green(&b.device);
        for (OVLightKnoLabel *swatch : {&red, &blue}) {
            swatch->setDeviceUUID("Pulvern15B3");
            swatch->setSerialNumber("A1");
        }
        green.setDeviceUUID("Pulvern15B3");
        green.setSerialNumber("B2");
        blue.setLoaction(1);
        // Drops what opening the device and setting up the swatches may have recorded, so the two
        // colour changes are the only records counted.
        a.backend->clear();

        red.setLightColor(QColor(255, 0, 0));
        blue.setLightColor(QColor(0, 0, 255));
        QCOMPARE(a.backend->records().size(), 2);
        // Sent by the blue swatch, yet it has to carry the red one's colour too, because a packet
        // holds the colours of the whole device.
        const ImageStruct second = a.backend->records().at(1);
        QCOMPARE(second.type, 15);
        QCOMPARE(second.flag, quint8(0));
        QCOMPARE(second.value, qint64(-1));
        QCOMPARE(second.limits, (std::array<int, 8>{3000, 20000, 300000, 20000, 5242880, 10000, 30000, 3000}));
        QCOMPARE(second.timing, 5000);
        QByteArray expected(64, '\0');
        expected.replace(0, 10, lightPacketHead());
        // Each location takes three bytes after the 10-byte head, starting at 10 + 3 * location.
        // Red at location 0 sets byte 10; blue at location 1 starts at 13, so its blue part is
        // byte 15.
        expected[10] = char(0xff);
        expected[15] = char(0xff);
        QCOMPARE(second.payload, expected);
        QCOMPARE(Utilities::getLightColor("Pulvern15B3", "A1", 0), QString("#ff0000"));
        QCOMPARE(Utilities::getLightColor("Pulvern15B3", "A1", 1), QString("#0000ff"));

        // Another device's packet carries only its own colours.
        green.setLoaction(2);
        green.setLightColor(QColor(0, 255, 0));
        QByteArray own(64, '\0');
        own.replace(0, 10, lightPacketHead());
        // Location 2 starts at byte 16, so its green part is byte 17. Bytes 10 and 15 stay 0 here
        // although the other device has them set.
        own[17] = char(0xff);
        QCOMPARE(b.backend->records().last().payload, own);

        // An invalid colour re-sends the packet as it stands; through setLightColor it does nothing.
        const int sent = a.backend->records().size();
        red.setLightColor(QColor());
        QCOMPARE(a.backend->records().size(), sent);
        red.sendDeviceLightChange(QColor());
        QCOMPARE(a.backend->records().last().payload, expected);
    }

    void lightSwatchWithoutDevice()
    {
        OVLightKnoLabel swatch(nullptr);
        swatch.setDeviceUUID("Pulvern15B3");
        swatch.setSerialNumber("C3");
        swatch.setLoaction(2);
        // With nothing stored for this serial number the swatch is black, the same colour
        // getLightColor() gives for an empty slot.
        QCOMPARE(swatch.styleSheet(), QString("background-color: rgb(0, 0, 0);"));
        // The swatch shows the new colour even with no device to send it to.
        swatch.setLightColor(QColor(1, 2, 3));
        QCOMPARE(swatch.styleSheet(), QString("background-color: rgb(1, 2, 3);"));
        QCOMPARE(Utilities::getLightColor("Pulvern15B3", "C3", 2), QString("#000000")); // nothing stored
        QSignalSpy pressed(&swatch, &OVLightKnoLabel::sigShowLightSettingWidget);
        // The press counts with the right button too. The signal carries the swatch itself, so one
        // receiver can serve several of them.
        QTest::mousePress(&swatch, Qt::RightButton);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).value<OVLightKnoLabel *>(), &swatch);
    }

    void lightSwatchSlotsEndAtTheLastByte()
    {
        Device a;
        OVLightKnoLabel swatch(&a.device);
        swatch.setLoaction(17);
        swatch.setLightColor(QColor(9, 8, 7));
        // Location 17 is the last that fits: it starts at 10 + 3 * 17 = 61 and fills bytes 61 to
        // 63 of the 64. Location 18 would start at 64.
        QCOMPARE(a.backend->records().last().payload.right(3), QByteArray("\x09\x08\x07"));
        swatch.setLoaction(18); // beyond the packet: no slot written, packet still sent
        QCOMPARE(a.backend->records().last().payload.size(), 64);
    }

    // Colour temperature and image loading

    void tempScales_data()
    {
        QTest::addColumn<int>("kelvin");
        QTest::addColumn<double>("red");
        QTest::addColumn<double>("green");
        QTest::addColumn<double>("blue");
        QTest::newRow("2000") << 2000 << 1.0 << 0.32 << 0.0;
        // Outside the table the end values hold: 1000 gives the scales of 2000, and 20000 those of
        // 12000.
        QTest::newRow("below the table") << 1000 << 1.0 << 0.32 << 0.0;
        QTest::newRow("12000") << 12000 << 0.76 << 0.84 << 1.0;
        QTest::newRow("above the table") << 20000 << 0.76 << 0.84 << 1.0;
        // This is the neutral point, with the three scales at 1.0. Lower temperatures reduce green
        // and blue, higher ones reduce red and green.
        QTest::newRow("6500") << 6500 << 1.0 << 1.0 << 1.0;
        QTest::newRow("6250") << 6250 << 1.0 << 0.955 << 0.895;
        QTest::newRow("2500") << 2500 << 1.0 << 0.44 << 0.075;
        QTest::newRow("table point 8000") << 8000 << 0.94 << 0.96 << 1.0;
        QTest::newRow("11500") << 11500 << 0.775 << 0.85 << 1.0;
    }

    void tempScales()
    {
        QFETCH(int, kelvin);
        QFETCH(double, red);
        QFETCH(double, green);
        QFETCH(double, blue);
        const ImageColorAdjuster::TempScales scales = ImageColorAdjuster::calculateTempScales(kelvin);
        // The scales are computed as floating-point values, so they are compared with a small
        // tolerance, not for equality.
        QVERIFY(qAbs(scales.red - red) < 1e-9);
        QVERIFY(qAbs(scales.green - green) < 1e-9);
        QVERIFY(qAbs(scales.blue - blue) < 1e-9);
    }

    void adjustImageMatchesTheColourByColourForm_data()
    {
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<int>("brightness");
        QTest::newRow("evening") << -10 << 10 << 5 << -20;
        QTest::newRow("night") << 40 << -10 << 0 << -10;
        QTest::newRow("nothing shifted") << 0 << 0 << 0 << 0;
        QTest::newRow("hue only, a quarter turn") << 0 << 90 << 0 << 0;
        // A hue of -359 is the same as a turn of 1 degree, and a saturation of 50 doubles s before
        // it is clamped to 255.
        QTest::newRow("all at their limits") << 50 << -359 << 50 << 100;
        // The values act as -50, 1, -50 and -100: temperature, saturation and brightness are
        // clamped, while the hue wraps, 721 being two full turns and 1 degree.
        QTest::newRow("out of range, clamped") << -70 << 721 << -80 << -150;
        QTest::newRow("grey out") << 0 << 0 << -50 << 0;
    }

    void adjustImageMatchesTheColourByColourForm()
    {
        QFETCH(int, temperature);
        QFETCH(int, hue);
        QFETCH(int, saturation);
        QFETCH(int, brightness);
        // Every fifth level of each channel, with alpha varying along the lines; and opaque, as 24-bit
        // and 32-bit pictures (video frames), which keep their format.
        QImage cube(52 * 52, 52, QImage::Format_ARGB32);
        QImage opaque(cube.size(), QImage::Format_RGB888);
        // Steps of 5 take 52 levels from 0 to 255. Red picks a block of 52 columns, green the
        // column inside it and blue the line, so red 2 and green 3 give column 107. The ARGB
        // picture's alpha falls from 255 to 204 down the lines.
        for (int red = 0; red < 52; ++red) {
            for (int green = 0; green < 52; ++green) {
                for (int blue = 0; blue < 52; ++blue) {
                    cube.setPixel(red * 52 + green, blue, qRgba(red * 5, green * 5, blue * 5, 255 - blue));
                    opaque.setPixel(red * 52 + green, blue, qRgb(red * 5, green * 5, blue * 5));
                }
            }
        }
        for (const QImage &picture : {cube, opaque, opaque.convertToFormat(QImage::Format_RGB32)}) {
            const QImage expected = adjustedThroughQColor(picture, temperature, hue, saturation, brightness);
            const QImage adjusted = ImageColorAdjuster::adjustImage(picture, temperature, hue, saturation, brightness);
            QCOMPARE(adjusted.format(), picture.format() == QImage::Format_ARGB32 ? QImage::Format_ARGB32 : picture.format());
            QCOMPARE(adjusted.size(), picture.size());
            int worst = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb a = adjusted.pixel(x, y);
                    const QRgb b = expected.pixel(x, y);
                    // Alpha is not part of the adjustment, so it must match exactly, while the
                    // colours are allowed a small difference.
                    QCOMPARE(qAlpha(a), qAlpha(b));
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
            }
            // The largest difference over the whole picture may be one level, which leaves room
            // for rounding in the tables.
            QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
        }
    }

    // Frames of a video one after another: a shifted frame still held keeps its colours while the
    // next ones are shifted, and one let go gives the next frame its room with no trace of its own.
    void adjustedFramesStayTheirOwn()
    {
        const auto frame = [](int level) {
            QImage picture(64, 36, QImage::Format_RGB888);
            for (int y = 0; y < picture.height(); ++y) {
                // The level goes into all three channels, so frames of different levels differ and
                // pixels left over from another frame would show.
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb((x * 4 + level) % 256, (y * 7 + level) % 256, level));
            }
            return picture;
        };
        const auto shifted = [](const QImage &picture) { return ImageColorAdjuster::adjustImage(picture, 40, -10, 0, -10); };
        QHash<int, QImage> expected;
        // copy() gives the expected picture pixels of its own. A plain QImage would share them
        // with the adjusted frame and keep its memory from being let go.
        for (int level = 10; level < 200; level += 10)
            expected.insert(level, shifted(frame(level)).copy());
        const QImage held = shifted(frame(10));
        QList<QImage> alsoHeld;
        for (int level = 20; level < 200; level += 10) {
            const QImage next = shifted(frame(level));
            QCOMPARE(next, expected.value(level));
            // Frames 40, 80, 120 and 160 are kept, while the others are let go at the end of their
            // round. The loop therefore mixes frames whose memory can be used again with frames
            // whose memory must stay untouched.
            if (level % 40 == 0)
                alsoHeld << next;
        }
        QCOMPARE(held, expected.value(10));
        // The kept frames are checked after the loop, when later frames have had their chance to
        // overwrite them.
        for (const QImage &picture : std::as_const(alsoHeld))
            QVERIFY(expected.values().contains(picture));
    }

    void imageLoaderServesCallersFromOtherThreads()
    {
        QTemporaryDir dir;
        for (int i = 1; i <= 4; ++i) {
            // The picture named i is i pixels wide, so the width tells which file a load returned,
            // and a mix-up between threads shows as a wrong width.
            QImage image(i, i, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(dir.filePath(QString("%1.png").arg(i))));
        }
        SingletonImageLoader loader;
        QList<QThread *> threads;
        QAtomicInt correct;
        for (int i = 1; i <= 4; ++i) {
            // The number is captured by value because the loop changes it while the threads run.
            // The loader, folder and counter are captured by reference and have to outlive the
            // threads, which the waits below see to.
            threads.append(QThread::create([&loader, &dir, &correct, i] {
                for (int round = 0; round < 20; ++round) {
                    if (loader.loadImage(dir.filePath(QString("%1.png").arg(i))).width() == i)
                        correct.ref();
                }
            }));
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // wait() blocks this thread without running its event loop, so the loader has to
            // answer the other threads without help from that loop.
            QVERIFY(thread->wait(20000));
            delete thread;
        }
        // Four threads with 20 rounds each make 80 loads, and each one must have returned the
        // right picture.
        QCOMPARE(correct.loadRelaxed(), 80);
        // The expected warning has to be announced before the load. Qt Test also fails the
        // function if the announced message does not come, so this checks the warning and its
        // exact text.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Image failed to load: " + dir.filePath("missing.png")));
        loader.loadImage(dir.filePath("missing.png"));
    }
};

ORVANE_TEST_MAIN(TestOVCommonWidgets)
#include "tst_ovcommonwidgets.moc"
