/*
 * Builds a heading above a scrolling, initially empty grid; the tiles arrive later through
 * buildImgLabels, which leaves their placement to placeTilesInGrid.
 */
#include "plaskirtutorialcontent.h"

#include "tilegrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

PlaskirTutorialContent::PlaskirTutorialContent(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Tutorial"), this);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 20pt; font-weight: bold;"));
    title->setFixedHeight(40);

    auto *scrollArea = new QScrollArea(this);
    auto *gridWidget = new QWidget(scrollArea);
    m_grid = new QGridLayout(gridWidget);
    m_grid->setSpacing(20);
    m_grid->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidget(gridWidget);
    // Without this the grid widget would keep its own size instead of widening with the page.
    scrollArea->setWidgetResizable(true);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(20);
    layout->addWidget(title);
    layout->addWidget(scrollArea);
}

// Adding the tiles to the grid makes them children of the grid widget, which then owns them.
void PlaskirTutorialContent::buildImgLabels(const QList<ImageLabel *> &tiles)
{
    placeTilesInGrid(m_grid, tiles, m_columns);
}
