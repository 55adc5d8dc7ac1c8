#pragma once

#include <QString>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// The rows the painting forms are built of: a fixed English label above its named input.
namespace PaintingFormRows {
QLabel *addTitle(QVBoxLayout *layout, const QString &text, QWidget *parent);
QLineEdit *addLineEdit(QVBoxLayout *layout, const QString &label, const QString &name, const QString &text,
                       QWidget *parent);
// Range 0 to 99 unless given.
QSpinBox *addSpinBox(QVBoxLayout *layout, const QString &label, const QString &name, int value, QWidget *parent,
                     int minimum = 0, int maximum = 99);
// Range 0.00 to 99.99, two decimals, step 1.
QDoubleSpinBox *addDoubleSpinBox(QVBoxLayout *layout, const QString &label, const QString &name, double value,
                                 QWidget *parent);
QCheckBox *addCheckBox(QVBoxLayout *layout, const QString &text, const QString &name, QWidget *parent);
// The seed of every form: -1 to 100, -1 at first.
QSpinBox *addSeed(QVBoxLayout *layout, QWidget *parent);
}
