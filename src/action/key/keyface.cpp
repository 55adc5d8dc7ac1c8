/*
 * Paints a key's face and chooses its style sheet. paint() either draws a finished face from
 * cached pixmaps, or lays down the background and the key's slice of a shared picture and leaves
 * the rest to the label. changeStyles() sets the border widths and corner radii that paint() uses
 * to decide on a slice and clip it, while refreshCanvasPixmap() gives the label the rounded
 * picture that paintFace() puts over the frame. The cached layers are found by the values in
 * look(), so whatever alters the drawing must show up there or clear them.
 */
#include "keyface.h"

#include "canvascornerradius.h"
#include "devicedatasheet.h"
#include "devicepicturefamily.h"
#include "keymodelgroups.h"
#include "ovactioncanvaslabel.h"
#include "roundedcornermask.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

namespace {
constexpr int stripFamily = 8;
const QString keypad = QStringLiteral("Keypad");
const QString knob = QStringLiteral("Knob");

void prepare(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// The clip of the strip's end slots: rounded outer corners only.
QPainterPath stripEndClip(int location, int b, int r, int w, int h)
{
    // b is the inset, r the radius, and w and h the size inside the inset. Location 1 rounds the
    // left corners, any other the right ones. Qt counts angles anticlockwise from three o'clock:
    // with b = 0 and r = 10 the first arc runs from (10, 0) at 90 degrees to (0, 10) at 180.
    QPainterPath path;
    if (location == 1) {
        path.moveTo(b + r, b);
        path.arcTo(QRectF(b, b, 2 * r, 2 * r), 90, 90);
        path.lineTo(b, h + b - r);
        path.arcTo(QRectF(b, h + b - 2 * r, 2 * r, 2 * r), 180, 90);
        path.lineTo(w + b, h + b);
        path.lineTo(w + b, b);
        path.lineTo(b + r, b);
    } else {
        path.moveTo(b, b);
        path.lineTo(w + b - r, b);
        path.arcTo(QRectF(w + b - 2 * r, b, 2 * r, 2 * r), 90, -90);
        path.lineTo(w + b, h + b - r);
        path.arcTo(QRectF(w + b - 2 * r, h + b - 2 * r, 2 * r, 2 * r), 0, -90);
        path.lineTo(b, h + b);
        path.lineTo(b, b);
    }
    return path;
}

QString framed(const char *widthAndTail, const QString &r, const QString &g, const QString &b, int radius)
{
    // The first arg() fills %1 to %3 in one pass and the second fills the remaining %4, so a
    // template passed here must hold all four.
    return QString::fromLatin1(widthAndTail).arg(r, g, b).arg(radius);
}

const char *templateA = "QLabel {    border-width: 2px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);}";
const char *templateB = "QLabel {    border-width: 3px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);}";
// The later "background: transparent" overrides the background colour given before it, leaving
// just the border visible.
const char *templateC = "QLabel {    border-width: 3px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);background: transparent;}";
const char *templateD = "QLabel {    border-width: 1px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);background-image: "
                        "url(:/images/Teskar/TeskarBtn.png) ;}";
const char *templateE = "QLabel {    border-width: 1px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);}";

QString templateF(bool selected, int radius)
{
    // There is no border to colour, so selection shows as a black ground instead of a dark grey
    // one.
    return QStringLiteral("QLabel { border: none; background-color: rgb(%1); border-radius: %2px; }")
        .arg(selected ? QStringLiteral("0, 0, 0") : QStringLiteral("20, 20, 20"))
        .arg(radius);
}

QString templateG(bool selected, int radius)
{
    return QStringLiteral("QLabel { border: none; background-color: rgb(%1);border-radius: %2px; }")
        .arg(selected ? QStringLiteral("0, 0, 0") : QStringLiteral("20, 20, 20"))
        .arg(radius);
}

QString templateH(bool selected)
{
    return selected ? QStringLiteral("QLabel { border: none; background-color: rgb(0, 0, 0); }")
                    : QStringLiteral("QLabel { border: none; background-color: rgb(20, 20, 20); }");
}
}

KeyFace::KeyFace(OVActionCanvasLabel &key, std::function<void(QPainter &)> drawFrame)
    : m_key(key), m_drawFrame(std::move(drawFrame))
{
}

// The key's slice of a picture shared by several keys, painted under the label's own face.

bool KeyFace::paint()
{
    // A border, radius or gap of zero rules out a keypad slice, so changeStyles() and setGridGap()
    // must have supplied values first.
    const bool keypadPicture = !m_keypadBackgroundPixmap.isNull() && m_keypadBorderWidth > 0
                               && m_keypadCornerRadius > 0 && m_keypadSpacing > 0;
    // Zero is allowed here, because changeStyles() gives the strip's knobs a border width of 0.
    const bool knobPicture = !m_knobBackgroundPixmap.isNull() && m_knobBorderWidth >= 0 && m_knobCornerRadius >= 0
                             && m_knobSpacing >= 0;
    // The model is looked up only for a key that holds a shared picture.
    const QString model = keypadPicture || knobPicture ? m_key.getCurrentDeviceUUID() : QString();
    const int location = m_key.getLocation();
    const int family = keypadPicture || knobPicture ? DeviceDatasheet::getOriginType(model) : 0;
    const bool keypadSlice = keypadPicture && (family == stripFamily || DevicePictureFamily::isTeskar(model));
    // The strip has four slots, at locations 1 to 4; a knob elsewhere gets no slice.
    const bool knobSlice = knobPicture && family == stripFamily && location >= 1 && location <= 4;
    // The common faces, a picture in the frame or the frame alone, come from the frame's layer; the
    // rest as the label paints it.
    if (!keypadSlice && !knobSlice && (!m_key.pixmap().isNull() || !m_key.movie()) && m_key.text().isEmpty()
        && m_key.margin() == 0 && !m_key.autoFillBackground()) {
        // A key that plays a movie, shows text, has a margin or fills its own background does not
        // get here and is left to the label.
        paintFace();
        return true;
    }
    if (m_key.testAttribute(Qt::WA_StyledBackground)) {
        // The styled background Qt leaves to the key (it draws no background of its own), drawn once
        // for its size and look: a key over a moving background is painted again for every frame.
        QPainter painter(&m_key);
        painter.drawPixmap(0, 0, m_groundLayer.of(m_key.size(), m_key.devicePixelRatio(), look(),
                                                  [this](QPainter &layer) { paintStyledBackground(layer); }));
    }
    const int w = m_key.width();
    const int h = m_key.height();
    if (keypadSlice) {
        const int b = int(m_keypadBorderWidth);
        const int g = m_keypadSpacing;
        const QRectF face(b, b, w - 2 * b, h - 2 * b);
        if (family == stripFamily) {
            // A default QRect is invalid, so a location outside both rows paints no slice.
            QRect source;
            // Locations 11 to 15 are the top row of the shared picture and 6 to 10 the row below.
            // With w = 100 and a gap of 10, location 13 starts at x = 220, y = 0, and location 7
            // at x = 110, y = h + 10.
            if (location >= 11 && location <= 15)
                source = QRect((location - 11) * (w + g), 0, w, h);
            else if (location >= 6 && location <= 10)
                source = QRect((location - 6) * (w + g), h + g, w, h);
            if (source.isValid()) {
                QPainter painter(&m_key);
                prepare(painter);
                QPainterPath clip;
                // The radius is reduced by the 3 pixel border so the clip follows the inside of
                // the frame: a key 100 wide has a radius of 25 and is clipped with 22.
                clip.addRoundedRect(face, m_keypadCornerRadius - 3, m_keypadCornerRadius - 3);
                painter.setClipPath(clip);
                painter.drawPixmap(QPoint(0, 0), m_keypadBackgroundPixmap.copy(source));
            }
        } else if (DevicePictureFamily::isTeskar(model)) {
            QPainter painter(&m_key);
            prepare(painter);
            QPainterPath clip;
            clip.addRoundedRect(face, 6, 6);
            painter.setClipPath(clip);
            // There are eight keys to a row and the rows count from the bottom, so locations 1 to
            // 8 take the fourth row of the picture. With w = h = 60 and a gap of 10, location 10
            // is column 1, row 2, and starts at x = 74, y = 167.
            const QRect source(((location - 1) % 8) * (w + g) + 4, (3 - (location - 1) / 8) * (h + g) + 27, w, h);
            painter.drawPixmap(QPoint(0, 0), m_keypadBackgroundPixmap.copy(source).scaled(w, h, Qt::IgnoreAspectRatio,
                                                                                           Qt::FastTransformation));
        }
    }
    if (knobSlice) {
        const int b = int(m_knobBorderWidth);
        const int r = int(m_knobCornerRadius);
        QPainter painter(&m_key);
        prepare(painter);
        // Just the two end slots are clipped; the middle ones keep square corners so the picture
        // runs on between them.
        if (location == 1 || location == 4)
            painter.setClipPath(stripEndClip(location, b, r, w - 2 * b, h - 2 * b));
        // With w = 200 and a gap of 10, location 3 starts at x = 420; the gap's pixels are
        // skipped, so the picture lines up across the keys.
        painter.drawPixmap(QPoint(0, 0), m_knobBackgroundPixmap.copy((location - 1) * (w + m_knobSpacing), 0, w, h));
    }
    return false;
}

void KeyFace::paintStyledBackground(QPainter &painter)
{
    // The ground goes down first so that the style's background is painted over it.
    if (m_ground)
        m_ground(painter);
    // paint() has tested this attribute before it calls, but paintFace() has not, so the test is
    // repeated here.
    if (!m_key.testAttribute(Qt::WA_StyledBackground))
        return;
    QStyleOption option;
    option.initFrom(&m_key);
    m_key.style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, &m_key);
}

