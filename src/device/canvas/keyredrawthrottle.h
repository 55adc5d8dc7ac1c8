#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class OVActionCanvasLabel;

// Paces the redraws plugin commands ask of a key: a key not redrawn within the interval is
// redrawn at once; otherwise only the latest redraw asked for runs when the interval ends. A flood
// of titles or pictures thus costs one redraw per key and interval.
class KeyRedrawThrottle : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 20;

    explicit KeyRedrawThrottle(QObject *parent = nullptr);

    void request(OVActionCanvasLabel *key, std::function<void()> redraw);

private:
    struct Entry
    {
        QPointer<OVActionCanvasLabel> key;
        QElapsedTimer last;
        std::function<void()> pending;
    };

    void onTimer();

    QHash<const OVActionCanvasLabel *, Entry> m_keys;
    QTimer m_timer;
};
