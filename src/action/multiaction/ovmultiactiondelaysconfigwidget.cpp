#include "ovmultiactiondelaysconfigwidget.h"

#include "languageutilities.h"
#include "multiactionresources.h"
#include "ovspinbox.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int minimumDelay = 1;
constexpr int maximumDelay = 5000;

const char *boxStyle = "QSpinBox { color: white; background-color: rgb(85, 85, 85); border-radius: 3px; }"
                       "QSpinBox::up-button, QSpinBox::down-button { background-color: rgb(85, 85, 85);"
                       " border-width: 2px; }"
                       "QSpinBox::up-button:hover, QSpinBox::down-button:hover { background-color: rgb(100, 100, 100); }"
                       "QSpinBox::up-button:pressed, QSpinBox::down-button:pressed { background-color: rgb(90, 90, 90); }"
                       "QSpinBox::up-arrow { image: url(:/images/arrow_up_icon.png); }"
                       "QSpinBox::down-arrow { image: url(:/images/arrow_down_icon.png); }";

OVSpinBox *delayBox(QWidget *parent, int value)
{
    auto *box = new OVSpinBox(parent);
    box->setKeyboardTracking(false);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setFixedHeight(24);
    box->setObjectName(QStringLiteral("clickDelaySpinBox"));
    box->setRange(minimumDelay, maximumDelay);
    box->setSingleStep(1);
    box->setPrefix(QString());
    box->setSuffix(QStringLiteral(" ms"));
    box->setValue(value);
    box->setStyleSheet(QString::fromLatin1(boxStyle));
    return box;
}

QLabel *iconLabel(QWidget *parent, const QString &picture, const QString &tip)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(50, 24);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(picture));
    label->setToolTip(tip);
    return label;
}
}

OVMultiActionDelaysConfigWidget::OVMultiActionDelaysConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    initMultiActionResources();
    LanguageUtilities *language = LanguageUtilities::instance();
    m_clickDelay = delayBox(this, 1);
    m_actionDelay = delayBox(this, 100);
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(iconLabel(this, QStringLiteral(":/images/keydownup.png"),
                                language->getTranslation("MultiactionClickDelayToolTips", QStringLiteral("按键按下到松开的延迟"))));
    layout->addWidget(m_clickDelay);
    layout->addSpacing(5);
    layout->addWidget(iconLabel(this, QStringLiteral(":/images/keykey.png"),
                                language->getTranslation("MultiactionKeykeyDelayToolTips", QStringLiteral("两个操作之间的延迟"))));
    layout->addWidget(m_actionDelay);
    connect(m_clickDelay, qOverload<int>(&QSpinBox::valueChanged), this, &OVMultiActionDelaysConfigWidget::onDelaysChanged);
    connect(m_actionDelay, qOverload<int>(&QSpinBox::valueChanged), this, &OVMultiActionDelaysConfigWidget::onDelaysChanged);
}

void OVMultiActionDelaysConfigWidget::setMultiActionDelays(int clickDelay, int actionDelay)
{
    m_clickDelay->setValue(qBound(minimumDelay, clickDelay, maximumDelay));
    m_actionDelay->setValue(qBound(minimumDelay, actionDelay, maximumDelay));
}

int OVMultiActionDelaysConfigWidget::clickDelay() const
{
    return m_clickDelay->value();
}

int OVMultiActionDelaysConfigWidget::actionDelay() const
{
    return m_actionDelay->value();
}

void OVMultiActionDelaysConfigWidget::onDelaysChanged(int)
{
    if (sender())
        emit sigDelaysChanged(m_clickDelay->value(), m_actionDelay->value());
}
