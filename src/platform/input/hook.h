#pragma once

#include <QObject>

#include <memory>

class HookBackend;

// The desktop-wide keyboard and mouse hook the editors capture keys and positions with; one per
// process, listen-only. Keys are codes of the hotkey table (HotkeyKeyValueHandler).
class Hook : public QObject
{
    Q_OBJECT
public:
    // The hook; null when the desktop offers no global events (no X server with XInput 2).
    static Hook *instance();
    ~Hook() override;

    void enableKeyboardHook();
    // Stops the key reports.
    void disableHook();
    void enableMouseHook();
    void disableMouseHook();
    bool isMouseHookEnabled() const;

signals:
    // A key other than a modifier went down; repeats of a held key are not reported.
    void sendKeyDownValue(unsigned int code);
    // A modifier key went down.
    void sendFlagsValue(int code);
    // A key, modifiers included, came up.
    void sendKeyUpValue(unsigned int code);
    // A pointer button went down (X button number).
    void sendMousePressValue(unsigned int button);
    // The pointer moved to this global position.
    void sendCurrentMouseCoordinate(int x, int y);

private:
    explicit Hook(std::unique_ptr<HookBackend> backend);
    void onKeyPressed(unsigned short code, bool repeat);

    std::unique_ptr<HookBackend> m_backend;
    bool m_mouse = false;
};
