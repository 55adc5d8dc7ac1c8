#pragma once

#include <QSystemTrayIcon>

#include <optional>

class QAction;
class QMenu;

// The program's tray icon and its menu: show the window, the store, the settings, keyboard macros, exit.
// It only emits signals; the main window does the work.
class OVSystemTrayIcon : public QSystemTrayIcon
{
    Q_OBJECT
public:
    OVSystemTrayIcon(bool showStore, bool showSetting, QObject *parent = nullptr);
    ~OVSystemTrayIcon() override;

    QMenu *menu() const;
    QAction *storeAction() const;
    QAction *macroRecorderAction() const;

    // The store entry's visibility for the selected device and the running edition.
    static bool storeEntryVisible(const QString &deviceUUID, const QString &edition);
    // Whether the desktop has a tray to bring a hidden window back from; tests without a desktop
    // state the answer instead.
    static bool trayAvailable();
    static void assumeTrayAvailable(std::optional<bool> available);

signals:
    void sigShowOrvane();
    void sigShowStore(const QString &defaultDisplay);
    void sigShowSetting();
    void sigShowMacroRecorder();
    void sigExitOrvane();

private:
    void activatedSystemTrayIcon(QSystemTrayIcon::ActivationReason reason);
    void updateStoreEntry();

    QMenu *m_menu = nullptr;
    QAction *m_showAction = nullptr;
    QAction *m_storeAction = nullptr;
    QAction *m_settingAction = nullptr;
    QAction *m_macroAction = nullptr;
    QAction *m_exitAction = nullptr;
};
