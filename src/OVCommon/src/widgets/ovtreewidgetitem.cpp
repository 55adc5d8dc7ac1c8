/*
 * Constructs an item of type 0, the standard QTreeWidgetItem type, without a parent.
 */
#include "ovtreewidgetitem.h"

OVTreeWidgetItem::OVTreeWidgetItem()
    : QTreeWidgetItem(0)
{
}
