#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>

class OVActionCanvasLabel;
class QTimer;

// The marks over keys that just received an action: a bobbing information icon at the lower right
// of each, for a while or until the device set, the profile or the page changes. A transparent
// overlay of the canvas that lets the mouse through.
class PasteWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PasteWidget(QWidget *parent);
    ~PasteWidget() override;

    // (Re)starts the marks for these keys; the marks of an earlier start go.
    void ShowPixmapInActionLabel(const QList<OVActionCanvasLabel *> &keys, int durationMs);
    // The icon rectangles of the last tick, in the overlay's coordinates.
    QList<QRect> markedRects() const { return overlayRects; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onTick();
    void stop();

    QList<QRect> overlayRects;
    std::unique_ptr<QTimer> overlayTimer;
    QElapsedTimer overlayClock;
    double bobAngle = 0;
    // Deleted keys drop out on their own; keys are looked at only after the counters.
    QList<QPointer<OVActionCanvasLabel>> markedKeys;
    int durationMs = 0;
    std::array<int, 3> countersAtStart{};
};
