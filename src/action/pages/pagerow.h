#pragma once

#include <QHBoxLayout>

// The page bar's row of buttons: centred as a box layout lays it out while it fits; a row wider than
// the bar starts at its left edge and runs on past the right one, every button at its own size and
// spacing, rather than being squeezed into a pile of buttons drawn over each other.
class PageRow : public QHBoxLayout
{
public:
    using QHBoxLayout::QHBoxLayout;

    void setGeometry(const QRect &rect) override;
};
