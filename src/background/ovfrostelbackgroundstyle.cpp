/*
 * Lets the user place a picture, animated GIF or video under a frame that stands for an area of
 * the device screen. InitImage reads the file and loads it into m_frame, which keeps source,
 * scaled picture and position; slider, mouse and fit buttons change m_frame, and paintEvent draws
 * from it. m_keysArea and m_whole choose the frame size and the way of painting, so a change of
 * area loads the file again. m_video adds the range bar, whose frames come back through
 * SetUIImage.
 */
#include "ovfrostelbackgroundstyle.h"

#include "backgroundlog.h"
#include "backgroundmodels.h"
#include "customprogressbar.h"
#include "frostelslider.h"
#include "languageutilities.h"
#include "ovbackgroundstyle.h"
#include "ovdevice.h"
#include "ovfrostelvideoframenumber.h"
#include "pictureeditorevents.h"
#include "videoframes.h"
#include "utilities.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QSize editorWindow(800, 640);
// Height of the bars above and below the canvas. A video adds a second strip of the same height
// for the range bar, and the painting code writes the sum of both as 90, so the two numbers must
// change together.
constexpr int editorBar = 45;

QString editorText(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}

QPushButton *editorImageButton(QWidget *parent, const QString &normal, const QString &hover, const QString &pressed)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(20, 20);
    const QString folder = QStringLiteral(":/images/FrostelBackGroundStyle/");
    const QString look = QStringLiteral("border: none; background: transparent; padding: 0px; "
                                        "background-repeat: no-repeat; background-position: center; image: url(%1%2);");
    button->setStyleSheet(QStringLiteral("QPushButton { %1 } QPushButton:hover { %2 } QPushButton:pressed { %3 }")
                              .arg(look.arg(folder, normal), look.arg(folder, hover), look.arg(folder, pressed)));
    return button;
}

QPushButton *editorTextButton(QWidget *parent, const QString &text, const QString &name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(75, 25);
    button->setStyleSheet(QStringLiteral("QPushButton {    background-color:  rgb(42, 42, 42);    border: 1px solid "
                                         "#ffffff;    color: white;    border-radius: 4px;text-align: center; }color: "
                                         "lightgray;"));
    return button;
}

QLabel *editorGreyLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: lightgray;"));
    return label;
}

// Squares of side s in columns x rows inside the frame, gx and gy apart.
QPainterPath editorKeySquares(const QRect &frame, int columns, int rows, int side, int gapX, int gapY)
{
    // The first square starts one gap in from the frame's corner, so a row needs one gap more than
    // it has squares. With side 57 and gapX 19 the five squares start 19, 95, 171, 247 and 323
    // pixels from the left.
    QPainterPath squares;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            squares.addRoundedRect(QRectF(frame.x() + gapX + column * (gapX + side), frame.y() + gapY + row * (side + gapY),
                                          side, side),
                                   10, 10);
    return squares;
}
}

// The controls are children of the window and are deleted with it. A null device leaves m_model
// empty; the model is read once here and does not follow a later change of the device.
OVFrostelBackGroundStyle::OVFrostelBackGroundStyle(OVDevice *device)
    : m_device(device)
    , m_snapping(new QCheckBox(this))
    , m_centre(editorImageButton(this, "Default_show.png", "fouc_show.png", "click_show.png"))
    , m_zoom(new FrostelSlider(this))
    , m_range(new CustomProgressBar(this))
    , m_area(new QComboBox(this))
    , m_frame(editorWindow, QSizeF(475, 180), PictureFrameModel::Fit::SeventeenPixelExcess)
{
    if (device)
        m_model = device->getCurrentDeviceUUID();
    const bool wholeOnly = BackgroundModels::isWholeScreen(m_model);
    if (wholeOnly)
        m_whole = m_keysArea = true;
    buildWindow(wholeOnly);
}

OVFrostelBackGroundStyle::~OVFrostelBackGroundStyle() = default;

