#pragma once

#include <QList>
#include <QPointer>

#include <functional>

class OVActionCanvasLabel;
class OVDevice;
class OVDeviceDisplayWidget;
class QEvent;
class QObject;
class QSize;
class QString;
class QWidget;

// The view's keys: makes, wires and lists them, and moves them all at once (device, serial number, animations, selection, controllers).
class ViewKeys
{
public:
    explicit ViewKeys(OVDeviceDisplayWidget &view);

    // One key at a location, of fixed size and kind, filtered by the view, in the key list.
    OVActionCanvasLabel *create(QWidget *parent, int location, const QSize &size, const QString &kind,
                                const QPointer<OVDevice> &device);
    // Connects a key's folder and page signals to the view (each once).
    void connectPageSignals(OVActionCanvasLabel *key);
    // Keys a hosted view made for itself join the key list.
    void append(OVActionCanvasLabel *key);
    // The view's own keys, then those of its strip and scene views while they live.
    QList<OVActionCanvasLabel *> all() const;
    QList<OVActionCanvasLabel *> &own();
    // The picture's keys take the view's serial number and their page signals.
    void wirePictureKeys(const QString &serialNumber);

    // Whether the key is among the first ten of the key list that show an animated image.
    bool isAmongFirstAnimated(const OVActionCanvasLabel *key) const;
    int animatedCount() const;

    // The keys (and the hidden transfer key) send to the device.
    void setDevice(const QPointer<OVDevice> &device);
    // The keys, the strip and the scene name the serial number in their plugin events.
    void setSerialNumber(const QString &serialNumber);

    // Recomposes every key's picture (nothing is sent).
    void recompose();
    // Forgets a press every key may still hold (nothing is redrawn).
    void forgetPresses();
    // Every key takes back its own controller kind, and an action trigger no running item.
    void restoreControllers();

    // The animated icons and the carousels of the view's own keys start or stop.
    void startAnimations(bool start);
    void startCarousels(bool start);
    // On the keyboard family: the keys' panel (play) or its hint shows, and every key's animation follows.
    void playImages(bool play);

    // Whether the main window holds its multi-select (Control) key; without a lookup nothing is held.
    static void setMultiSelectHeld(std::function<bool()> held);
    // Selected keys return to their released look (unless multi-select is held).
    void resetSelection();
    // The view's own selected keys return to their released look.
    void clearOwnSelection();
    // A press on the view's background, or a left press or a drop on one of its keys, ends the selection.
    void filterSelectionEvent(QObject *watched, QEvent *event);

private:
    OVDeviceDisplayWidget &m_view;
    QList<OVActionCanvasLabel *> m_keys;
};
