/*
 * Builds the rows that edit a touch-strip item's look, copies the item's stored values into them
 * and carries changes back to the key being edited. Width and the three border values pass through
 * writeItemSetting into the key's Settings, while transparency and background colour use the key's
 * own setters. Two parallel width tables, chosen by fill for the device, turn a slider position
 * into a stored width and a label width, so fill has to run before a width change makes sense.
 * Background pictures pass through an editor window and end as a PNG in the profile.
 */
#include "touchbarstyleform.h"

#include "customslidert.h"
#include "devicepicturefamily.h"
#include "inspectordialogs.h"
#include "inspectorlog.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovbackgroundstyle.h"
#include "ovcoreconfiguration.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "screencapturerun.h"
#include "utilities.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A position in one list belongs with the same position in the other: slider position 3 stores 142
// and makes the label 71 wide, half of it and rounded down where odd (85 gives 42). Both lists
// need the same length, because touchbarWidthChanged checks the index against the first one only.
const QList<int> itemWidths{66, 85, 116, 142, 180, 370, 750};
const QList<int> itemLabelWidths{33, 42, 58, 71, 90, 185, 375};
// The touch-strip keyboard's own tables.
const QList<int> keyboardWidths{108, 231, 354, 477};
// These labels are a third of the stored width: 108 gives 36 and 477 gives 159.
const QList<int> keyboardLabelWidths{36, 77, 118, 159};

// The maximum is inclusive, so a table of seven widths needs 6. With single and page step both 1,
// a key press or a click in the groove moves by one position.
CustomSliderT *slider(QWidget *parent, int width, int maximum, int groove, bool ticks)
{
    auto *control = new CustomSliderT(parent);
    control->setOrientation(Qt::Horizontal);
    control->setFixedSize(width, 24);
    control->setRange(0, maximum);
    control->setSingleStep(1);
    control->setPageStep(1);
    control->setShowTicks(ticks);
    control->setGrooveHeight(groove);
    control->setHandleRadius(6);
    control->setFocusPolicy(Qt::StrongFocus);
    return control;
}

QPushButton *colourButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(36, 24);
    return button;
}
}

