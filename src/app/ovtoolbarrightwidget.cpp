#include "ovtoolbarrightwidget.h"

#include "customsoftwareinfofetcher.h"
#include "languageutilities.h"
#include "mainwindowresources.h"
#include "ovcoreconfiguration.h"
#include "toolbarstyle.h"
#include "utilities.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

OVToolbarRightWidget::OVToolbarRightWidget(QWidget *parent)
    : QWidget(parent)
{
    initMainWindowResources();
    setObjectName("OVToolbarRightWidget");
    m_portalButton = new QPushButton(this);
    m_portalButton->setFixedSize(32, 32);
    m_portalButton->setIcon(QIcon(":/images/space.png"));
    m_portalButton->setToolTip(LanguageUtilities::instance()->getTranslation("GoToOrlenda", "前往Orlenda，获取更多内容。"));

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->setAlignment(Qt::AlignCenter);
    row->addStretch(4);
    row->addWidget(m_portalButton);
    row->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignCenter);
    column->addLayout(row);
    ToolbarStyle::apply(this);

    connect(m_portalButton, &QPushButton::clicked, this, [] {
        Utilities::openWebUrl(CustomSoftwareInfoFetcher::buildOrlendaHomeUrl(OVCoreConfiguration::getSoftwareUUID()));
    });
}

QPushButton *OVToolbarRightWidget::portalButton() const
{
    return m_portalButton;
}

void OVToolbarRightWidget::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    QWidget::mousePressEvent(event);
}

void OVToolbarRightWidget::paintEvent(QPaintEvent *event)
{
    ToolbarStyle::paint(this);
    QWidget::paintEvent(event);
}
