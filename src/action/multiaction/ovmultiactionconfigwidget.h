#pragma once

#include "actiondata.h"
#include "plugindata.h"

#include <QPointer>
#include <QWidget>

class OVMultiActionListWidget;
class OVMultiActionTriggerWidget;
class QLabel;
class QPushButton;

// The multi-action editor that takes the canvas's place: a header whose back button names the kind,
// the item list (or, for an action trigger, the three slots) and the two buttons that move the
// selected item. It keeps no item data: the edited key holds it.
class OVMultiActionConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OVMultiActionConfigWidget(QWidget *parent);

    // Kind 0 to 5 (routine, knob operation group, carousel, toggle, action wheel, action trigger);
    // before setMultiActionPointer.
    void setTextIndex(int kind);
    // Hands the key to the editor of the kind; null on leaving.
    void setMultiActionPointer(QObject *key);
    QObject *multiActionPointer() const { return m_key; }
    QString headerText() const;
    bool isTriggerMode() const { return m_triggerMode; }
    OVMultiActionListWidget *listEditor() const { return m_list; }
    OVMultiActionTriggerWidget *triggerEditor() const { return m_trigger; }
    QPushButton *moveUpButton() const { return m_moveUp; }
    QPushButton *moveDownButton() const { return m_moveDown; }
    QPushButton *backButton() const { return m_back; }

public slots:
    void setMultiActionTitle(const QString &title, int index);

signals:
    void sigMultiActionCurrentItemChanged(int index, const QString &uuid);
    void sigMultiActionConfigCompleted();
    void sigShowMultiActionDelaysConfigWidget();
    void sigHideMultiActionDelaysConfigWidget();
    void sigAddMultiActionItem(PluginData &plugin, ActionData &action, QPoint point);
    void sigDeleteMultiActionItemData();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_header = nullptr;
    QPushButton *m_back = nullptr;
    QLabel *m_headerLabel = nullptr;
    OVMultiActionListWidget *m_list = nullptr;
    QPointer<QObject> m_key;
    bool m_triggerMode = false;
    OVMultiActionTriggerWidget *m_trigger = nullptr;
    QPushButton *m_moveUp = nullptr;
    QPushButton *m_moveDown = nullptr;
};
