#pragma once

#include <QCheckBox>

// A check box that toggles on the release of any mouse button.
class MyCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit MyCheckBox(QWidget *parent = nullptr);
    MyCheckBox(const QString &text, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
