#pragma once

#include <QList>

class ImageLabel;
class QGridLayout;

// Places tiles row by row into a grid of the given columns, fills the last row with transparent fillers so the
// columns keep their width, and lets an empty row below take the spare height.
void placeTilesInGrid(QGridLayout *grid, const QList<ImageLabel *> &tiles, int columns);
