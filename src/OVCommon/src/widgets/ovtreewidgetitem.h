#pragma once

#include <QTreeWidgetItem>

// A tree-widget item type of the program's own, with no behaviour beyond the base item.
class OVTreeWidgetItem : public QTreeWidgetItem
{
public:
    OVTreeWidgetItem();
};
