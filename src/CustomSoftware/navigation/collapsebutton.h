#pragma once

#include <QIcon>
#include <QPushButton>

class QPropertyAnimation;

// A square button with an arrow that turns by half a turn on every click; it folds the tutorial menu.
class CollapseButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation NOTIFY rotationChanged)
public:
    explicit CollapseButton(QWidget *parent = nullptr);

    void setRotation(double angle);
    double rotation() const;

signals:
    void rotationChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void turn();

    int m_size = 40;
    int m_duration = 300;
    QString m_iconPath = QStringLiteral(":/images/arrow_icon.png");
    double m_rotation = 0.0;
    QPropertyAnimation *m_animation = nullptr;
    QIcon m_icon;
};