KeyFrameLayer::Look KeyFace::look() const
{
    // These values identify a cached layer. A ground is a function and cannot be compared, so its
    // running count stands for it. Anything new that the frame's drawing depends on belongs in
    // this list, or an outdated layer would be shown.
    return {m_key.styleSheet(), styleState(), m_key.frameStyle(), m_key.lineWidth(), m_ground ? m_groundCount : 0};
}

int KeyFace::styleState() const
{
    // The state bits QStyleOption::initFrom gives the style, without the palette and font it copies too.
    const QWidget *window = m_key.window();
    // Hover, focus and window activation change this value, so a style rule that depends on them
    // gets its own layer.
    int state = QStyle::State_None;
    if (m_key.isEnabled())
        state |= QStyle::State_Enabled;
    if (m_key.hasFocus())
        state |= QStyle::State_HasFocus;
    if (window->testAttribute(Qt::WA_KeyboardFocusChange))
        state |= QStyle::State_KeyboardFocusChange;
    if (m_key.underMouse())
        state |= QStyle::State_MouseOver;
    if (window->isActiveWindow())
        state |= QStyle::State_Active;
    if (m_key.isWindow())
        state |= QStyle::State_Window;
    return state;
}

void KeyFace::paintFace()
{
    const qreal ratio = m_key.devicePixelRatio();
    // The background must be painted before the frame, as both go into the same layer.
    const QPixmap &frame = m_frameLayer.of(m_key.size(), ratio, look(), [this](QPainter &layer) {
        paintStyledBackground(layer);
        m_drawFrame(layer);
    });
    // The frame with the picture over it, kept as one pixmap while neither changes: a repaint draws
    // that one pixmap.
    const QPixmap picture = m_key.pixmap();
    // The cache keys change with the content of the frame and the picture, so a new frame or
    // picture cannot match an old face. Contents rectangle, alignment and enabled state are
    // included because wholeFace() places and shades the picture by them.
    const WholeFace made{frame.cacheKey(), picture.cacheKey(), m_key.contentsRect(), m_key.alignment(),
                         m_key.isEnabled()};
    const QPixmap *whole = m_wholeFaces.find(made);
    if (!whole)
        whole = &m_wholeFaces.keep(made, wholeFace(frame, picture, made.contents));
    QPainter painter(&m_key);
    painter.drawPixmap(0, 0, *whole);
}