void OVFrostelBackGroundStyle::buildWindow(bool wholeOnly)
{
    setFixedSize(editorWindow);
    setAcceptDrops(true);
    setWindowTitle(editorText("BackgroundSelect", "背景选择"));
    m_snapping->setText(editorText("BackGroundStyle_ImageAlignment", "图像贴靠"));
    m_snapping->setChecked(true);
    m_snapping->setStyleSheet(QStringLiteral("color: white;"));
    m_centre->setObjectName(QStringLiteral("centreButton"));
    QPushButton *fitWidth = editorImageButton(this, "Default_W.png", "fouc_W.png", "click_W.png");
    QPushButton *fitHeight = editorImageButton(this, "Default_H.png", "fouc_H.png", "click_H.png");
    QPushButton *fitDefault = editorImageButton(this, "Default.png", "fouc_Default.png", "click_Default.png");
    m_zoom->setOrientation(Qt::Horizontal);
    m_zoom->setFixedWidth(175);
    m_zoom->setGrooveHeight(3);
    m_zoom->setHandleRadius(6);
    m_zoom->setFocusPolicy(Qt::StrongFocus);
    m_zoom->setRange(1, 100);
    m_range->setContentsMargins(0, 0, 0, 0);
    m_range->hide();
    QPushButton *local = editorTextButton(this, editorText("BackGroundStyle_LocalImage", "本地图像"), "localImageButton");
    QPushButton *apply = editorTextButton(this, editorText("Apply", "应用"), "applyButton");
    QFile sheet(QStringLiteral(":/qss/QComboBox.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        m_area->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // The positions are a contract with onSelectModeChange: 0 keys, 1 knob, 2 whole. A
    // whole-screen model has just the last entry, which then sits at 0.
    if (!wholeOnly) {
        m_area->addItem(editorText("SetKeys", "设置按键区域"));
        m_area->addItem(editorText("SetKnob", "设置旋钮区域"));
    }
    m_area->addItem(editorText("SetWhole", "设置整体区域"));

    auto *main = new QVBoxLayout(this);
    main->setAlignment(Qt::AlignTop);
    auto *top = new QHBoxLayout;
    top->addWidget(m_snapping);
    for (QWidget *control : {static_cast<QWidget *>(m_centre), static_cast<QWidget *>(m_zoom),
                             static_cast<QWidget *>(fitWidth), static_cast<QWidget *>(fitHeight),
                             static_cast<QWidget *>(fitDefault)}) {
        top->addSpacing(5);
        top->addWidget(control);
    }
    top->addStretch();
    auto *rangeRow = new QHBoxLayout;
    rangeRow->setContentsMargins(0, 0, 0, 0);
    rangeRow->setAlignment(Qt::AlignBottom);
    rangeRow->addWidget(m_range);
    auto *bottom = new QHBoxLayout;
    bottom->setAlignment(Qt::AlignBottom);
    bottom->addWidget(local);
    bottom->addWidget(editorGreyLabel(this, editorText("SelectFileTip", "上传视频分辨率不可超过1920*1080")));
    bottom->addStretch();
    bottom->addWidget(editorGreyLabel(this, editorText("SetArea_", "设置区域：")));
    bottom->addWidget(m_area);
    bottom->addWidget(apply);
    main->addLayout(top);
    // This stretch keeps the middle free of controls; the picture is painted there by the window
    // itself, which also receives the mouse events.
    main->addStretch();
    main->addLayout(rangeRow);
    main->addLayout(bottom);

    // Connected last. The first addItem above makes the box send currentIndexChanged(0), and
    // setRange can move the slider; with the slots already connected, both would run before the
    // window is complete.
    connect(m_centre, &QPushButton::clicked, this, &OVFrostelBackGroundStyle::onCenterShow);
    connect(fitWidth, &QPushButton::clicked, this, &OVFrostelBackGroundStyle::onWidthAlignClicked);
    connect(fitHeight, &QPushButton::clicked, this, &OVFrostelBackGroundStyle::onHeightAlignClicked);
    connect(fitDefault, &QPushButton::clicked, this, &OVFrostelBackGroundStyle::onDefaultAlign);
    connect(m_zoom, &QSlider::valueChanged, this, &OVFrostelBackGroundStyle::onProgressChanged);
    connect(local, &QPushButton::clicked, this, &OVFrostelBackGroundStyle::onSelectFileClicked);
    connect(m_area, qOverload<int>(&QComboBox::currentIndexChanged), this, &OVFrostelBackGroundStyle::onSelectModeChange);
    connect(apply, &QPushButton::clicked, this, &OVFrostelBackGroundStyle::onSetFileClicked);
    connect(m_range, &CustomProgressBar::sigShowFrame, this, &OVFrostelBackGroundStyle::SetUIImage);
}

OVDevice *OVFrostelBackGroundStyle::device() const { return m_device; }
QString OVFrostelBackGroundStyle::modelIdentifier() const { return m_model; }
const PictureFrameModel &OVFrostelBackGroundStyle::frameModel() const { return m_frame; }
FrostelSlider *OVFrostelBackGroundStyle::zoomSlider() const { return m_zoom; }
CustomProgressBar *OVFrostelBackGroundStyle::rangeBar() const { return m_range; }
QComboBox *OVFrostelBackGroundStyle::areaBox() const { return m_area; }
bool OVFrostelBackGroundStyle::isKeysArea() const { return m_keysArea; }
bool OVFrostelBackGroundStyle::isWhole() const { return m_whole; }
bool OVFrostelBackGroundStyle::isVideo() const { return m_video; }
bool OVFrostelBackGroundStyle::isAnimatedGif() const { return m_animatedGif; }
bool OVFrostelBackGroundStyle::isKeyGridShown() const { return m_keyGridShown; }
QString OVFrostelBackGroundStyle::filePath() const { return m_filePath; }
QString OVFrostelBackGroundStyle::fileName() const { return m_fileName; }
// Changes the flag alone. The frame keeps its size until the next InitImage, so call this before
// loading the file.
void OVFrostelBackGroundStyle::setKeysAreaFlag(bool keysArea) { m_keysArea = keysArea; }

void OVFrostelBackGroundStyle::setSelectArea(int index)
{
    if (index < 0 || index >= m_area->count())
        index = 0;
    {
        // Without the blocker a changed index would load the file through the signal and once more
        // through the call below. The direct call is still needed, since setting the index the box
        // already has sends no signal.
        const QSignalBlocker quiet(m_area);
        m_area->setCurrentIndex(index);
    }
    onSelectModeChange(index);
}

void OVFrostelBackGroundStyle::onSelectModeChange(int index)
{
    if (index == 0 || index == 2) {
        m_keysArea = true;
        m_whole = index == 2;
    } else if (index == 1) {
        m_keysArea = false;
        m_whole = false;
    }
    // On a whole-screen model the one entry has index 0, which above means keys with m_whole
    // false; this puts both flags back to true.
    if (BackgroundModels::isWholeScreen(m_model))
        m_keysArea = m_whole = true;
    // The frame size depends on the flags, so the file is loaded afresh and the user's zoom is
    // replaced. While no file has been loaded, the path is empty and the editor is just cleared.
    InitImage(m_filePath);
    update();
}

bool OVFrostelBackGroundStyle::isValidImageOrGif(const QString &path) { return OVBackGroundStyle::isValidImageOrGif(path); }
bool OVFrostelBackGroundStyle::isGifAnimation(const QString &path) { return OVBackGroundStyle::isGifAnimation(path); }
QImage OVFrostelBackGroundStyle::getFirstFrameFromGif(const QString &path)
{
    return OVBackGroundStyle::getFirstFrameFromGif(path);
}

QImage OVFrostelBackGroundStyle::scaleImageToFit(const QImage &image, int width, int height)
{
    return m_frame.scaleImageToFit(image, width, height);
}

void OVFrostelBackGroundStyle::adjustImageResolutionByWidth(int &width, int &height, int target)
{
    PictureFrameModel::adjustImageResolutionByWidth(width, height, target);
}

void OVFrostelBackGroundStyle::adjustImageResolutionByHeight(int &width, int &height, int target)
{
    PictureFrameModel::adjustImageResolutionByHeight(width, height, target);
}

// Leaves m_filePath and m_fileName alone. InitImage may be called with a reference to m_filePath
// itself, so clearing it here would empty the path that is about to be loaded.
void OVFrostelBackGroundStyle::ReOpen_ClearData()
{
    m_range->hide();
    m_video = false;
    m_animatedGif = false;
    m_frame.clearShown();
    // This class deletes the decoder, so the range bar must get its replacement right away. After
    // a close the pointer is null, which delete accepts.
    delete m_range->GetVideoDecoder();
    m_range->SetVideoDecoder(new VideoDecoder);
}

// Tries the file as a still picture, then as a GIF, then as a video, until one of them gives a
// picture. If none does, the editor stays empty but m_filePath keeps the last file that did load,
// so the next change of area brings that one back.
void OVFrostelBackGroundStyle::InitImage(const QString &path)
{
    ReOpen_ClearData();
    if (path.isEmpty())
        return;
    // A load resets what the centre button had chosen. The knob area has no key grid, so there the
    // grid is off and the button disabled.
    m_keyGridShown = m_keysArea;
    m_centre->setEnabled(m_keysArea);
    QSizeF target = m_keysArea ? QSizeF(400, 144) : QSizeF(400, 65);
    if (m_whole)
        target = BackgroundModels::isTeskarGroup(m_model)  ? QSizeF(532, 312)
                 : BackgroundModels::isStripFamily(m_model) ? QSizeF(560, 59)
                 // The frame has the shape of the screen it stands for.
                 : BackgroundModels::isPestowGroup(m_model) ? QSizeF(569, 320)
                                                            : QSizeF(532, 320);
    m_frame.setTarget(target);
    m_animatedGif = isGifAnimation(path);
    // QImage would read an animated GIF as a still of its first frame. A null picture sends it
    // down the video path below instead.
    QImage picture = m_animatedGif ? QImage() : QImage(path);
    qCInfo(lcBackground) << "526526526 :" << path;
    if (!picture.isNull()) {
        m_range->hide();
        m_video = false;
        qCInfo(lcBackground) << "still image";
    } else {
        qCInfo(lcBackground) << "maybe not a still image";
        picture = getFirstFrameFromGif(path);
        if (!picture.isNull())
            qCInfo(lcBackground) << "gif";
        else
            picture = VideoFrames::ExtractFrames_One(path);
        if (picture.isNull()) {
            qCInfo(lcBackground) << "unknown format";
            m_range->hide();
            m_video = false;
            return;
        }
        qCInfo(lcBackground) << "-> background video";
        m_video = true;
        m_range->show();
        m_range->setCountingFrames(m_animatedGif);
        m_range->VedioModOpenFile(path);
    }
    m_filePath = path;
    m_fileName = QFileInfo(path).fileName();
    const std::optional<PictureFrameModel::Slider> slider = m_frame.load(picture);
    if (slider) {
        // The range comes first because setValue cuts its argument to the current range: 150 would
        // become 100 in a slider still at 1 to 100. Signals stay on, so a changed value also runs
        // onProgressChanged.
        m_zoom->setRange(slider->minimum, slider->maximum);
        m_zoom->setValue(slider->value);
    }
    update();
}

void OVFrostelBackGroundStyle::SetUIImage(const QImage &image)
{
    m_frame.replaceSource(image);
    // The slider has not moved and sends no signal, so the new frame is scaled by a direct call.
    onProgressChanged(m_zoom->value());
}

void OVFrostelBackGroundStyle::onProgressChanged(int value)
{
    m_frame.zoom(value, m_frame.lastCursor());
    update();
}

// The fit methods have already changed the frame. Letting the slider send its whole-number value
// would zoom the picture again and could undo the exact fit. An empty value leaves the slider
// where it is.
void OVFrostelBackGroundStyle::setSliderQuietly(std::optional<int> value)
{
    if (value) {
        const QSignalBlocker quiet(m_zoom);
        m_zoom->setValue(*value);
    }
    update();
}

void OVFrostelBackGroundStyle::onWidthAlignClicked() { setSliderQuietly(m_frame.fitWidth()); }
void OVFrostelBackGroundStyle::onHeightAlignClicked() { setSliderQuietly(m_frame.fitHeight()); }
void OVFrostelBackGroundStyle::onDefaultAlign() { setSliderQuietly(m_frame.defaultAlign()); }

void OVFrostelBackGroundStyle::onCenterShow()
{
    m_keyGridShown = !m_keyGridShown;
    update();
}

void OVFrostelBackGroundStyle::onSelectFileClicked()
{
    const QString filter = QStringLiteral("%1 (*.*) ;;%2 (*.png *.jpg *.bmp *.jpeg *.gif);; %3 (*.mp4 *.avi *.mkv *.mov) ")
                               .arg(editorText("AllFile", "所有文件"), editorText("Image", "图像"), editorText("Video", "Video"));
    const QString path = QFileDialog::getOpenFileName(this, editorText("SelectFile", "选择文件"), Utilities::getOpenFilePath(), filter);
    // An empty path means the dialog was cancelled. Passing it on would clear the picture now in
    // the editor.
    if (!path.isEmpty())
        InitImage(path);
}

void OVFrostelBackGroundStyle::mousePressEvent(QMouseEvent *event) { m_frame.press(event->position().toPoint()); }

void OVFrostelBackGroundStyle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_frame.isDragging())
        return;
    m_frame.move(event->position().toPoint(), m_snapping->isChecked());
    update();
}