TouchbarStyleForm::TouchbarStyleForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_widths(itemWidths)
    , m_labelWidths(itemLabelWidths)
    , m_widthRow(new QWidget(this))
    , m_width(slider(this, 300, 6, 6, true))
    , m_transparency(slider(this, 180, 100, 4, false))
    , m_backgroundColourButton(colourButton(this, QStringLiteral("touchbarBackgroundColor")))
    , m_borderStyle(new QComboBox(this))
    , m_borderColourButton(colourButton(this, QStringLiteral("touchbarBorderColor")))
    , m_borderWidth(slider(this, 180, 20, 4, false))
{
    // The signals are connected at the end, after the box has its entries: adding the first one
    // selects it and emits currentIndexChanged, which would otherwise reach writeItemSetting while
    // the form is still being built.
    setObjectName(QStringLiteral("touchbarStyleForm"));
    // The cast relies on the base class having installed a vertical box layout.
    static_cast<QVBoxLayout *>(layout())->setSpacing(2);
    layout()->setAlignment(Qt::AlignTop);
    m_width->setObjectName(QStringLiteral("touchbarWidth"));
    m_transparency->setObjectName(QStringLiteral("touchbarTransparency"));
    m_borderStyle->setObjectName(QStringLiteral("touchbarBorderStyle"));
    m_borderWidth->setObjectName(QStringLiteral("touchbarBorderWidth"));
    m_borderStyle->setFixedSize(80, 24);
    // The position in this list is what gets stored as "borderStyle", from 0 for None to 5 for 3D.
    // Reordering the entries or inserting one before the end would change the meaning of values
    // already saved.
    m_borderStyle->addItems({text("None", "无"), text("solid", "实线"), text("dotted", "点线"), text("dashed", "虚线"),
                             text("double", "双线"), text("3d", "3D")});
    showColour(m_backgroundColourButton, m_backgroundColour);
    showColour(m_borderColourButton, m_borderColour);

    // The width row is a widget of its own: the keyboard's card items have no width.
    auto *widthLayout = new QHBoxLayout(m_widthRow);
    widthLayout->setContentsMargins(0, 0, 0, 0);
    // This row is put together by hand because addStyleRow returns a bare layout, which cannot be
    // hidden as one piece. Its caption still joins m_rowCaptions, so it gets the same column width
    // as the others.
    auto *widthCaption = caption("Width", "宽度");
    widthCaption->setText(widthCaption->text() + LanguageUtilities::instance()->colon());
    m_rowCaptions.append(widthCaption);
    widthLayout->addWidget(widthCaption);
    widthLayout->addWidget(m_width);
    widthLayout->addStretch();
    layout()->addWidget(m_widthRow);
    // addStyleRow leaves a caption and a stretch in the row; inserting at 1 puts the control
    // between them, so the stretch keeps it at the left.
    addStyleRow("transparency", "透明度")->insertWidget(1, m_transparency);
    addStyleRow("BackgroundColor", "背景色")->insertWidget(1, m_backgroundColourButton);
    QHBoxLayout *pictureRow = addStyleRow("BackgroundSelect", "背景选择");
    const QString pictureButtonStyle =
        QStringLiteral("QPushButton {text-align: center;border: 1px solid rgb(211, 211, 211);border-radius: 2px;}");
    auto *fileButton = new QPushButton(text("SelectFile", "选择文件"), this);
    fileButton->setObjectName(QStringLiteral("touchbarBackgroundFile"));
    fileButton->setToolTip(text("SelectLocalFile", "选择本地文件"));
    auto *captureButton = new QPushButton(text("ScreenCapture", "截图"), this);
    captureButton->setObjectName(QStringLiteral("touchbarBackgroundCapture"));
    for (QPushButton *button : {fileButton, captureButton}) {
        button->setFixedSize(100, 24);
        button->setStyleSheet(pictureButtonStyle);
    }
    pictureRow->insertWidget(1, fileButton);
    pictureRow->insertWidget(2, captureButton);
    connect(fileButton, &QPushButton::clicked, this, &TouchbarStyleForm::selectTouchbarBackgroundFile);
    connect(captureButton, &QPushButton::clicked, this, &TouchbarStyleForm::captureTouchbarBackground);
    addStyleRow("BorderStyle", "边框风格")->insertWidget(1, m_borderStyle);
    addStyleRow("BorderColor", "边框颜色")->insertWidget(1, m_borderColourButton);
    addStyleRow("BorderWidth", "边框宽度")->insertWidget(1, m_borderWidth);

    // This has to follow the last addStyleRow, since a caption added later would be neither
    // measured nor sized.
    fitRowCaptions();

    connect(m_width, &QSlider::valueChanged, this, &TouchbarStyleForm::touchbarWidthChanged);
    connect(m_transparency, &QSlider::valueChanged, this, &TouchbarStyleForm::touchbarTransparencyChanged);
    connect(m_backgroundColourButton, &QPushButton::clicked, this, &TouchbarStyleForm::touchbarBackgroundColorClicked);
    connect(m_borderStyle, &QComboBox::currentIndexChanged, this,
            [this](int index) { writeItemSetting(QStringLiteral("borderStyle"), index); });
    connect(m_borderColourButton, &QPushButton::clicked, this, &TouchbarStyleForm::touchbarBorderColorClicked);
    connect(m_borderWidth, &QSlider::valueChanged, this,
            [this](int width) { writeItemSetting(QStringLiteral("borderWidth"), width); });
}

void TouchbarStyleForm::fitRowCaptions()
{
    // One column for every row, at least 120 pixels and as wide as its longest caption in the language.
    int width = 120;
    // The captions already end in their colon here, so it is part of the measured text. A longest
    // caption of 130 pixels gives 134 for every row, while one of 90 leaves the column at 120.
    for (const QLabel *rowCaption : std::as_const(m_rowCaptions))
        width = qMax(width, rowCaption->fontMetrics().horizontalAdvance(rowCaption->text()) + 4);
    for (QLabel *rowCaption : std::as_const(m_rowCaptions))
        rowCaption->setFixedSize(width, 24);
}

QHBoxLayout *TouchbarStyleForm::addStyleRow(const char *key, const char *fallback)
{
    QLabel *rowCaption = caption(key, fallback);
    rowCaption->setText(rowCaption->text() + LanguageUtilities::instance()->colon());
    m_rowCaptions.append(rowCaption);
    QHBoxLayout *row = addRow(rowCaption);
    row->addStretch();
    return row;
}

