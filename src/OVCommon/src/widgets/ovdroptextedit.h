#pragma once

#include <QTextEdit>

// A text field that takes the path of a file or folder dropped on it.
class OVDropTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit OVDropTextEdit(QWidget *parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
