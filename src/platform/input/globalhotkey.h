#pragma once

#include <QObject>
#include <QString>

#include <memory>

// One desktop-wide hot key ("Ctrl+R"): grabbed on the X root window, reported as activated()
// whichever window has the focus. Without an X display, or when another program holds the key,
// nothing is grabbed and setShortcut says so.
class GlobalHotKey : public QObject
{
    Q_OBJECT
public:
    explicit GlobalHotKey(QObject *parent = nullptr);
    ~GlobalHotKey() override;

    // Releases the previous key and grabs this one; false (logged) when it cannot be grabbed.
    bool setShortcut(const QString &shortcut);
    QString shortcut() const { return m_shortcut; }

signals:
    void activated();

private:
    struct X11Grab;
    void readEvents();
    void release();

    QString m_shortcut;
    std::unique_ptr<X11Grab> m_grab;
};
