/*
 * Holds one pack's decoded icons for the grid view; batches are appended as they arrive, and a
 * reload clears the list first.
 */
#include "iconcategorymodel.h"

int IconCategoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_icons.size());
}

QVariant IconCategoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_icons.size())
        return {};
    const Icon &icon = m_icons.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return icon.name;
    case Qt::DecorationRole:
        return icon.thumbnail;
    case PathRole:
        return icon.path;
    default:
        return {};
    }
}

void IconCategoryModel::append(const QList<IconThumbnail> &batch)
{
    // An empty batch would give beginInsertRows a last row below its first.
    if (batch.isEmpty())
        return;
    // The last row is inclusive: 32 icons added to 64 take rows 64 to 95.
    beginInsertRows({}, int(m_icons.size()), int(m_icons.size() + batch.size()) - 1);
    for (const IconThumbnail &icon : batch)
        m_icons.append({icon.path, icon.name, QPixmap::fromImage(icon.image)});
    endInsertRows();
}

void IconCategoryModel::clear()
{
    beginResetModel();
    m_icons.clear();
    endResetModel();
}