void OVFrostelBackGroundStyle::mouseReleaseEvent(QMouseEvent *) { m_frame.release(); }

void OVFrostelBackGroundStyle::wheelEvent(QWheelEvent *event) { PictureEditorEvents::wheelStep(m_zoom, event); }

void OVFrostelBackGroundStyle::closeEvent(QCloseEvent *event)
{
    delete m_range->GetVideoDecoder();
    // The window object can outlive its closing, so the range bar must not keep the freed pointer.
    // A later InitImage installs a new decoder.
    m_range->SetVideoDecoder(nullptr);
    event->accept();
}

void OVFrostelBackGroundStyle::dragEnterEvent(QDragEnterEvent *event) { PictureEditorEvents::acceptPictureDrag(event); }

void OVFrostelBackGroundStyle::dropEvent(QDropEvent *event)
{
    const QString path = PictureEditorEvents::droppedFile(event);
    if (path.isEmpty())
        return;
    InitImage(path);
    update();
}

void OVFrostelBackGroundStyle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_whole)
        FullScreenPaint(painter);
    else
        NormalPaint(painter);
}

bool OVFrostelBackGroundStyle::paintCanvas(QPainter &painter, const QRect &tip)
{
    const int w = width();
    const int h = height();
    const QColor bar(0x2a, 0x2a, 0x2a);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, editorBar - 1)), bar);
    // The corners of these rectangles are inclusive. In the 640-pixel-high window the canvas ends
    // at row 594 for a picture and at row 550 for a video.
    const int canvasBottom = m_video ? h - 90 : h - editorBar - 1;
    if (m_video)
        painter.fillRect(QRect(QPoint(0, h - 90), QPoint(w - 1, h - editorBar - 1)), bar);
    const QRect canvas(QPoint(0, editorBar), QPoint(w - 1, canvasBottom));
    painter.fillRect(canvas, QColor(0x12, 0x12, 0x12));
    painter.fillRect(QRect(QPoint(0, h - editorBar), QPoint(w - 1, h - 1)), bar);
    // A picture zoomed beyond the canvas would otherwise cover the bars. Clipping is switched off
    // on both ways out, because the caller goes on with the same painter.
    painter.setClipRect(canvas);
    const QImage shown = m_frame.shownImage();
    if (shown.isNull()) {
        painter.fillRect(canvas, QColor(0x2d, 0x2d, 0x2d));
        PictureEditorEvents::paintDropHint(painter, tip, font());
        painter.setClipping(false);
        return false;
    }
    painter.drawImage(m_frame.position(), shown);
    painter.setClipping(false);
    return true;
}

