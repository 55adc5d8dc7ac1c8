/*
 * Keeps one amount per download key and paints their combined percent as a ring. A new amount or a
 * removed key goes through itemsChanged(), which recomputes the percent, sets the visibility and
 * asks for a repaint. Being visible takes both an item and a parent, so changeEvent() decides it
 * again when the parent changes.
 */
#include "ovdownloadbutton.h"

#include "panelpictures.h"

#include <QEvent>
#include <QPainter>

QPointer<OVDownloadButton> OVDownloadButton::interfaceDownloadButton;

OVDownloadButton::OVDownloadButton(QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("OVDownloadButton"));
    interfaceDownloadButton = this;
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setSize(28, 28);
    hide();
}

OVDownloadButton *OVDownloadButton::sharedButton()
{
    // The constructor stores the new button in interfaceDownloadButton, so the result of new is
    // not needed here.
    if (!interfaceDownloadButton)
        new OVDownloadButton;
    return interfaceDownloadButton;
}

void OVDownloadButton::setSize(int width, int height)
{
    setFixedSize(width, height);
    const qreal side = std::min(width, height);
    // At 28 by 28 the inset is 4, which leaves a ring of 20 by 20 at (4, 4).
    const qreal inset = side / 7.0;
    m_ring = QRectF((width - side) / 2 + inset, (height - side) / 2 + inset, side - 2 * inset, side - 2 * inset);
    setStyleSheet(QStringLiteral("QPushButton { border-radius: %1px; }").arg(int(side / 5.6)));
    update();
}

int OVDownloadButton::progress() const
{
    return m_progress;
}

int OVDownloadButton::downloadCount() const
{
    return int(m_items.size());
}

void OVDownloadButton::updateDownloadProgress(const QString &key, int received, int total)
{
    m_items.insert(key, {received, total});
    itemsChanged();
}

void OVDownloadButton::removeDownloadItem(const QString &key)
{
    if (m_items.remove(key))
        itemsChanged();
}

void OVDownloadButton::itemsChanged()
{
    m_progress = DownloadProgress::overallPercent(m_items.values());
    // Without a toolbar to sit in it would be a window of its own.
    setVisible(!m_items.isEmpty() && parentWidget());
    update();
}

void OVDownloadButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        setVisible(!m_items.isEmpty() && parentWidget());
}

void OVDownloadButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = std::max<qreal>(2, m_ring.width() / 9);
    // A pen paints half its width on either side of the outline; moving in by that half keeps the
    // stroke inside m_ring.
    const QRectF ring = m_ring.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    painter.setPen(QPen(QColor(90, 90, 90), pen));
    painter.drawEllipse(ring);
    if (m_progress > 0) {
        painter.setPen(QPen(QColor(0, 120, 255), pen, Qt::SolidLine, Qt::FlatCap));
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. The arc
        // thus starts at the top and the negative span runs clockwise: 25 percent gives -1440, a
        // quarter turn.
        painter.drawArc(ring, 90 * 16, -m_progress * 360 * 16 / 100);
    }
    const qreal arrow = ring.width() * 0.62;
    PanelPictures::paintDownloadArrow(painter, QRectF(ring.center() - QPointF(arrow / 2, arrow / 2), QSizeF(arrow, arrow)),
                                      QColor(255, 255, 255));
}
