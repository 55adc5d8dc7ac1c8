/*
 * Fills a grid row by row from row 0. The column count must be above zero, because it is used as a
 * divisor.
 */
#include "tilegrid.h"

#include "imagelabel.h"

#include <QGridLayout>

void placeTilesInGrid(QGridLayout *grid, const QList<ImageLabel *> &tiles, int columns)
{
    const int count = static_cast<int>(tiles.size());
    for (int i = 0; i < count; ++i)
        grid->addWidget(tiles.at(i), i / columns, i % columns);
    // Five tiles in three columns leave a rest of 2, so one filler goes to row 1, column 2; six
    // tiles need none.
    const int rest = count % columns;
    if (rest != 0) {
        for (int column = rest; column < columns; ++column) {
            auto *filler = new QWidget(grid->parentWidget());
            filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            filler->setAttribute(Qt::WA_TransparentForMouseEvents);
            filler->setStyleSheet(QStringLiteral("background: transparent;"));
            grid->addWidget(filler, count / columns, column);
        }
    }
    // Rounds up to the first unused row: row 2 for five or six tiles, row 0 for none.
    grid->setRowStretch((count + columns - 1) / columns, 1);
}
