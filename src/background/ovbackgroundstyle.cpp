/*
 * Fits a picture under a frame, with m_model keeping the geometry and the window passing input to
 * it and painting what it holds. Mouse events and loaded files go to the model, and paintEvent
 * reads the picture, its position and the frame back from it. The zoom slider works in two
 * directions: a change with its signals on zooms the model through onProgressChanged, while the
 * fit buttons change the model first and then set the slider with its signals blocked. OK emits
 * the model's result.
 */
#include "ovbackgroundstyle.h"

#include "backgroundlog.h"
#include "frostelslider.h"
#include "languageutilities.h"
#include "pictureeditorevents.h"
#include "utilities.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The window and the model are given this same size, so the position and the frame that the model
// returns are used directly as window coordinates.
const QSize windowSize(800, 640);
// Height of the top and the bottom bar. In a window 640 high the canvas between them takes rows 45
// to 594, which is 550 rows.
constexpr int barHeight = 45;

// The name picks three pictures: "W" gives Default_W, fouc_W and click_W, while an empty name
// gives Default, fouc_Default and click_Default.
QPushButton *alignButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(20, 20);
    const QString folder = QStringLiteral(":/images/FrostelBackGroundStyle/");
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: none; image: url(%1Default%2.png); }"
                                         "QPushButton:hover { image: url(%1fouc_%3.png); }"
                                         "QPushButton:pressed { image: url(%1click_%3.png); }")
                              .arg(folder, name.isEmpty() ? QString() : QStringLiteral("_") + name,
                                   name.isEmpty() ? QStringLiteral("Default") : name));
    return button;
}

QPushButton *textButton(QWidget *parent, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(75, 25);
    return button;
}
}

OVBackGroundStyle *OVBackGroundStyle::s_instance = nullptr;

OVBackGroundStyle::OVBackGroundStyle()
    : m_model(windowSize, QSizeF(475, 180))
    , m_snapping(new QCheckBox(this))
    , m_zoom(new FrostelSlider(this))
{
    setFixedSize(windowSize);
    setAcceptDrops(true);
    m_snapping->setText(translated("BackGroundStyle_ImageAlignment", "图像贴靠"));
    m_snapping->setChecked(true);
    m_snapping->setStyleSheet(QStringLiteral("color: white;"));
    QPushButton *fitWidth = alignButton(this, QStringLiteral("W"));
    QPushButton *fitHeight = alignButton(this, QStringLiteral("H"));
    QPushButton *fitDefault = alignButton(this, QString());
    connect(fitWidth, &QPushButton::clicked, this, &OVBackGroundStyle::onWidthAlignClicked);
    connect(fitHeight, &QPushButton::clicked, this, &OVBackGroundStyle::onHeightAlignClicked);
    connect(fitDefault, &QPushButton::clicked, this, &OVBackGroundStyle::onDefaultAlign);
    m_zoom->setFixedWidth(175);
    m_zoom->setGrooveHeight(3);
    m_zoom->setHandleRadius(6);
    m_zoom->setFocusPolicy(Qt::StrongFocus);
    // Set before valueChanged is connected, so a value clamped into the range here does not zoom
    // the model.
    m_zoom->setRange(1, 100);
    connect(m_zoom, &QSlider::valueChanged, this, &OVBackGroundStyle::onProgressChanged);
    QPushButton *local = textButton(this, translated("BackGroundStyle_LocalImage", "本地图像"));
    QPushButton *ok = textButton(this, translated("OK", "OK"));
    local->setObjectName(QStringLiteral("localImageButton"));
    ok->setObjectName(QStringLiteral("okButton"));
    connect(local, &QPushButton::clicked, this, &OVBackGroundStyle::onSelectFileClicked);
    connect(ok, &QPushButton::clicked, this, &OVBackGroundStyle::onSetFileClicked);

    auto *main = new QVBoxLayout(this);
    main->setAlignment(Qt::AlignTop);
    auto *top = new QHBoxLayout;
    // The casts give the braced list one element type; with mixed pointer types the loop would not
    // compile.
    for (QWidget *control : {static_cast<QWidget *>(m_snapping), static_cast<QWidget *>(m_zoom),
                             static_cast<QWidget *>(fitWidth), static_cast<QWidget *>(fitHeight),
                             static_cast<QWidget *>(fitDefault)}) {
        top->addWidget(control);
        top->addSpacing(5);
    }
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->setAlignment(Qt::AlignBottom);
    bottom->addWidget(local);
    bottom->addStretch();
    bottom->addWidget(ok);
    main->addLayout(top);
    // The stretch pushes the two rows of controls apart and leaves the canvas between them free.
    main->addStretch();
    main->addLayout(bottom);
}

// Creation waits for the first call because a QWidget needs the application object to exist. There
// is no lock, so this belongs on the GUI thread like other widget code.
OVBackGroundStyle *OVBackGroundStyle::instance()
{
    if (!s_instance)
        s_instance = new OVBackGroundStyle;
    return s_instance;
}

QString OVBackGroundStyle::translated(const char *key, const char *fallback) const
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(fallback));
}