QPixmap KeyFace::wholeFace(const QPixmap &frame, const QPixmap &picture, const QRect &contents) const
{
    // Over a ground of its own the key covers every pixel: the pixmap is made opaque, so that a
    // repaint copies it rather than blending it.
    const qreal ratio = frame.devicePixelRatio();
    QImage whole = frame.toImage().convertToFormat(m_ground ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter below works in logical coordinates, the same as the contents
    // rectangle.
    whole.setDevicePixelRatio(ratio);
    if (picture.isNull())
        return QPixmap::fromImage(std::move(whole));
    // The picture as the label draws its scaled contents: smoothly scaled to the contents.
    const QSize scaledSize = contents.size() * ratio;
    // The comparison is in device pixels: contents of 70 by 70 at a ratio of 1.5 need 105 by 105,
    // and a picture of that size is used without scaling.
    QPixmap shown = picture.size() == scaledSize
                        ? picture
                        : QPixmap::fromImage(picture.toImage().scaled(scaledSize, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation));
    // Without this the 105 pixel picture of that example would be drawn 105 units wide instead of
    // 70.
    shown.setDevicePixelRatio(ratio);
    if (!m_key.isEnabled()) {
        QStyleOption option;
        option.initFrom(&m_key);
        // A disabled key gets its picture in the style's disabled look.
        shown = m_key.style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    }
    {
        // The block ends the painter before the image is moved into the pixmap; an image must not
        // be given away while it is being painted on.
        QPainter painter(&whole);
        // Swaps left and right alignment for right-to-left layouts.
        const Qt::Alignment alignment = QStyle::visualAlignment(QGuiApplication::layoutDirection(), m_key.alignment());
        m_key.style()->drawItemPixmap(&painter, contents, alignment, shown);
    }
    return QPixmap::fromImage(std::move(whole));
}

void KeyFace::setGround(std::function<void(QPainter &)> ground)
{
    // Clearing a ground that was never set changes nothing, so the count and the cached layers
    // stay valid.
    if (!ground && !m_ground)
        return;
    m_ground = std::move(ground);
    ++m_groundCount;
    // Qt does not erase an opaque widget before painting it, so a ground has to fill the whole key
    // or old pixels would remain.
    m_key.setAttribute(Qt::WA_OpaquePaintEvent, bool(m_ground));
}

void KeyFace::changed(QEvent::Type type)
{
    if (type == QEvent::StyleChange || type == QEvent::PaletteChange || type == QEvent::FontChange) {
        // Palette and font are not part of look(), so without this a change of either would go on
        // showing the old layers. The whole faces need no clearing: they are found by the frame's
        // cache key, which is new once the frame is redrawn.
        m_frameLayer.clear();
        m_groundLayer.clear();
    }
}

void KeyFace::refreshCanvasPixmap()
{
    const QImage picture = m_key.currentImage(false);
    // Without a picture the label is emptied, and paintFace() then shows the frame alone.
    if (picture.isNull()) {
        m_key.clear();
        return;
    }
    // An unchanged picture, or the one before it, keeps its rounded copy.
    const int radius = CanvasCornerRadius::radius(m_key.getCurrentDeviceUUID(), m_key.getController(),
                                                  m_key.getLocation(), picture.size());
    // The radius is part of the key because the same picture can need another rounding after the
    // device, controller or location changes.
    const std::pair<qint64, int> made(picture.cacheKey(), radius);
    const QPixmap *rounded = m_canvasPixmaps.find(made);
    if (!rounded)
        rounded = &m_canvasPixmaps.keep(made, QPixmap::fromImage(RoundedCornerMask::apply(picture, radius)));
    // The label repaints for every pixmap it is given, the one it shows too.
    if (m_key.pixmap().cacheKey() != rounded->cacheKey())
        m_key.setPixmap(*rounded);
}

void KeyFace::refreshWhenShown()
{
    // Out of sight the canvas copy waits for the window to be shown again.
    const QWidget *top = m_key.window();
    // A hidden window counts as out of sight only if it was shown or hidden explicitly. One that
    // has not been shown yet gets its picture at once, so it is ready for the first showing.
    m_canvasStale = top->isMinimized() || (top->isHidden() && top->testAttribute(Qt::WA_WState_ExplicitShowHide));
    if (!m_canvasStale)
        refreshCanvasPixmap();
}

bool KeyFace::refreshMissed()
{
    if (!m_canvasStale)
        return false;
    // The flag is dropped before the refresh, so a missed update is made up for once; the return
    // value tells whether there was one.
    m_canvasStale = false;
    refreshCanvasPixmap();
    return true;
}

// The key's frame: a style sheet by controller kind, model group and place on the device, and the
// border width and corner radius the painting clips a shared picture to.

void KeyFace::changeStyles(bool selected)
{
    const QString r = selected ? QStringLiteral("0") : QStringLiteral("71");
    const QString g = selected ? QStringLiteral("120") : QStringLiteral("71");
    const QString b = selected ? QStringLiteral("255") : QStringLiteral("71");
    const QString model = m_key.getCurrentDeviceUUID();
    const QString controller = m_key.getController();
    const int location = m_key.getLocation();
    const int w = m_key.width();
    const int h = m_key.height();
    const bool gorvat = DevicePictureFamily::isGorvat(model);

    // The blocks run from general to special, and setStyleSheet() replaces the whole previous
    // sheet, so the last match wins. Moving a later block up would let the general sheet overwrite
    // it.
    if (controller == keypad && !m_hostedItem) {
        m_keypadBorderWidth = 3.0;
        // Integer division: a key 90 wide gets a radius of 22 here, and 11 with the w / 8 used for
        // Teskar.
        m_keypadCornerRadius = w / 4;
        if (KeyModelGroups::isFullScreen(model)) {
            m_key.setStyleSheet(framed(templateC, r, g, b, w / 4));
        } else if (DevicePictureFamily::isTeskar(model)) {
            m_key.setStyleSheet(framed(templateD, r, g, b, w / 8));
            // paint() reads these two values back, so they have to be kept in step with the sheet
            // set just above.
            m_keypadBorderWidth = 1.0;
            m_keypadCornerRadius = w / 8;
        } else {
            m_key.setStyleSheet(framed(templateB, r, g, b, w / 4));
        }
        if (gorvat)
            m_key.setStyleSheet(framed(templateB, r, g, b, w / 8));
        else if (KeyModelGroups::isSibrowPro(model))
            m_key.setStyleSheet(framed(templateE, r, g, b, w / 4));
    } else if (controller == QLatin1String("Information")) {
        m_key.setStyleSheet(templateH(selected));
    } else if (controller == knob || controller == QLatin1String("btn")) {
        m_key.setStyleSheet(templateF(selected, w / 2));
    } else if (controller == QLatin1String("SecondaryScreen")) {
        m_key.setStyleSheet(QStringLiteral("QLabel { border: none; background-color: transparent; }"));
    } else if (controller == keypad) {
        // Only a hosted item gets here, as the first branch takes the other keypad keys. Its
        // radius follows the height, and the stored border width and radius keep their earlier
        // values.
        m_key.setStyleSheet(framed(templateA, r, g, b, h / 8));
    }

    if (gorvat && controller == keypad) {
        // These two locations lose the border and rounding that the general keypad branch gave
        // them.
        if (location == 16 || location == 17)
            m_key.setStyleSheet(templateH(selected));
    } else {
        const int family = DeviceDatasheet::getOriginType(model);
        if ((family == 6 || family == 8) && controller == knob) {
            // Replaces the round w / 2 knob with a fixed radius of 10; the two values below let
            // paint() clip the strip's end slots to the same corners.
            m_key.setStyleSheet(templateF(selected, 10));
            m_knobBorderWidth = 0.0;
            m_knobCornerRadius = 10.0;
        }
    }
    // Half the width as radius makes a square key round.
    if (DevicePictureFamily::isThreeRowLuntra(model) && controller == keypad
        && (location == 10 || location == 11 || location == 12))
        m_key.setStyleSheet(templateG(selected, w / 2));
    if (DevicePictureFamily::isPlonda(model) && controller == keypad) {
        // These three sheets do not depend on the selected argument, so the keys look the same
        // whether selected or not.
        if (location == 16)
            m_key.setStyleSheet(QStringLiteral("border-radius: 38px;  border-image:  url(:/images/previousScene.jpg)"));
        else if (location == 17)
            m_key.setStyleSheet(
                QStringLiteral("border-radius: 38px;   border-image:  url( :/images/defaultScene.jpg)"));
        else if (location == 18)
            m_key.setStyleSheet(QStringLiteral("border-radius: 38px;  border-image: url(:/images/nextScene.jpg)"));
    }
}

// The selected look goes through the key's own changeStyles, which a kind of key may draw its way.
void KeyFace::changeToClickStyles()
{
    // The flag is set after the styling, so changeStyles() still sees the previous state while it
    // runs.
    m_key.changeStyles(true);
    m_onClickStyles = true;
}

void KeyFace::changeToReleaseStyles()
{
    m_key.changeStyles(false);
    m_onClickStyles = false;
}

bool KeyFace::isOnClickStyles() const { return m_onClickStyles; }

// Setting the flag does not restyle the key; it takes effect at the next changeStyles(). KeyDrop
// reads it as well, to refuse some actions on hosted items.
void KeyFace::setHostedItem(bool hosted) { m_hostedItem = hosted; }
bool KeyFace::isHostedItem() const { return m_hostedItem; }
qreal KeyFace::keypadBorderWidth() const { return m_keypadBorderWidth; }
qreal KeyFace::keypadCornerRadius() const { return m_keypadCornerRadius; }
qreal KeyFace::knobCornerRadius() const { return m_knobCornerRadius; }

// No repaint is requested here, unlike in the picture setters below, so a new gap shows with the
// next paint. A keypad slice needs a gap above zero, while the strip also accepts zero.
void KeyFace::setGridGap(int gap) { m_keypadSpacing = gap; }
void KeyFace::setStripGap(int gap) { m_knobSpacing = gap; }

void KeyFace::setKeypadBackgroundPixmap(const QPixmap &picture)
{
    // A null picture turns the slice off, and the key goes back to its usual face at the repaint
    // that update() schedules.
    m_keypadBackgroundPixmap = picture;
    m_key.update();
}

void KeyFace::setKnobBackgroundPixmap(const QPixmap &picture)
{
    m_knobBackgroundPixmap = picture;
    m_key.update();
}