// The colour is shown through the button's style sheet, from red, green and blue alone; alpha is
// left out. The starting background colour becomes rgb(170, 0, 255).
void TouchbarStyleForm::showColour(QPushButton *button, const QColor &colour)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(%1, %2, %3); border: none; }")
                              .arg(colour.red())
                              .arg(colour.green())
                              .arg(colour.blue()));
}

// Filling moves the sliders and the box with their signals blocked: showing an item stores nothing
// and tells its plugin nothing.
void TouchbarStyleForm::fill(OVActionCanvasLabel *key)
{
    const QString model = key->getCurrentDeviceUUID();
    const bool keyboard = DevicePictureFamily::of(model, model) == DevicePictureFamily::Tovrin75;
    m_widths = keyboard ? keyboardWidths : itemWidths;
    m_labelWidths = keyboard ? keyboardLabelWidths : itemLabelWidths;
    // Used when the item has no stored width: position 0 is 108 on the keyboard, position 3 is 142
    // elsewhere.
    m_defaultWidthIndex = keyboard ? 0 : 3;
    m_width->setFixedSize(keyboard ? 180 : 300, 24);
    // The slider's end has to match the table just chosen, 3 for the keyboard and 6 otherwise, or
    // the last widths could not be reached or positions without a width could be.
    m_width->setMaximum(m_widths.size() - 1);
    m_width->setGrooveHeight(keyboard ? 4 : 6);
    m_widthRow->setVisible(!(keyboard && key->getController() == QLatin1String("Card")));

    const QJsonObject settings = key->getSettings(-2);
    // Transparency and background colour are read for this state, whereas width and border come
    // from the Settings object.
    const int state = key->getState(-2);
    const QSignalBlocker quietWidth(m_width);
    const QSignalBlocker quietTransparency(m_transparency);
    const QSignalBlocker quietStyle(m_borderStyle);
    const QSignalBlocker quietBorder(m_borderWidth);
    const QJsonValue width = settings.value(QStringLiteral("touchbarWidth"));
    // A missing width takes the default position. A stored width that is not in the table makes
    // indexOf return -1, which becomes position 0, the narrowest.
    m_width->setValue(width.isUndefined() ? m_defaultWidthIndex : qMax(0, m_widths.indexOf(width.toInt())));
    m_transparency->setValue(key->getbackgroundTransparency(state));
    m_backgroundColour = key->getbackgroundColor(state);
    showColour(m_backgroundColourButton, m_backgroundColour);
    m_borderColour = QColor(settings.value(QStringLiteral("borderColor")).toString(QStringLiteral("#ffffff")));
    showColour(m_borderColourButton, m_borderColour);
    m_borderStyle->setCurrentIndex(settings.value(QStringLiteral("borderStyle")).toInt(0));
    m_borderWidth->setValue(settings.value(QStringLiteral("borderWidth")).toInt(0));
}

// Starts from a copy of the key's whole Settings and replaces one entry, so the others survive.
// Storing comes before the notification because the settings sent to the plugin are read back from
// the key. Without an edited key nothing happens.
void TouchbarStyleForm::writeItemSetting(const QString &name, const QJsonValue &value)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    QJsonObject settings = key->getSettings(-2);
    settings.insert(name, value);
    key->setSettings(settings);
    key->updateThisPixmap();
    OVPluginServer::instance()->didReceiveSettings(
        QString(), key->getActionUUID(), key->getContext(), key->getCurrentDeviceUUID(), key->getSettings(-2),
        key->getColumn(), key->getRow(), key->getState(-2), key->isInMultiAction(), key->getController(),
        key->getThisSerialNumber());
    emit key->sigUpdateTouchbarWidget();
}

// The argument is a slider position, not a width: position 4 makes the label 90 wide and stores
// 180, while on the keyboard position 2 gives 118 and 354.
void TouchbarStyleForm::touchbarWidthChanged(int index)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key || index < 0 || index >= m_widths.size())
        return;
    // The label is resized first because writeItemSetting redraws the key, and the picture should
    // be made at the new width.
    key->setFixedWidth(m_labelWidths.at(index));
    writeItemSetting(QStringLiteral("touchbarWidth"), m_widths.at(index));
}

