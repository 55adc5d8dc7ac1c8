#include "multiactiondelayspanel.h"

#include <QHBoxLayout>
#include <QSpinBox>

namespace {
QSpinBox *delayBox(QWidget *parent, const QString &name, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, 5000);
    box->setSuffix(QStringLiteral(" ms"));
    box->setValue(value);
    box->setFixedHeight(24);
    return box;
}
}

MultiActionDelaysPanel::MultiActionDelaysPanel(QWidget *parent)
    : QWidget(parent)
    , m_delay1(delayBox(this, QStringLiteral("itemDelay1"), 1))
    , m_delay2(delayBox(this, QStringLiteral("itemDelay2"), 100))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_delay1);
    row->addWidget(m_delay2);
    const auto report = [this] { emit sigDelaysChanged(m_delay1->value(), m_delay2->value()); };
    connect(m_delay1, &QSpinBox::valueChanged, this, report);
    connect(m_delay2, &QSpinBox::valueChanged, this, report);
}

void MultiActionDelaysPanel::setDelays(int delay1, int delay2)
{
    const QSignalBlocker quiet1(m_delay1);
    const QSignalBlocker quiet2(m_delay2);
    m_delay1->setValue(delay1);
    m_delay2->setValue(delay2);
}
