#pragma once

#include <QLineEdit>

// The inline delay editor of a routine's row: digits only, "ms" drawn at its right end.
class DelayLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DelayLineEdit(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
