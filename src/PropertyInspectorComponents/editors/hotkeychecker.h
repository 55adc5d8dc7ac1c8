#pragma once

#include <QJsonArray>
#include <QWidget>

class OVActionCanvasLabel;
class QCheckBox;

// The SafeHotkey row of the inspector, for routines that press keys without releasing them; the row
// is switched off (never shown) and `safe` lets every routine start.
class HotKeyChecker : public QWidget
{
    Q_OBJECT
public:
    HotKeyChecker(QWidget *inspector, QWidget *parent = nullptr);

    // Always hides the row.
    void setVisible(bool visible) override;

    static bool safe(OVActionCanvasLabel *key);
    // Whether the key holds a routine that leaves hotkeys held.
    static bool shouldShow(OVActionCanvasLabel *key);
    // Whether routine items leave hotkeys held: presses (mode 2) not matched by later releases (mode 3).
    static bool leavesKeysHeld(const QJsonArray &items);
    // "HotKeyChecker/<ActionID>" of the settings file; true when not written.
    static bool getPersistedCheckState(const QString &actionId);
    static void setPersistedCheckState(const QString &actionId, bool checked);
    static void showRoutineIncompleteWarning(QWidget *parent);

private:
    QWidget *m_inspector;
    QCheckBox *m_checkBox;
    QString m_actionId;
};
