#pragma once

#include <QTextEdit>

// A text field for hexadecimal bytes, laid out as space-separated pairs ("01 0a 0F").
class OVTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit OVTextEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
