#pragma once

#include <QLabel>

// The title of a tutorial menu entry; a left press reports a click.
class MiddleMenuLabel : public QLabel
{
    Q_OBJECT
public:
    // The level (0 category, 1 topic) is the item's; the label looks the same at every level.
    MiddleMenuLabel(const QString &text, int level, QWidget *parent = nullptr);

signals:
    void clicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
