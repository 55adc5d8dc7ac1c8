#pragma once

#include <QList>
#include <QWidget>

class ImageLabel;
class MiddleMenuLabel;
class QVBoxLayout;

// One entry of the tutorial menu (a category, a topic, or the hidden root) with the picture tiles its
// content page shows; a parent entry holds clones of its sub-entries' tiles.
class MiddleMenuItem : public QWidget
{
    Q_OBJECT
public:
    MiddleMenuItem(const QString &title, int level, QWidget *parent = nullptr);

    void addSubItem(MiddleMenuItem *item);
    void addImgLabel(ImageLabel *tile);
    const QList<ImageLabel *> &imgLabelList() const;
    MiddleMenuLabel *realLabel() const;
    QString getMenuStyle(int level) const;

private:
    QList<ImageLabel *> m_tiles;
    MiddleMenuLabel *m_titleLabel = nullptr;
    // Holds the sub-items under the header, indented by their own header margin.
    QVBoxLayout *m_subItemLayout = nullptr;
};
