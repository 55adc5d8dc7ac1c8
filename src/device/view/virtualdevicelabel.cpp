/*
 * Frames one key's button and passes on what happens to it: a click leaves as the key's location,
 * a drag on the frame as position differences, and hovering as an opacity request to the parent.
 * The setters keep size, colour and alpha here and hand them down to the button. As a filler it
 * hides the button and paints only the corner pieces that its arc mask selects.
 */
#include "virtualdevicelabel.h"

#include "virtualdevicebtn.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

VirtualDeviceLabel::VirtualDeviceLabel(QWidget *parent)
    : QWidget(parent)
    , m_button(new VirtualDeviceBtn(this))
{
    setFixedSize(m_size + 2 * m_band, m_size + 2 * m_band);
    setAttribute(Qt::WA_StyledBackground);
    m_button->setFixedSize(m_size, m_size);
    updateButtonColor();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(m_button);
    row->addStretch();
    // The location is read when the click happens, so setLocation may be called at any time after
    // construction.
    connect(m_button, &VirtualDeviceBtn::clicked, this, [this] { emit sigClicking(m_location); });
}

bool VirtualDeviceLabel::changedLabelSize(int size)
{
    if (size > 100 || size < 0)
        return false;
    m_size = size;
    // The band is the frame on each side of the button: size 80 gives a band of 20, a border of 3
    // and a whole key of 120.
    m_band = size / 4;
    m_button->setFixedSize(size, size);
    m_button->setBorderWidth(size / 25);
    setFixedSize(size + 2 * m_band, size + 2 * m_band);
    return true;
}

bool VirtualDeviceLabel::setLabelTransparency(int percent)
{
    if (percent > 100 || percent < 0)
        return false;
    m_backgroundColor.setAlphaF(float(percent / 100.0));
    updateButtonColor();
    update();
    return true;
}

bool VirtualDeviceLabel::setBackgroundColor(QColor color)
{
    if (!color.isValid())
        return false;
    // The opacity is set separately through setLabelTransparency, so the new colour takes over the
    // current alpha instead of bringing its own.
    color.setAlphaF(m_backgroundColor.alphaF());
    m_backgroundColor = color;
    updateButtonColor();
    update();
    return true;
}

bool VirtualDeviceLabel::setBorderColor(const QColor &color)
{
    if (!color.isValid() || !m_button)
        return false;
    m_borderColor = color;
    m_button->setBorderColor(color);
    update();
    return true;
}

void VirtualDeviceLabel::updateButtonColor()
{
    m_button->setBackgroundColor(m_backgroundColor);
    m_button->update();
}

void VirtualDeviceLabel::setIsTransparency(bool filler)
{
    // A filler has no visible button and so emits no clicks, but it keeps the full key size and
    // can still be dragged. m_filler also selects the branch paintEvent takes.
    if (filler) {
        m_button->hide();
        setAttribute(Qt::WA_TranslucentBackground);
        setStyleSheet(QStringLiteral("background: transparent;"));
    } else {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_StyledBackground);
        m_button->show();
        setMouseTracking(true);
    }
    m_filler = filler;
    setFixedSize(m_size + 2 * m_band, m_size + 2 * m_band);
    show();
}

void VirtualDeviceLabel::PixmapChanged(bool pressed)
{
    const int side = pressed ? int(m_size * 0.7) : m_size;
    m_button->setFixedSize(side, side);
    update();
}

bool VirtualDeviceLabel::setThisIsMove(bool movable)
{
    m_movable = movable;
    return true;
}

void VirtualDeviceLabel::onPixmapChanged(const QImage &picture, int)
{
    // The location argument is ignored: whatever picture arrives is shown, so the connecting side
    // decides whose pictures come here.
    m_button->setPixmap(QPixmap::fromImage(picture));
}

void VirtualDeviceLabel::mousePressEvent(QMouseEvent *event)
{
    if (m_movable) {
        m_dragging = true;
        // Global coordinates are needed because the label moves along with its window during a
        // drag, which would distort positions local to it.
        m_lastGlobal = event->globalPosition().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void VirtualDeviceLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && m_movable) {
        const QPoint now = event->globalPosition().toPoint();
        emit sigWidgetMove(now - m_lastGlobal);
        // Each signal carries only the step since the previous one, so the steps add up to the
        // whole drag.
        m_lastGlobal = now;
    }
    QWidget::mouseMoveEvent(event);
}

void VirtualDeviceLabel::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void VirtualDeviceLabel::setDeckTransparency(int percent)
{
    // Called by name, so the label needs no knowledge of its parent's class; the parent must offer
    // an invokable setLabelTransparency that takes an int.
    if (parentWidget())
        QMetaObject::invokeMethod(parentWidget(), "setLabelTransparency", Q_ARG(int, percent));
}

void VirtualDeviceLabel::enterEvent(QEnterEvent *event)
{
    setDeckTransparency(101);
    QWidget::enterEvent(event);
}

void VirtualDeviceLabel::leaveEvent(QEvent *event)
{
    setDeckTransparency(-1);
    QWidget::leaveEvent(event);
}

void VirtualDeviceLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int w = width();
    const int h = height();
    if (!m_filler) {
        QPainterPath frame;
        frame.addRoundedRect(QRectF(0, 0, w, h), w / 9, w / 9);
        painter.fillPath(frame, m_backgroundColor);
        return;
    }
    // Fillets round off the inner corners where the frames of shown neighbours meet.
    const int e = m_band - 1;
    // With size 100 and band 25 the label is 150 wide, so e is 24, k is 42 and x and y are 126.
    // Negative widths and heights mirror the same arc into the other corners.
    const int k = int(1.75 * e);
    const int x = w - m_band + 1;
    const int y = h - m_band + 1;
    const struct
    {
        QPoint corner;
        QRectF arc;
    } fillets[] = {{{e, e}, QRectF(e, e, k, k)},
                   {{x, e}, QRectF(x, e, -k, k)},
                   {{x, y}, QRectF(x, y, -k, -k)},
                   {{e, y}, QRectF(e, y, k, -k)}};
    for (int byte = 0; byte < 4; ++byte) {
        // Only a full 0xFF byte selects a corner: the mask 0xFF00 has it in byte 1 and fills the
        // top-right one.
        if (((m_arcs >> (8 * byte)) & 0xFF) != 0xFF)
            continue;
        QPainterPath path;
        path.moveTo(fillets[byte].corner);
        // Runs from the middle of the rectangle's left side to the middle of its top. For the
        // first corner that is (24, 45) to (45, 24), and closing the path at (24, 24) leaves the
        // concave piece between corner and arc.
        path.arcTo(fillets[byte].arc, -180, -90);
        path.closeSubpath();
        painter.fillPath(path, m_backgroundColor);
    }
}