// The value is kept by the key's own setter instead of the Settings object, matching fill, which
// reads it with getbackgroundTransparency. That is why the redraw and the signal to the strip are
// repeated here.
void TouchbarStyleForm::touchbarTransparencyChanged(int value)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    key->setbackgroundTransparency(value);
    key->updateThisPixmap();
    key->sendThisPixmap();
    emit key->sigUpdateTouchbarWidget();
}

void TouchbarStyleForm::touchbarBackgroundColorClicked()
{
    // The dialog opens on the colour last shown. An invalid result leaves the button and the key
    // as they were.
    const QColor colour = InspectorDialogs::chooseColour(m_backgroundColour, text("SelectColor", "选择颜色"));
    if (!colour.isValid())
        return;
    m_backgroundColour = colour;
    showColour(m_backgroundColourButton, colour);
    // The key is looked up after the dialog has returned, so no pointer to it is held while the
    // dialog is open.
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    key->tryToRemoveOldBackGroundImage();
    key->setbackgroundColor(colour);
    key->updateThisPixmap();
}

void TouchbarStyleForm::touchbarBorderColorClicked()
{
    const QColor colour = InspectorDialogs::chooseColour(m_borderColour, text("SelectColor", "选择颜色"));
    if (!colour.isValid())
        return;
    m_borderColour = colour;
    showColour(m_borderColourButton, colour);
    // QColor::name() gives the form "#rrggbb", which fill parses back; alpha is not kept.
    writeItemSetting(QStringLiteral("borderColor"), colour.name());
}

void TouchbarStyleForm::selectTouchbarBackgroundFile()
{
    // The null picture tells openBackgroundEditor to open the editor without a starting image.
    if (OVActionCanvasLabel *key = editedKey())
        openBackgroundEditor(key, QImage());
}

void TouchbarStyleForm::captureTouchbarBackground()
{
    OVActionCanvasLabel *key = editedKey();
    // A capture still under way makes another click do nothing; m_captureRun turns null by itself
    // once that run is deleted.
    if (!key || m_captureRun)
        return;
    auto *run = new ScreenCaptureRun;
    m_captureRun = run;
    // The capture ends later, and the key may be gone by then. The guarded pointer turns null in
    // that case and the picture is dropped.
    const QPointer<OVActionCanvasLabel> target(key);
    connect(run, &ScreenCaptureRun::captured, this, [this, target](const QImage &picture) {
        if (target && !picture.isNull())
            openBackgroundEditor(target, picture);
    });
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    run->start(Utilities::getLanguageString(edition), edition, key->size(), ScreenCaptureRun::Options());
}

// The editor is its own window; it goes when it is closed, with or without a picture.
void TouchbarStyleForm::openBackgroundEditor(OVActionCanvasLabel *key, const QImage &picture)
{
    auto *editor = new OVBackGroundStyle;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setObjectName(QStringLiteral("touchbarBackgroundEditor"));
    // Doubling the label's size makes a label 71 wide ask for a picture 142 wide.
    editor->setImageSize(key->width() * 2, key->height() * 2);
    if (!picture.isNull())
        editor->InitImage(picture);
    const QPointer<OVActionCanvasLabel> target(key);
    connect(editor, &OVBackGroundStyle::sigGetImage, this, [target](const QImage &image, OVBackGroundStyle *close) {
        if (target)
            saveTouchbarBackgroundImage(target, image);
        // The editor is closed even if the key has vanished or saving failed, and WA_DeleteOnClose
        // then frees it.
        close->close();
    });
    editor->show();
}

void TouchbarStyleForm::saveTouchbarBackgroundImage(OVActionCanvasLabel *key, const QImage &image)
{
    const QString page = key->getCurrentProfilePath();
    const QString name = OVProfileManager::instance()->getCustomImagesName(page, QStringLiteral("png"));
    const QString folder = page + QStringLiteral("/Images");
    // mkpath also succeeds when the folder already exists. If the folder or the picture cannot be
    // written, the item is not pointed at the new name.
    if (!QDir().mkpath(folder) || !image.save(folder + QLatin1Char('/') + name, "PNG", 100)) {
        qCWarning(lcInspector) << "could not write the item's background picture" << folder << name;
        return;
    }
    // Only the file name is handed over, without the folder.
    key->setbackGroundImage(name);
}