const PictureFrameModel &OVBackGroundStyle::model() const { return m_model; }
FrostelSlider *OVBackGroundStyle::zoomSlider() const { return m_zoom; }
bool OVBackGroundStyle::isKeyGridShown() const { return m_keyGridShown; }

void OVBackGroundStyle::setImageSize(int width, int height) { m_model.setTarget(QSizeF(width, height)); }

void OVBackGroundStyle::InitImage(const QString &path)
{
    m_filePath = path;
    m_fileName = QFileInfo(path).fileName();
    // A GIF with two or more frames is passed on as a null image, which is also what QImage(path)
    // gives for an unreadable file, so both take the same way through the model. A GIF with one
    // frame loads as a still picture.
    loaded(m_model.load(isGifAnimation(path) ? QImage() : QImage(path)));
}

void OVBackGroundStyle::InitImage(const QImage &image)
{
    loaded(m_model.load(image));
}

// The slider's range and value are set with its signals on: the zoom follows them.
void OVBackGroundStyle::loaded(const std::optional<PictureFrameModel::Slider> &slider)
{
    // Without a value the slider keeps its range and position. The range has to come first because
    // setValue clamps: with 1 to 100 still in force, a value of 150 would end up as 100.
    if (slider) {
        m_zoom->setRange(slider->minimum, slider->maximum);
        m_zoom->setValue(slider->value);
    }
    update();
}

void OVBackGroundStyle::ReOpen_ClearData()
{
    m_model.clearShown();
    update();
}

QImage OVBackGroundStyle::scaleImageToFit(QImage &image, int width, int height)
{
    return m_model.scaleImageToFit(image, width, height);
}

// Judges by the last suffix alone, in any letter case, without opening the file: "a.PNG" passes
// and "a.tif" does not.
bool OVBackGroundStyle::isValidImageOrGif(const QString &path)
{
    static const QStringList suffixes{"jpg", "jpeg", "png", "bmp", "gif", "tiff"};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

bool OVBackGroundStyle::isGifAnimation(const QString &path)
{
    // The reader is asked for the frame count only once the format is known to be GIF; a file it
    // cannot read has no format and counts as not animated.
    QImageReader reader(path);
    return reader.format() == "gif" && reader.imageCount() >= 2;
}

QImage OVBackGroundStyle::getFirstFrameFromGif(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.jumpToNextImage();
    return reader.read();
}

// The rectangle is cut to the picture first, because copy() would fill the part outside with blank
// pixels. From a 100x100 picture, a 50x50 rectangle at (80, 80) gives a 20x20 result.
QImage OVBackGroundStyle::cropImage(const QImage &image, const QRect &rect) { return image.copy(rect & image.rect()); }

QImage OVBackGroundStyle::createTransparentCanvasWithImage(const QImage &image, const QPoint &point, const QSize &size)
{
    QImage canvas(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before a picture that may not cover
    // it is drawn.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage(point, image);
    return canvas;
}

// Encodes to JPG in memory and decodes again, so the result has lost its transparency and carries
// the compression's changes. A null picture or a failure in either step returns a null image,
// which callers have to check for.
QImage OVBackGroundStyle::convertPngToJpg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG")) {
        qCWarning(lcBackground) << "Failed to convert PNG to JPG";
        return QImage();
    }
    QImage decoded;
    if (!decoded.loadFromData(bytes, "JPG")) {
        qCWarning(lcBackground) << "Failed to load JPG image from QByteArray";
        return QImage();
    }
    return decoded;
}

void OVBackGroundStyle::adjustImageResolutionByWidth(int &width, int &height, int target)
{
    PictureFrameModel::adjustImageResolutionByWidth(width, height, target);
}

void OVBackGroundStyle::adjustImageResolutionByHeight(int &width, int &height, int target)
{
    PictureFrameModel::adjustImageResolutionByHeight(width, height, target);
}

// Runs for slider changes made with signals on, including those from loaded(), and zooms about the
// cursor position that the model remembers.
void OVBackGroundStyle::onProgressChanged(int value)
{
    m_model.zoom(value, m_model.lastCursor());
    update();
}

// The model has already been changed when this runs, and the slider only has to follow. With
// signals on, setValue would reach onProgressChanged and zoom the model a second time. Without a
// value neither the slider nor the painting is touched.
void OVBackGroundStyle::setSliderQuietly(std::optional<int> value)
{
    if (!value)
        return;
    const QSignalBlocker quiet(m_zoom);
    m_zoom->setValue(*value);
    update();
}

void OVBackGroundStyle::onWidthAlignClicked() { setSliderQuietly(m_model.fitWidth()); }
void OVBackGroundStyle::onHeightAlignClicked() { setSliderQuietly(m_model.fitHeight()); }
void OVBackGroundStyle::onDefaultAlign() { setSliderQuietly(m_model.defaultAlign()); }

// Changes the painting only; the picture handed out by OK does not depend on the key grid.
void OVBackGroundStyle::onCenterShow()
{
    m_keyGridShown = !m_keyGridShown;
    update();
}

