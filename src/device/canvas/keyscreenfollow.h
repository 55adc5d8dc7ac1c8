#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class OVActionCanvasLabel;

// The screen half of a plugin's redraw, a moment after its device half: the GUI thread goes back to
// its loop as soon as the picture is written, so the device's end and the next input are served
// before the repaint. A key asked for again within the moment is refreshed once.
class KeyScreenFollow : public QObject
{
    Q_OBJECT
public:
    static constexpr int delayMs = 4;

    explicit KeyScreenFollow(QObject *parent = nullptr);

    // Refreshes the key's canvas copy and the inspector's picture of it after the moment.
    void request(OVActionCanvasLabel *key);

private:
    void refresh();

    QList<QPointer<OVActionCanvasLabel>> m_keys;
    QTimer m_timer;
};
