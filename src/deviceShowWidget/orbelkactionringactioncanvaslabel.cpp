/*
 * Styles a key's label and animates its rectangle between a normal and an enlarged size. move()
 * stores the normal position from which both animations and DefaultGeometry() work, so a key has
 * to be placed through it first. ChangeAnimation() frees the size and starts one of the two
 * animations after stopping both, so that they never drive the geometry together. paintEvent()
 * then decides from the height and the animation state whether the shadow shows.
 */
#include "orbelkactionringactioncanvaslabel.h"

#include "imagedecorations.h"

#include <QGraphicsDropShadowEffect>
#include <QPropertyAnimation>

namespace {
constexpr int enlargedHeight = 54; // 1.2 times the 45 pixels of a ring slot
constexpr int largest = 16777215;  // QWIDGETSIZE_MAX

const char *ringSheet = "QLabel {    border-width: %1px;   border-style: solid;   border-color: rgb(%2, %3, %4);   "
                        "border-radius: %5px;   background-color: rgba(35, 35, 35, %6);}";
const char *dialpodSheet = "QLabel {    border-width: 2px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                           "border-radius: %4px;   background-color: rgb(35, 35, 35);}";
}

OrbelkActionRingActionCanvasLabel::OrbelkActionRingActionCanvasLabel(OVDevice *device, QWidget *parent)
    : OVActionCanvasLabel(device, parent)
    , m_returnAnimation(new QPropertyAnimation(this, "geometry", this))
    , m_enlargeAnimation(new QPropertyAnimation(this, "geometry", this))
    , m_shadow(new QGraphicsDropShadowEffect(this))
{
    m_returnAnimation->setDuration(returnMs);
    m_enlargeAnimation->setDuration(enlargeMs);
    // The key starts at 40 x 40; the normal 45 x 45 applies once DefaultGeometry() or the return
    // animation sets it.
    setFixedSize(40, 40);
    setScaledContents(true);
    m_shadow->setBlurRadius(1.0);
    m_shadow->setColor(QColor(30, 30, 30, 180));
    m_shadow->setOffset(2.0, 2.0);
    setGraphicsEffect(m_shadow);
    m_shadow->setEnabled(false);
}

// A ring key in ring mode gets no border, so the clicked colour does not show there. Outside ring
// mode the radius follows the current width: at 40 pixels a ring key gets 20, a full circle, and a
// dial-pod key gets 10.
void OrbelkActionRingActionCanvasLabel::changeStyles(bool clicked)
{
    const QColor border = clicked ? QColor(0, 120, 255) : QColor(0, 0, 0);
    const int w = width();
    if (m_ringKey) {
        setStyleSheet(QString::fromLatin1(ringSheet)
                          .arg(m_ringMode ? 0 : 2)
                          .arg(border.red())
                          .arg(border.green())
                          .arg(border.blue())
                          .arg(m_ringMode ? 22 : w / 2)
                          .arg(m_ringMode ? 100 : 255));
    } else {
        setStyleSheet(
            QString::fromLatin1(dialpodSheet).arg(border.red()).arg(border.green()).arg(border.blue()).arg(w / 4));
    }
}

void OrbelkActionRingActionCanvasLabel::updateThisPixmap()
{
    const QImage picture = currentImage(false);
    if (picture.isNull()) {
        clear();
    } else {
        QPixmap shown = QPixmap::fromImage(picture);
        // A ring picture 100 pixels wide gets a radius of 48, a dial-pod picture of that width 25.
        const int radius = m_ringKey ? shown.width() / 2 - 2 : shown.width() / 4;
        ImageDecorations::addRoundedCorners(shown, radius, radius);
        setPixmap(shown);
    }
    // Emitted after clear() too, so receivers also hear of a key that has lost its picture.
    emit sigUpdatePropertyInspectorPixmap(this, pixmap());
}

void OrbelkActionRingActionCanvasLabel::ChangeAnimation(bool clicked, bool)
{
    // setFixedSize() in the constructor pins both limits, and the animated geometry would be
    // clamped to them.
    setMinimumSize(0, 0);
    setMaximumSize(largest, largest);
    if (clicked) {
        clickedAnimation();
        return;
    }
    m_shadow->setEnabled(false);
    m_enlargeAnimation->stop();
    m_returnAnimation->stop();
    // Starting from the current rectangle lets an interrupted enlargement turn back without a
    // jump.
    m_returnAnimation->setStartValue(geometry());
    m_returnAnimation->setEndValue(QRect(m_normalPosition, m_normalSize));
    m_returnAnimation->start();
}

// With the normal position at (100, 100) the centre is (122, 122), as 45 / 2 gives 22. The target
// is 54 x 54 at (95, 95), so the key grows by 5 pixels to the left and top and by 4 to the right
// and bottom.
void OrbelkActionRingActionCanvasLabel::clickedAnimation()
{
    const QPoint centre(m_normalPosition.x() + m_normalSize.width() / 2, m_normalPosition.y() + m_normalSize.height() / 2);
    const double width = m_normalSize.width() * 1.2;
    const double height = m_normalSize.height() * 1.2;
    const QRect target(int(centre.x() - width / 2), int(centre.y() - height / 2), int(width), int(height));
    m_returnAnimation->stop();
    m_enlargeAnimation->stop();
    m_enlargeAnimation->setStartValue(geometry());
    m_enlargeAnimation->setEndValue(target);
    m_enlargeAnimation->start();
}

void OrbelkActionRingActionCanvasLabel::setIsActionRingMode(bool on) { m_ringMode = on; }
bool OrbelkActionRingActionCanvasLabel::isActionRingMode() const { return m_ringMode; }
void OrbelkActionRingActionCanvasLabel::setRingKey(bool ring) { m_ringKey = ring; }
bool OrbelkActionRingActionCanvasLabel::isRingKey() const { return m_ringKey; }
QPoint OrbelkActionRingActionCanvasLabel::normalPosition() const { return m_normalPosition; }
QSize OrbelkActionRingActionCanvasLabel::normalSize() const { return m_normalSize; }
bool OrbelkActionRingActionCanvasLabel::isEnlarging() const
{
    return m_enlargeAnimation->state() == QAbstractAnimation::Running;
}
bool OrbelkActionRingActionCanvasLabel::isShadowShown() const { return m_shadow->isEnabled(); }

// QWidget::move() is not virtual, so a call through a base pointer moves the key without storing
// the position. The animations set the geometry and leave the stored position alone.
void OrbelkActionRingActionCanvasLabel::move(int x, int y)
{
    m_normalPosition = QPoint(x, y);
    QWidget::move(x, y);
}

// A running animation would overwrite this rectangle at its next step, so stopAnimations() has to
// come first.
void OrbelkActionRingActionCanvasLabel::DefaultGeometry()
{
    setMinimumSize(0, 0);
    setMaximumSize(largest, largest);
    setGeometry(QRect(m_normalPosition, m_normalSize));
}

void OrbelkActionRingActionCanvasLabel::stopAnimations()
{
    m_enlargeAnimation->stop();
    m_returnAnimation->stop();
}

void OrbelkActionRingActionCanvasLabel::paintEvent(QPaintEvent *event)
{
    // Only an enlarged key, once it stands still, casts its shadow.
    m_shadow->setEnabled(!isEnlarging() && height() == enlargedHeight);
    OVActionCanvasLabel::paintEvent(event);
}
