/*
 * Picks a style sheet from the resources by edition, sets it on the toolbar with a fixed height,
 * and paints the toolbar through its style.
 */
#include "toolbarstyle.h"

#include "ovcoreconfiguration.h"

#include <QFile>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

QString ToolbarStyle::styleSheetPath(const QString &edition)
{
    if (edition == QLatin1String("VENDROSK_DECK"))
        return QStringLiteral(":/qss/ToolbarWidget_VENDROSK_DECK.qss");
    if (edition == QLatin1String("Cavrindo"))
        return QStringLiteral(":/qss/ToolbarWidget_Cavrindo.qss");
    return QStringLiteral(":/qss/ToolbarWidget.qss");
}

void ToolbarStyle::apply(QWidget *toolbar)
{
    QFile sheet(styleSheetPath(OVCoreConfiguration::getSoftwareUUID()));
    // A sheet that cannot be opened clears any earlier one.
    toolbar->setStyleSheet(sheet.open(QIODevice::ReadOnly) ? QString::fromUtf8(sheet.readAll()) : QString());
    toolbar->setFixedHeight(50);
}

// Call it from the widget's paint event, where Qt allows a painter on it.
void ToolbarStyle::paint(QWidget *toolbar)
{
    QStyleOption option;
    option.initFrom(toolbar);
    QPainter painter(toolbar);
    toolbar->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, toolbar);
}
