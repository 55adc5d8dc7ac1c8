#pragma once

#include "actiondata.h"
#include "plugindata.h"

#include <QLabel>
#include <QPointer>

class OVActionCanvasLabel;
class OVDevice;

// One slot of an action trigger: a key widget of its own on a device object that is never opened,
// with a caption picture under it; what lands on the slot key is written at the slot's index of
// the trigger key's items.
class OVMultiActionTriggerQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OVMultiActionTriggerQLabel(QWidget *parent);
    ~OVMultiActionTriggerQLabel() override;

    void setLocation(int location);
    int getLocation() const;
    void setActionData(const ActionData &action);
    ActionData getActionData() const;
    bool haveAction() const;
    void updateImage();
    void setStyle();
    void setCaption(const QString &picture);
    OVActionCanvasLabel *slotKey() const { return m_slotKey; }
    void setMultiActionKey(OVActionCanvasLabel *key);

    // Writes the action at the slot's index of the trigger key's items.
    void addMultiActionItem(const PluginData &plugin, const ActionData &action);
    // Shows the stored item of the slot's index, without storing.
    void reloadFromKey();

signals:
    void sigClecked(OVMultiActionTriggerQLabel *slot);
    void sigMultiActionCurrentItemChanged(int index, const QString &uuid);
    void sigUpdateTriggerLabelListData(ActionData action);

public slots:
    void onTriggeredDeleteItemAction();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onActionArrived(const ActionData &action);

    OVDevice *m_device = nullptr;
    OVActionCanvasLabel *m_slotKey = nullptr;
    QLabel *m_caption = nullptr;
    QPointer<OVActionCanvasLabel> m_multiActionKey;
    int m_location = -1;
};