void OVBackGroundStyle::onSelectFileClicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, translated("SelectFile", "选择文件"), Utilities::getOpenFilePath(),
        QStringLiteral("%1 (*.png *.jpg *.bmp *.jpeg );; ").arg(translated("Image", "图像")));
    // A cancelled dialog returns an empty path, and the current picture stays.
    if (!path.isEmpty())
        InitImage(path);
}

// The window passes itself along with the picture and does not close here, so the receiver can
// decide about that.
void OVBackGroundStyle::onSetFileClicked() { emit sigGetImage(m_model.result(), this); }

void OVBackGroundStyle::mousePressEvent(QMouseEvent *event) { m_model.press(event->position().toPoint()); }

void OVBackGroundStyle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_model.isDragging())
        return;
    // The check box is read on each move, so snapping follows its current state.
    m_model.move(event->position().toPoint(), m_snapping->isChecked());
    update();
}

void OVBackGroundStyle::mouseReleaseEvent(QMouseEvent *) { m_model.release(); }

void OVBackGroundStyle::wheelEvent(QWheelEvent *event) { PictureEditorEvents::wheelStep(m_zoom, event); }

// Accepting the close hides the window; the object lives on unless Qt::WA_DeleteOnClose is set,
// and instance() relies on it staying alive.
void OVBackGroundStyle::closeEvent(QCloseEvent *event) { event->accept(); }

void OVBackGroundStyle::dragEnterEvent(QDragEnterEvent *event) { PictureEditorEvents::acceptPictureDrag(event); }

void OVBackGroundStyle::dropEvent(QDropEvent *event)
{
    const QString path = PictureEditorEvents::droppedFile(event);
    // Without a usable file the current picture stays.
    if (path.isEmpty())
        return;
    InitImage(path);
    update();
}

void OVBackGroundStyle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int w = width();
    const int h = height();
    painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, barHeight - 1)), QColor(0x2a, 0x2a, 0x2a));
    // A QRect made from two points includes both, hence the -1 terms: the top bar ends at row 44,
    // the canvas runs from 45 to 594 and the bottom bar starts at 595.
    const QRect canvas(QPoint(0, barHeight), QPoint(w - 1, h - barHeight - 1));
    painter.fillRect(canvas, QColor(0x12, 0x12, 0x12));
    painter.fillRect(QRect(QPoint(0, h - barHeight), QPoint(w - 1, h - 1)), QColor(0x2a, 0x2a, 0x2a));
    // Keeps a picture zoomed beyond the canvas from being drawn over the bars.
    painter.setClipRect(canvas);
    const QImage shown = m_model.shownImage();
    // Without a picture the hint takes the place of the frame as well, since the return comes
    // before paintFrame.
    if (shown.isNull()) {
        painter.fillRect(canvas, QColor(0x2d, 0x2d, 0x2d));
        const QRect tip(w / 2 - 157, h / 2 - 120, 315, 240);
        PictureEditorEvents::paintDropHint(painter, tip, font());
        return;
    }
    painter.drawImage(m_model.position(), shown);
    painter.setClipping(false);
    paintFrame(painter);
}

void OVBackGroundStyle::paintFrame(QPainter &painter)
{
    const QSizeF target = m_model.target();
    const QRect frame = m_model.frameRect();
    // Must stay the same rectangle as the canvas in paintEvent, as clipping is off by now and this
    // path alone keeps the shade off the bars.
    const QRect canvas(QPoint(0, barHeight), QPoint(width() - 1, height() - barHeight - 1));
    // Two rows have three gaps and five columns have six, so taking off 30 and 60 leaves at least
    // 10 per gap. For a 475x180 target the side is the smaller of 75 and 83, so 75; gapX is 100 /
    // 6, cut to 16, and gapY is 30 / 3 = 10.
    const int side = int(qMin((target.height() - 30) * 0.5, (target.width() - 60) / 5));
    const int gapX = int((target.width() - 5 * side) / 6);
    const int gapY = int((target.height() - 2 * side) / 3);
    QPainterPath keys;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            keys.addRoundedRect(QRectF(frame.x() + gapX + column * (gapX + side), frame.y() + gapY + row * (gapY + side),
                                       side, side),
                                10, 10);
    QPainterPath frameArea;
    frameArea.addRect(frame);
    QPainterPath whole;
    whole.addRect(canvas);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    // Without the grid, the canvas outside the frame is darkened. With it, all but the keys is
    // darkened, and the space between the keys inside the frame gets a second coat below.
    painter.drawPath(whole.subtracted(m_keyGridShown ? keys : frameArea));
    if (m_keyGridShown) {
        painter.setBrush(QColor(0x12, 0x12, 0x12, 150));
        painter.drawPath(frameArea.subtracted(keys));
        // The brush is removed so that the outlines do not fill the keys and hide the picture.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x6b, 0x6b, 0x6b), 3));
        painter.drawPath(keys);
        painter.setPen(QPen(QColor(0x6b, 0x6b, 0x6b), 4));
        painter.drawRect(frame);
    }
    PictureEditorEvents::paintSnappedEdges(painter, m_model, frame);
}
