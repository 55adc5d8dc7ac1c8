#include "qeltraorbelkparent.h"

#include "orbelkviewhost.h"
#include "ovactioncanvaslabel.h"

#include <QApplication>
#include <QLabel>

QeltraOrbelkParent::QeltraOrbelkParent(OrbelkViewHost *host, const QString &picture, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_background(new QLabel(this))
{
    setFixedSize(570, 400);
    m_background->setPixmap(QPixmap(picture));
    m_background->setScaledContents(true);
    m_background->setFixedSize(350, 350);
    m_background->move((width() - m_background->width()) / 2, (height() - m_background->height()) / 2);
}

void QeltraOrbelkParent::setAllActionBtnisShow(bool) {}

QWidget *QeltraOrbelkParent::findSettingsedForAction(const OVActionCanvasLabel *key) const
{
    const int index = key ? int(m_keys.indexOf(const_cast<OVActionCanvasLabel *>(key))) : -1;
    return index >= 0 ? m_badges.value(index) : nullptr;
}

OVActionCanvasLabel *QeltraOrbelkParent::RActionCanvasLabelForActionList(int location) const
{
    for (OVActionCanvasLabel *key : m_host->keys()) {
        if (key->getLocation() == location)
            return key;
    }
    return nullptr;
}

void QeltraOrbelkParent::RealseBtnClicked()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys))
        key->changeToReleaseStyles();
}

QList<OVActionCanvasLabel *> QeltraOrbelkParent::RactionV() const { return m_keys; }

void QeltraOrbelkParent::enterEvent(QEnterEvent *event)
{
    setAllActionBtnisShow(true);
    QWidget::enterEvent(event);
}

void QeltraOrbelkParent::leaveEvent(QEvent *event)
{
    // A context menu of a key keeps the keys shown.
    if (QApplication::activePopupWidget())
        return;
    const bool selected = std::any_of(m_keys.cbegin(), m_keys.cend(),
                                      [](const OVActionCanvasLabel *key) { return key->isOnClickStyles(); });
    if (!selected)
        setAllActionBtnisShow(false);
    QWidget::leaveEvent(event);
}
