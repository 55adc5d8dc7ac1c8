#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class OVActionCanvasLabel;

// The screen half of a plugin's redraw, after its device half. A lone change is repainted as soon as
// the GUI thread is back in its loop, before it waits for more; changes within delayMs of a refresh
// share the next one, so the canvas copy is repainted at most every delayMs. A key asked for again
// before its refresh is refreshed once.
class KeyScreenFollow : public QObject
{
    Q_OBJECT
public:
    static constexpr int delayMs = 4;

    explicit KeyScreenFollow(QObject *parent = nullptr);

    // Refreshes the key's canvas copy and the inspector's picture of it.
    void request(OVActionCanvasLabel *key);

private:
    void refresh();

    QList<QPointer<OVActionCanvasLabel>> m_keys;
    QTimer m_timer;
    QDeadlineTimer m_due; // when the pending refresh may run
    QElapsedTimer m_sinceRefresh;
};
