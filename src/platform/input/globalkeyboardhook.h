#pragma once

#include <QObject>

#include <memory>

class HookBackend;

// A desktop-wide key listener: reports every key going down or up anywhere in the session, from
// its construction to its destruction. Keys are codes of the hotkey table.
class GlobalKeyboardHook : public QObject
{
    Q_OBJECT
public:
    explicit GlobalKeyboardHook(QObject *parent = nullptr);
    ~GlobalKeyboardHook() override;

signals:
    // A key went down; `repeat` for the repeats of a held key.
    void keyPressed(quint16 code, bool repeat);
    void keyReleased(quint16 code);

private:
    std::unique_ptr<HookBackend> m_backend;
};
