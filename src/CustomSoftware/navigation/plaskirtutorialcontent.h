#pragma once

#include <QList>
#include <QWidget>

class ImageLabel;
class QGridLayout;

// One content page of the tutorial page: the title and a grid of picture tiles.
class PlaskirTutorialContent : public QWidget
{
public:
    explicit PlaskirTutorialContent(QWidget *parent = nullptr);

    void buildImgLabels(const QList<ImageLabel *> &tiles);

private:
    int m_columns = 3;
    QGridLayout *m_grid = nullptr;
};