void OVFrostelBackGroundStyle::paintOverlay(QPainter &painter, const QPainterPath &keys, const QPainterPath &cutOut,
                                            int frameAlpha)
{
    const QRect frame = m_frame.frameRect();
    // Must give the same row as in paintCanvas, or the dimming would miss part of the canvas or
    // run into a bar.
    const int canvasBottom = m_video ? height() - 90 : height() - editorBar - 1;
    QPainterPath canvas;
    canvas.addRect(QRect(QPoint(0, editorBar), QPoint(width() - 1, canvasBottom)));
    QPainterPath frameArea;
    frameArea.addRect(frame);
    const auto pen = [](int width, const QColor &colour) {
        return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    };
    const QColor grey(0x6b, 0x6b, 0x6b);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    // With the grid on, what lies outside the keys is dimmed, gaps inside the frame included; the
    // gaps then get a second layer, whose strength is frameAlpha. With the grid off, the whole
    // frame stays clear.
    painter.drawPath(canvas.subtracted(m_keyGridShown ? cutOut : frameArea));
    if (m_keyGridShown) {
        painter.setBrush(QColor(0x12, 0x12, 0x12, frameAlpha));
        painter.drawPath(frameArea.subtracted(cutOut));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen(3, grey));
        painter.drawPath(keys);
        painter.setPen(pen(4, grey));
        painter.drawRect(frame);
    }
    PictureEditorEvents::paintSnappedEdges(painter, m_frame, frame);
}

