#include "inspectorform.h"

#include "editedsettingsrecord.h"
#include "languageutilities.h"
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

QString InspectorForm::text(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

QLabel *InspectorForm::caption(const char *key, const char *fallback)
{
    auto *label = new QLabel(text(key, fallback), this);
    label->setFixedSize(80, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QHBoxLayout *InspectorForm::addRow(QLabel *rowCaption)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(rowCaption);
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    return row;
}
