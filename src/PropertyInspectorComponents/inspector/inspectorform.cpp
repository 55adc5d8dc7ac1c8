#include "inspectorform.h"

#include "editedsettingsrecord.h"
#include "inspectortext.h"
#include "ovactioncanvaslabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

InspectorForm::InspectorForm(InspectorFormHost *host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(5);
    hide();
}

OVActionCanvasLabel *InspectorForm::editedKey() const
{
    return m_host->editedKey();
}

bool InspectorForm::writeSettings(const QJsonObject &changes)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return false;
    QJsonObject settings = key->getSettings(-2);
    bool changed = false;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (settings.value(it.key()) == it.value())
            continue;
        settings.insert(it.key(), it.value());
        changed = true;
    }
    if (!changed)
        return false;
    key->setSettings(settings);
    EditedSettingsRecord::remember(key, settings);
    return true;
}

QString InspectorForm::actionIDOf(OVActionCanvasLabel *key)
{
    return key->multiActionItemIndex == -1
               ? key->getActionID()
               : key->getMultiActionItemData(key->multiActionItemIndex).value(QStringLiteral("ActionID")).toString();
}

QString InspectorForm::text(const char *key, const char *fallback)
{
    return InspectorText::text(key, fallback);
}

QLabel *InspectorForm::caption(const char *key, const char *fallback)
{
    return InspectorText::caption(text(key, fallback), this);
}

QHBoxLayout *InspectorForm::addRow(QLabel *rowCaption)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(rowCaption);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    return row;
}
