#pragma once

#include <QList>
#include <QWidget>

class OrbelkViewHost;
class OVActionCanvasLabel;
class QLabel;

// A page of the dial pod's panel: its picture and its keys, which join the device view's key list.
class QeltraOrbelkParent : public QWidget
{
    Q_OBJECT
public:
    QeltraOrbelkParent(OrbelkViewHost *host, const QString &picture, QWidget *parent);

    // Shows or hides the page's keys; the base keeps them as they are.
    virtual void setAllActionBtnisShow(bool shown);
    // Tells the device which model the page stands for.
    virtual void setCurrentDevice() = 0;

    // The badge of the key; null for a null key or one that is not on this page.
    QWidget *findSettingsedForAction(const OVActionCanvasLabel *key) const;
    // The first key of the device view's key list at the location; null when there is none.
    OVActionCanvasLabel *RActionCanvasLabelForActionList(int location) const;
    // Every key of the page gets the released look.
    void RealseBtnClicked();
    QList<OVActionCanvasLabel *> RactionV() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

    OrbelkViewHost *m_host;
    QLabel *m_background;
    QList<OVActionCanvasLabel *> m_keys;
    QList<QWidget *> m_badges;
};
