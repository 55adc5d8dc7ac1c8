#pragma once

#include <QSlider>

// A horizontal slider with the program's round look; input handling is the base slider's.
class FrostelSlider : public QSlider
{
    Q_OBJECT
public:
    explicit FrostelSlider(QWidget *parent = nullptr);

    void setGrooveHeight(int height);
    void setHandleRadius(int radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_grooveHeight = 10;
    int m_handleRadius = 10;
};
