#include "ovpagegotoactionselectbutton.h"

#include "inspectorform.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"

#include <QJsonArray>

OVPageGotoActionSelectButton::OVPageGotoActionSelectButton(InspectorFormHost *host, QWidget *parent)
    : OVBaseSelectButton(parent)
    , m_host(host)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(24);
}

int OVPageGotoActionSelectButton::storedPage(const QJsonObject &settings)
{
    return qMax(settings.value(QStringLiteral("PageIndex")).toInt(0), 1);
}

void OVPageGotoActionSelectButton::paintEvent(QPaintEvent *event)
{
    if (OVActionCanvasLabel *key = m_host->editedKey()) {
        const int count = qMax(1, int(OVProfileManager::getProfilePages(key->getCurrentMainProfileName(),
                                                                         key->getCurrentMainProfilePath())
                                          .value(QStringLiteral("Pages"))
                                          .toArray()
                                          .size()));
        if (getItems().size() != count) {
            const QSignalBlocker quiet(this);
            QList<QString> numbers;
            for (int page = 1; page <= count; ++page)
                numbers.append(QString::number(page));
            setItems(numbers, QList<QString>(count));
            const int page = storedPage(key->getSettings(-2));
            setDefaultItem(page <= count ? page - 1 : 0);
        }
    }
    OVBaseSelectButton::paintEvent(event);
}
