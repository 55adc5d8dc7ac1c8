/*
 * Builds the two pictures that switch between modes: a panel of keys, one or two upload areas and
 * a panel of mode buttons. The parts are stacked in one column with the mode buttons to the right,
 * and the buttons are handed to the view's modes() object, which acts on their toggles.
 * uploadArea() makes each screensaver or GIF area from a label, its notes and an edit button that
 * opens the matching media window. The panels get their object names from shared constants, the
 * same in both pictures. Texts go through LanguageUtilities, with the Chinese wording as the
 * default.
 */
#include "devicepicturebuilder.h"

#include "devicemediawindows.h"
#include "languageutilities.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovgiforpicturelabel.h"
#include "ovradiobutton.h"
#include "viewdirectionbuttons.h"
#include "viewmodes.h"
#include "viewtouchstrip.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

// The Vizezo and Dasvin pictures: their keys beside the screensaver (and GIF) areas and the mode
// buttons; the Vizezo family also turns its display left or right.

namespace {
const char *viewStyle = "QWidget { background-color: rgb(45, 45, 45); }QPushButton {   color: rgb(255, 255, 255);   "
                        "background-color: rgb(45, 45, 45);   border: 1px solid rgb(71, 71, 71);   border-radius: 5px "
                        "5px 0px 0px;}QPushButton:hover { background-color: rgb(60, 60, 60); }QPushButton:focus { "
                        "outline: none; }";
const char *editButtonRules = "QPushButton {  color: rgb(255, 255, 255); background-color: rgb(50, 50, 50); border: 1px "
                              "solid rgb(122, 122, 122); border-radius: 5px 5px 0px 0px; padding: 5px;}"
                              "QPushButton:hover { background-color: rgb(60, 60, 60); }QPushButton:focus { outline: none; }";
const char *transparent = "QWidget {background-color: transparent;}";
// Width of the notes when another widget stands beside them in an upload area.
constexpr int besideNotesWidth = 200;

QString text(const char *key, const char *defaultText)
{
    // Both strings are decoded as UTF-8 because the default texts are Chinese; Latin-1, which is
    // enough for the ASCII style sheets here, would garble them.
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(defaultText));
}

QWidget *plainPanel(QWidget *parent, const char *style)
{
    auto *panel = new QWidget(parent);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QString::fromLatin1(style));
    return panel;
}

QPushButton *editButton(QWidget *parent, const QString &label, const QString &tip, const QString &style)
{
    auto *button = new QPushButton(label, parent);
    button->setToolTip(tip);
    button->setStyleSheet(style);
    return button;
}

// The mode panel's buttons in the order of the labels, the one at checked checked; the view
// follows their toggles from then on.
QWidget *modePanel(OVDeviceDisplayWidget *view, const QList<QString> &labels, int checked)
{
    QWidget *panel = plainPanel(view, transparent);
    panel->setMinimumWidth(100);
    panel->setMaximumHeight(300);
    auto *box = new QVBoxLayout(panel);
    box->setAlignment(Qt::AlignCenter);
    QList<QAbstractButton *> buttons;
    for (int i = 0; i < labels.size(); ++i) {
        auto *mode = new OVRadioButton(panel);
        mode->setText(labels.at(i));
        mode->setMinimumSize(100, 36);
        mode->setMaximumHeight(72);
        // The starting button is checked before the view receives the buttons, so this first
        // toggle happens before the view follows them.
        mode->setChecked(i == checked);
        box->addWidget(mode);
        buttons.append(mode);
    }
    // The position in the list decides the mode: screensaver, keystroke, then GIF. QList::value()
    // gives a null pointer past the end, so a picture with two labels passes null for the GIF
    // button.
    view->modes().setModeButtons(buttons.value(0), buttons.value(1), buttons.value(2));
    return panel;
}

QWidget *keyPanel(QWidget *parent, QGridLayout *grid)
{
    QWidget *panel = plainPanel(parent, transparent);
    panel->setLayout(grid);
    return panel;
}
}

