#pragma once

#include "actiondata.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class OVActionCanvasLabel;
class OVMultiActionTriggerQLabel;

// The action trigger's editor: its three slots, left, middle and right, each writing its action
// into the trigger key's three items.
class OVMultiActionTriggerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OVMultiActionTriggerWidget(QWidget *parent);

    // Shows the key's three items in the slots and registers the slot keys with it; null keeps
    // what the slots show.
    void setMultiActionPointer(QObject *key);
    // The slots in the order left, middle, right.
    QList<OVMultiActionTriggerQLabel *> slotLabels() const { return m_slots; }

signals:
    void sigMultiActionCurrentItemChanged(int index, const QString &uuid);

public slots:
    void actionTriggerQLabeled(OVMultiActionTriggerQLabel *chosen);
    void updateTriggerLabelListData(ActionData);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    OVActionCanvasLabel *editedKey() const;

    QPointer<QObject> multiActionPointer;
    OVMultiActionTriggerQLabel *leftSlot = nullptr;
    OVMultiActionTriggerQLabel *middleSlot = nullptr;
    OVMultiActionTriggerQLabel *rightSlot = nullptr;
    QList<OVMultiActionTriggerQLabel *> m_slots;
};
