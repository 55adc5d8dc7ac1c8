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
    // The press drew the box pressed; without the usual release handling it must be undone here.
    setDown(false);
    setChecked(!isChecked());
    emit clicked(isChecked());
}