void DevicePictureBuilder::buildVizezo()
{
    QWidget *directions = plainPanel(m_view, "QWidget { background-color: transparent;}QPushButton {   color: rgb(255, "
                                             "255, 255);   background-color: rgb(45, 45, 45);   border: 1px solid rgb(71, "
                                             "71, 71);   border-radius: 5px 5px 0px 0px;}QPushButton:hover { "
                                             "background-color: rgb(60, 60, 60); }QPushButton:focus { outline: none; }");
    // The buttons are created right before left, but setButtons() and the row below both take left
    // first. Swapping the arguments there would reverse the directions.
    auto *right = new QPushButton(text("Right", "右边"), directions);
    auto *left = new QPushButton(text("Left", "左边"), directions);
    right->setFixedSize(60, 32);
    left->setFixedSize(60, 32);
    left->setToolTip(text("LeftToolTips", "将设备显示方向切换到左边"));
    right->setToolTip(text("RightToolTips", "将设备显示方向切换到右边"));
    m_view->directionButtons().setButtons(left, right);
    // The whole panel with both buttons also serves the touch strip as its page switcher.
    m_view->touchStrip().setPageSwitcher(directions);
    auto *directionRow = new QHBoxLayout(directions);
    directionRow->setAlignment(Qt::AlignCenter);
    directionRow->addWidget(left);
    directionRow->addWidget(right);

    // Takes the place of the screensaver and GIF areas in turn: they share one column, and a
    // hidden widget takes no room in a Qt layout.
    QWidget *keys = keyPanel(m_view, modelKeyGrid(m_view, 76, 16));
    QWidget *saverArea = uploadArea(DeviceWidgetFactory::screensaverLabel,
                                    text("ScreensaverToolTips", "屏保上传注意事项：\r\n1.支持的图片分辨率：%1*%2；\r\n2.支持的图片格式：jpg、jpeg、png；\r\n3.请等待上传进度至100%后再使用；"),
                                    QSize(320, 240), text("EditScreensaver", "编辑屏保"),
                                    text("EditScreensaverToolTips", "点击更换屏保"),
                                    QString::fromLatin1(transparent) + QString::fromLatin1(editButtonRules),
                                    [view = m_view] { view->mediaWindows()->showScreensaverWindow(view->getCurrentDevice()); });
    QWidget *gifArea = uploadArea(DeviceWidgetFactory::gifLabel,
                                  text("GifToolTips", "动图上传注意事项：\r\n1.支持的动图分辨率：%1*%2；\r\n2.支持的动图格式：gif；\r\n3.请等待上传进度至100%后再使用；"),
                                  QSize(320, 240), text("EditGif", "编辑动图"), text("EditGifToolTips", "点击更换动图"),
                                  QString::fromLatin1(editButtonRules),
                                  [view = m_view] { view->mediaWindows()->showGifWindow(view->getCurrentDevice()); });
    QWidget *modes = modePanel(m_view,
                               {text("ScreensaverMode", "屏保模式"), text("KeystrokeMode", "按键模式"),
                                text("GifDisplayMode", "动图模式")},
                               1);
    keys->setObjectName(QLatin1String(keyPanelName));
    saverArea->setObjectName(QLatin1String(screensaverAreaName));
    gifArea->setObjectName(QLatin1String(gifAreaName));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignCenter);
    for (QWidget *part : {directions, keys, saverArea, gifArea})
        column->addWidget(part);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignCenter);
    row->addLayout(column);
    row->addWidget(modes);
    m_mainRow->addLayout(row);
    // Applies to the view and its descendants; the transparent panels and the edit buttons keep
    // their look because a widget's own sheet outranks an ancestor's.
    m_view->setStyleSheet(QString::fromLatin1(viewStyle));
}

