#pragma once

#include <QJsonArray>
#include <QWidget>

#include <memory>

class OVActionCanvasLabel;
class QShowEvent;

// The SafeHotkey row of the inspector, for routines that press keys without releasing them; the row
// is switched off (never shown) and `safe` lets every routine start.
class HotKeyChecker : public QWidget
{
    Q_OBJECT
public:
    // The inspector is the panel whose key-icon preview names the key being edited.
    HotKeyChecker(QWidget *inspector, QWidget *parent = nullptr);
    ~HotKeyChecker() override;

    // The check box's changes are stored for the key shown; the constructor connects this itself.
    void setupSignals() const;
    // Always hides the row.
    void setVisible(bool visible) override;

    static bool safe(OVActionCanvasLabel *key);
    // The key-down path's question before a routine starts: safe, or the warning shown and false.
    static bool allowsRoutineStart(OVActionCanvasLabel *key);
    // Whether the key holds a routine that leaves hotkeys held.
    static bool shouldShow(OVActionCanvasLabel *key);
    // Whether routine items leave hotkeys held: presses (mode 2) not matched by later releases (mode 3).
    static bool leavesKeysHeld(const QJsonArray &items);
    // "HotKeyChecker/<ActionID>" of the settings file; true when not written.
    static bool getPersistedCheckState(const QString &actionId);
    static bool GetPersistedCheckState(const QString &actionId);
    static void setPersistedCheckState(const QString &actionId, bool checked);
    static void showRoutineIncompleteWarning(QWidget *parent);

protected:
    // Stays shown only for a key that holds such a routine, with that key's stored state.
    void showEvent(QShowEvent *event) override;

private:
    struct PImpl;
    std::unique_ptr<PImpl> d;
};
