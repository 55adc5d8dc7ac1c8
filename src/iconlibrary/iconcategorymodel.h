#pragma once

#include "iconthumbnailloader.h"

#include <QAbstractListModel>
#include <QPixmap>

// The icons of one icon pack as the library's grid shows them: thumbnail, name, picture file.
class IconCategoryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { PathRole = Qt::UserRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void append(const QList<IconThumbnail> &batch);
    void clear();

private:
    struct Icon
    {
        QString path;
        QString name;
        QPixmap thumbnail;
    };
    QList<Icon> m_icons;
};
