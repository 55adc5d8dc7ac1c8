#include "delayitemform.h"

#include "ovactioncanvaslabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
const QString delayKey = QStringLiteral("delay");
constexpr int defaultDelayMs = 1000;
}

DelayItemForm::DelayItemForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_delay(new QLineEdit(this))
{
    setObjectName(QStringLiteral("delayItemForm"));
    m_delay->setObjectName(QStringLiteral("delayItemEdit"));
    m_delay->setFixedHeight(24);
    m_delay->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_delay->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_delay));
    auto *unit = new QLabel(QStringLiteral("ms"), this);
    unit->setFixedHeight(24);
    unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHBoxLayout *row = addRow(caption("Delay_", "延迟："));
    row->addWidget(m_delay, 1);
    row->addWidget(unit);
    connect(m_delay, &QLineEdit::textEdited, this, &DelayItemForm::onMultiActionsDelayValueChanged);
}


void DelayItemForm::fill(OVActionCanvasLabel *key)
{
    const int item = key->multiActionItemIndex;
    QJsonObject settings = key->getMultiActionItemSettingsData(item);
    if (!settings.contains(delayKey)) {
        settings.insert(delayKey, defaultDelayMs);
        key->setMultiActionItemSettingsData(settings, item);
    }
    m_delay->setText(QString::number(settings.value(delayKey).toInt(defaultDelayMs)));
}

void DelayItemForm::onMultiActionsDelayValueChanged(const QString &delayValue)
{
    bool ok = false;
    const int delay = delayValue.toInt(&ok);
    writeSettings({{delayKey, ok ? delay : 0}});
}
