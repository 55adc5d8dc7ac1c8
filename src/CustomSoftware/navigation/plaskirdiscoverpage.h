#pragma once

#include <QList>
#include <QWidget>

class ImageLabel;
class QGridLayout;
class QHBoxLayout;

// The discovery page: the first two picture cards side by side, the rest in a grid of three columns.
class PlaskirDiscoverPage : public QWidget
{
public:
    explicit PlaskirDiscoverPage(QWidget *parent = nullptr);

    // Starts the fetch in the interface's language and fills the page when the discovery content is ready.
    void renderPage();
    void buildHorizonImgLabels(const QList<ImageLabel *> &tiles);
    void buildGridImgLabels(const QList<ImageLabel *> &tiles);

private:
    void fillPage();

    int m_rowCount = 2;
    int m_columns = 3;
    QWidget *m_rowWidget = nullptr;
    QWidget *m_gridWidget = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    QGridLayout *m_gridLayout = nullptr;
};
