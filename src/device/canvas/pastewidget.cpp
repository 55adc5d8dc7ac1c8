/*
 * Shows a small bobbing icon on chosen keys for a limited time. A 10 ms timer works out the icon
 * places afresh, so they follow keys that move, and the paint event draws from that list. The show
 * ends when the time is up or when a watched change counter has risen since the start.
 */
#include "pastewidget.h"

#include "changecounters.h"
#include "ovactioncanvaslabel.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
constexpr int tickMs = 10;
const std::array<QString, 3> watched{QStringLiteral("onUsbDeviceChanged"), QStringLiteral("onProfileChanged"),
                                     QStringLiteral("onPageChanged")};
}

PasteWidget::PasteWidget(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(99999, 99999);
    setMaximumSize(99999, 99999);
    // The overlay lies on top of the keys, so mouse events must pass through to them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

PasteWidget::~PasteWidget() = default;

void PasteWidget::ShowPixmapInActionLabel(const QList<OVActionCanvasLabel *> &keys, int duration)
{
    // Replacing the timer destroys the old one with its connection, so a call during a running
    // show starts over with the new keys and duration.
    overlayTimer = std::make_unique<QTimer>();
    overlayClock.start();
    markedKeys.clear();
    for (OVActionCanvasLabel *key : keys)
        markedKeys.append(key);
    durationMs = duration;
    for (size_t i = 0; i < watched.size(); ++i)
        countersAtStart[i] = ChangeCounters::value(watched[i]);
    connect(overlayTimer.get(), &QTimer::timeout, this, &PasteWidget::onTick);
    raise();
    show();
    overlayTimer->start(tickMs);
}

void PasteWidget::onTick()
{
    overlayRects.clear();
    bool changed = overlayClock.elapsed() > durationMs;
    for (size_t i = 0; i < watched.size(); ++i)
        changed = changed || ChangeCounters::value(watched[i]) > countersAtStart[i];
    if (changed) {
        stop();
        return;
    }
    QWidget *canvas = parentWidget();
    for (const QPointer<OVActionCanvasLabel> &key : std::as_const(markedKeys)) {
        // A skipped key stays in the list and is tried again at the next tick. The ancestor test
        // matters because mapTo requires the canvas to be a parent of the key.
        if (!key || key->getController() != QLatin1String("Keypad") || !canvas || !canvas->isAncestorOf(key))
            continue;
        const QPoint p = key->mapTo(canvas, QPoint(0, 0)) - pos();
        // With the overlay at (0, 0), a 100 by 100 key at (200, 50) gets its mark at (276, 126),
        // near its lower right corner.
        overlayRects.append(QRect(int(p.x() + key->width() / 1.3), int(p.y() + key->height() / 1.3), 16, 16));
    }
    update();
}

void PasteWidget::stop()
{
    // onTick calls this from the timer's own signal, so the timer is stopped but not deleted here.
    overlayTimer->stop();
    overlayRects.clear();
    markedKeys.clear();
    hide();
}

void PasteWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Nothing but the marks: the canvas shows through the rest.
    QPainter painter(this);
    static const QPixmap icon(QStringLiteral(":/images/information.png"));
    // The angle grows by 0.1 per paint, so one swing takes about 63 paints. A mark at y 100 moves
    // between 98 and 101 after truncation.
    for (const QRect &mark : std::as_const(overlayRects))
        painter.drawPixmap(QRect(mark.x(), int(mark.y() + 1.2 * std::sin(bobAngle)), 16, 16), icon);
    bobAngle += 0.1;
}
