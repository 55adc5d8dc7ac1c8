#pragma once

#include <QPropertyAnimation>
#include <QWidget>

// A sliding on/off switch: a rounded track and a round thumb that slides in 150 ms.
class ToggleSwitch : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int offset READ offset WRITE setOffset NOTIFY offsetChanged)

public:
    // A size of 0 leaves the size to the layout; any other fixes the switch at 2·size by size.
    explicit ToggleSwitch(unsigned size = 0, QWidget *parent = nullptr);

    bool isChecked() const;
    int offset() const;
    void setOffset(int offset);
    QSize sizeHint() const override;

public slots:
    void setChecked(bool checked);

signals:
    void toggled(bool checked);
    void offsetChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_checked = false;
    int m_offset = 0;
    QPropertyAnimation *m_animation;
};