void DevicePictureBuilder::buildDasvin()
{
    QWidget *keys = keyPanel(m_view, modelKeyGrid(m_view, 76, 16));
    // Comes to 362 by 352. The height equals 4 * 76 + 3 * 16, built from the same numbers passed
    // to modelKeyGrid(), so these values belong together.
    keys->setFixedSize(3 * 16 + 314, 3 * 16 + 304);
    QWidget *saverArea = uploadArea(DeviceWidgetFactory::screensaverLabel,
                                    text("ScreensaverToolTipsDasvin", "屏保上传注意事项：\r\n1.支持的图片分辨率：%1*%2；\r\n2.支持的图片格式：jpg、jpeg、png、gif；\r\n3.请等待上传进度至100%后再使用；"),
                                    QSize(320, 480), text("EditScreensaver", "编辑屏保"),
                                    text("EditScreensaverToolTips", "点击更换屏保"),
                                    QString::fromLatin1(transparent) + QString::fromLatin1(editButtonRules),
                                    [view = m_view] { view->mediaWindows()->showDasvinWindow(view->getCurrentDevice()); },
                                    // The four screensaver locations beside the notes.
                                    [view = m_view](QWidget *area) { return new OVGifOrPictureLabel(area, view->getCurrentDevice()); });
    // Two labels, so the view receives no GIF button; index 1 again starts with the keys.
    QWidget *modes = modePanel(m_view, {text("ScreensaverMode", "屏保模式"), text("KeystrokeMode", "按键模式")}, 1);
    keys->setObjectName(QLatin1String(keyPanelName));
    saverArea->setObjectName(QLatin1String(screensaverAreaName));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(keys);
    column->addWidget(saverArea);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignCenter);
    // Stands against the mode panel, at least 100 px wide, on the other side, which keeps the keys
    // near the middle of the row.
    row->addSpacerItem(new QSpacerItem(115, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addLayout(column);
    row->addWidget(modes);
    m_mainRow->addLayout(row);
    m_view->setStyleSheet(QString::fromLatin1(viewStyle));
}

// Builds one area with the edit button above the notes. Without besideLabel the label is centred
// under the button; with it, the widget it makes goes to the left of a narrower label. The edit
// function is kept by the button's connection and runs on each click for as long as the button and
// the view exist.
QWidget *DevicePictureBuilder::uploadArea(const char *labelKind, const QString &labelText, const QSize &resolution,
                                          const QString &buttonText, const QString &buttonTip, const QString &buttonStyle,
                                          const std::function<void()> &edit,
                                          const std::function<QWidget *(QWidget *area)> &besideLabel)
{
    QWidget *area = plainPanel(m_view, transparent);
    // The same limit as for the mode panel, so an area does not make the row taller than the
    // buttons beside it.
    area->setMaximumHeight(300);
    QWidget *label = DeviceWidgetFactory::create(QString::fromLatin1(labelKind), context(), area, QSize(360, 230));
    // Fills %1 and then %2: a resolution of 320 by 240 turns "%1*%2" into "320*240". Translations
    // must keep both markers. The "100%" in the default texts is left alone, as no digit follows
    // its percent sign.
    const QString notes = labelText.arg(resolution.width()).arg(resolution.height());
    // The factory may return a widget that is not a QLabel. The notes cannot be written into such
    // a widget, so they become its tooltip.
    if (auto *text = qobject_cast<QLabel *>(label)) {
        text->setAlignment(Qt::AlignCenter);
        // Wrapped in the label's width: a long line neither runs out of it nor pushes the mode buttons.
        text->setWordWrap(true);
        text->setContentsMargins(6, 0, 6, 0);
        text->setText(notes);
    } else {
        label->setToolTip(notes);
    }
    QPushButton *button = editButton(area, buttonText, buttonTip, buttonStyle);
    QObject::connect(button, &QPushButton::clicked, m_view, edit);
    auto *box = new QVBoxLayout(area);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->setAlignment(Qt::AlignCenter);
    box->addWidget(button, 0, Qt::AlignCenter);
    // An empty std::function means that nothing stands beside the label.
    if (!besideLabel) {
        box->addWidget(label, 0, Qt::AlignCenter);
        return area;
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    // The maker gets the area as its argument, so that the new widget can take it as parent.
    row->addWidget(besideLabel(area));
    // Beside the list the notes take the room left of the picture's width, wrapped.
    label->setFixedWidth(besideNotesWidth);
    row->addWidget(label);
    box->addLayout(row);
    return area;
}
