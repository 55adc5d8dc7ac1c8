#pragma once

#include "inputbackend.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

struct _XDisplay;

// Simulated input through the X test extension. A keysym missing from the keymap is put on a spare
// key code for as long as the back end lives; the original mapping comes back when it is destroyed.
class XTestInputBackend : public InputBackend
{
public:
    // An empty name means $DISPLAY. The display is opened on first use and again after a failure.
    explicit XTestInputBackend(const QByteArray &displayName = {});
    ~XTestInputBackend() override;

    bool key(quint32 keysym, bool press) override;
    bool typeKeysym(quint32 keysym) override;
    bool moveTo(const QPoint &position) override;
    bool button(int button, bool press) override;
    bool prepare() override;

private:
    struct KeyPlace
    {
        unsigned int keycode = 0;
        bool shifted = false;
    };

    bool open();
    KeyPlace place(quint32 keysym);
    unsigned int borrowSpareKeycode(quint32 keysym);
    void sendKey(unsigned int keycode, bool press);

    QMutex m_mutex;
    QByteArray m_displayName;
    _XDisplay *m_display = nullptr;
    struct Borrowed
    {
        quint32 keysym;
        unsigned int keycode;
    };
    QList<Borrowed> m_borrowed;  // oldest first
};
