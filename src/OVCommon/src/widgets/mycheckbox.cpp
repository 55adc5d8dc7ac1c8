#include "mycheckbox.h"

MyCheckBox::MyCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
}

MyCheckBox::MyCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
}

void MyCheckBox::mouseReleaseEvent(QMouseEvent *)
{
    setChecked(!isChecked());
    emit clicked(isChecked());
}
