/*
 * Lays out a title row above a box for sub-items and keeps the list of picture tiles that belong
 * to the entry. Tiles are not placed in the entry's layout; they are only held here for use
 * elsewhere through `imgLabelList()`.
 */
#include "middlemenuitem.h"

#include "imagelabel.h"
#include "middlemenulabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MiddleMenuItem::MiddleMenuItem(const QString &title, int level, QWidget *parent) : QWidget(parent)
{
    if (level == -1)
        hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerLayout = new QHBoxLayout(header);
    // Indents by level: a category (0) starts at 0 pixels, a topic (1) at 15.
    headerLayout->setContentsMargins(15 * level, 2, 10, 2);
    m_titleLabel = new MiddleMenuLabel(title, level, header);
    m_titleLabel->setStyleSheet(getMenuStyle(level));
    headerLayout->addWidget(m_titleLabel);

    auto *subItemBox = new QWidget(this);
    m_subItemLayout = new QVBoxLayout(subItemBox);
    m_subItemLayout->setContentsMargins(0, 0, 0, 0);
    m_subItemLayout->setSpacing(5);
    subItemBox->show();

    layout->addWidget(header);
    layout->addWidget(subItemBox);
}

void MiddleMenuItem::addSubItem(MiddleMenuItem *item)
{
    if (!item)
        return;
    // Cloned because a widget can have only one parent, and the sub-item keeps its own tiles.
    // Tiles added to the sub-item later do not reach this list.
    for (const ImageLabel *tile : item->imgLabelList())
        m_tiles.append(tile->clone(this));
    m_subItemLayout->addWidget(item);
}

void MiddleMenuItem::addImgLabel(ImageLabel *tile)
{
    if (!tile)
        return;
    m_tiles.append(tile);
    // A tile without a parent becomes this entry's child and is deleted with it; one that has a
    // parent stays with that owner.
    if (!tile->parentWidget())
        tile->setParent(this);
}

const QList<ImageLabel *> &MiddleMenuItem::imgLabelList() const
{
    return m_tiles;
}

MiddleMenuLabel *MiddleMenuItem::realLabel() const
{
    return m_titleLabel;
}

QString MiddleMenuItem::getMenuStyle(int level) const
{
    // Level 0 is white at 16pt; every other level is gray at 12pt and turns white under the mouse.
    if (level == 0)
        return QStringLiteral("QLabel { color: white; font-size: 16pt; background-color: transparent; border: none; "
                              "text-align: left; }\n       QLabel:hover { color: white; }");
    return QStringLiteral("QLabel { color: gray; font-size: 12pt; background-color: transparent; border: none; "
                          "text-align: left; }\n       QLabel:hover { color: white; }");
}
