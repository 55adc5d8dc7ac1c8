#include "ovmultiactionconfigwidget.h"

#include "multiactionkind.h"
#include "multiactionresources.h"
#include "ovmultiactionlistwidget.h"
#include "ovmultiactiontriggerwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTransform>
#include <QVBoxLayout>

namespace {
QPushButton *moveButton(QWidget *parent, const QPixmap &picture)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(40, 60);
    button->setIcon(QIcon(picture));
    button->setStyleSheet("QPushButton { background-color: rgb(60, 60, 60); border-radius: 24px;"
                          " border: 1px solid rgb(100, 100, 100); }"
                          "QPushButton:hover { background-color: rgb(80, 80, 80); }"
                          "QPushButton:pressed { background-color: rgb(40, 40, 40); }");
    return button;
}
}

OVMultiActionConfigWidget::OVMultiActionConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    initMultiActionResources();
    setObjectName(QStringLiteral("OVMultiActionConfigWidget"));
    m_header = new QWidget(this);
    m_header->setMaximumWidth(1200);
    m_header->setMinimumHeight(72);
    // The header keeps its height; the room left goes below the editors.
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_back = new QPushButton(m_header);
    m_back->setObjectName(QStringLiteral("MultiActionBackButton"));
    m_back->setMinimumSize(150, 48);
    m_back->setIcon(QIcon(QStringLiteral(":/images/return.png")));
    m_back->setText(MultiActionKind::headerText(MultiActionKind::Routine));
    m_back->setStyleSheet("QPushButton { border: none; background-color: rgb(45, 45, 45); background-position: left;"
                          " color: rgb(230, 230, 230); font-size: 16px; font-weight: bold; text-align: left; }"
                          "QPushButton:hover { color: rgb(255, 255, 255); }"
                          "QPushButton:pressed { color: rgb(200, 200, 200); }");
    connect(m_back, &QPushButton::clicked, this, &OVMultiActionConfigWidget::sigMultiActionConfigCompleted);
    m_headerLabel = new QLabel(m_header);
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    headerRow->addWidget(m_back, 0);
    headerRow->addWidget(m_headerLabel, 1);

    m_list = new OVMultiActionListWidget(this);
    m_list->setMaximumSize(1200, 630);
    connect(m_list, &OVMultiActionListWidget::sigMultiActionCurrentItemChanged, this,
            &OVMultiActionConfigWidget::sigMultiActionCurrentItemChanged);
    connect(this, &OVMultiActionConfigWidget::sigAddMultiActionItem, m_list, &OVMultiActionListWidget::useAddMultiActionItem);
    connect(this, &OVMultiActionConfigWidget::sigDeleteMultiActionItemData, m_list,
            &OVMultiActionListWidget::deleteMultiActionItemData);

    const QPixmap arrow(QStringLiteral(":/images/MultiMove.png"));
    m_moveUp = moveButton(this, arrow);
    m_moveDown = moveButton(this, arrow.transformed(QTransform().rotate(180)));
    connect(m_moveUp, &QPushButton::clicked, m_list, [this] { m_list->moveCurrentItem(-1); });
    connect(m_moveDown, &QPushButton::clicked, m_list, [this] { m_list->moveCurrentItem(1); });

    m_trigger = new OVMultiActionTriggerWidget(this);
    m_trigger->setMaximumSize(1200, 630);
    connect(m_trigger, &OVMultiActionTriggerWidget::sigMultiActionCurrentItemChanged, this,
            &OVMultiActionConfigWidget::sigMultiActionCurrentItemChanged);
    m_trigger->hide();

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header, 0);
    column->addWidget(m_list, 1);
    column->addWidget(m_trigger, 1);
    column->addSpacing(8);
    column->addStretch(0);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(55);
    row->addLayout(column);
    row->addSpacing(55);
    setStyleSheet("QWidget { background-color: rgb(45, 45, 45); }");
}

void OVMultiActionConfigWidget::setTextIndex(int kind)
{
    m_moveUp->show();
    m_moveDown->show();
    const QString text = MultiActionKind::headerText(kind);
    if (!text.isEmpty())
        m_back->setText(text);
    m_triggerMode = kind == MultiActionKind::ActionTrigger;
    if (m_triggerMode) {
        m_moveUp->hide();
        m_moveDown->hide();
    }
}

QString OVMultiActionConfigWidget::headerText() const
{
    return m_back->text();
}

void OVMultiActionConfigWidget::setMultiActionPointer(QObject *key)
{
    m_key = key;
    if (m_triggerMode) {
        m_list->hide();
        m_trigger->show();
        m_trigger->setMultiActionPointer(key);
        return;
    }
    m_list->setMultiActionPointer(key);
    m_list->show();
    m_trigger->hide();
}

void OVMultiActionConfigWidget::setMultiActionTitle(const QString &title, int index)
{
    m_list->setMultiActionTitle(title, index);
}

void OVMultiActionConfigWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
    const int x = m_list->x() + m_list->width();
    m_moveUp->move(x, 200);
    m_moveDown->move(x, 300);
}
