#pragma once

#include <QTimer>
#include <QWidget>

// A frameless, translucent box with a turning arc and a text, shown while something loads.
class LoadingBox : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingBox(QWidget *parent = nullptr);

    void start();
    // Stops and closes the box, which deletes it.
    void stop();
    QSize sizeHint() const override;
    int angle() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_angle = 0;
    QString m_text;
};