void OVFrostelBackGroundStyle::NormalPaint(QPainter &painter)
{
    if (!paintCanvas(painter, QRect(width() / 2 - 290, height() / 2 - 175, 580, 350)))
        return;
    const QSizeF target = m_frame.target();
    // Room for 10-pixel gaps is set aside, six across and three down, and the smaller result gives
    // a square key. For the key area of 400 x 144: min(68, 57) = 57, gapX = 115 / 6 = 19, gapY =
    // 30 / 3 = 10.
    const int side = int(qMin((target.width() - 60) / 5, (target.height() - 30) / 2));
    const int gapX = int((target.width() - 5 * side) / 6);
    const int gapY = int((target.height() - 2 * side) / 3);
    const QPainterPath keys = editorKeySquares(m_frame.frameRect(), 5, 2, side, gapX, gapY);
    paintOverlay(painter, keys, keys, 150);
}

void OVFrostelBackGroundStyle::FullScreenPaint(QPainter &painter)
{
    if (!paintCanvas(painter, QRect(width() / 2 - 157, height() / 2 - 120, 315, 240)))
        return;
    const QSizeF target = m_frame.target();
    const QRect frame = m_frame.frameRect();
    const bool pestow = BackgroundModels::isPestowGroup(m_model);
    const bool teskar = !pestow && BackgroundModels::isTeskarGroup(m_model);
    const bool split = !pestow && !teskar;
    if (split && BackgroundModels::isStripFamily(m_model)) {
        // With empty paths no keys are outlined and nothing is cut out, so with the grid on the
        // whole canvas is dimmed and the frame once more.
        paintOverlay(painter, QPainterPath(), QPainterPath(), 100);
        return;
    }
    const int columns = teskar ? 8 : 5;
    const int rows = teskar ? 4 : pestow ? 3 : 2;
    // Same rule as in NormalPaint, with 20-pixel gaps. 5 x 3 keys in 569 x 320: min(89.8, 80) =
    // 80, gapX = 169 / 6 = 28, gapY = 20. 8 x 4 keys in 532 x 312: side 44, gaps 20 and 27.
    const int side = int(qMin((target.width() - 20 * (columns + 1)) / columns, (target.height() - 20 * (rows + 1)) / rows));
    const int gapX = int((target.width() - columns * side) / (columns + 1));
    const int gapY = split ? 15 : int((target.height() - rows * side) / (rows + 1));
    QPainterPath keys = editorKeySquares(frame, columns, rows, side, gapX, gapY);
    // The split layout has one wide field below its two rows, as broad as the five keys with their
    // gaps. In 532 x 320 with side 82, gapX 20 and gapY 15 it starts 214 pixels down and is 82 + 4
    // * 102 = 490 wide.
    if (split)
        keys.addRoundedRect(QRectF(frame.x() + gapX, frame.y() + rows * (gapY + side) + gapY + 5,
                                   side + (columns - 1) * (gapX + side), side),
                            10, 10);
    paintOverlay(painter, keys, keys, 100);
}
