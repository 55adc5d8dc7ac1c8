#pragma once

#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

// The door to the desktop's global key and mouse events, listen-only: X input on a desktop, a
// recorder in tests. Keys are codes of the hotkey table; repeats are told by tracking held keys.
class HookBackend : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<HookBackend>()>;

    explicit HookBackend(QObject *parent = nullptr);

    // A new back end: the test's factory when one is set, else X input; null without X input.
    static std::unique_ptr<HookBackend> create();
    static void setFactory(Factory factory);

    virtual void setKeyboardEnabled(bool enabled) = 0;
    virtual void setMouseEnabled(bool enabled) = 0;

signals:
    // A key went down (again, while held, for a repeat) or came up.
    void keyPressed(unsigned short code, bool repeat);
    void keyReleased(unsigned short code);
    // A pointer button went down (X button number: 1 left, 2 middle, 3 right, 8/9 side).
    void buttonPressed(unsigned int button);
    // The pointer's global position after it moved.
    void pointerMoved(int x, int y);

protected:
    // Reports a key of the hotkey table, telling repeats by the keys held.
    void reportKey(unsigned short code, bool down);
    // Forgets the keys held, as when key events stop coming.
    void forgetHeldKeys();

private:
    QSet<unsigned short> m_held;
};
