/*
 * Appends rows to a form's vertical layout, so the order of the calls is the order on screen. The
 * helpers make the widgets as children of the given parent, which owns them, and give the inputs
 * an object name, by which they can be found without a kept pointer.
 */
#include "paintingformrows.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
QLabel *label(QVBoxLayout *layout, const QString &text, QWidget *parent)
{
    auto *caption = new QLabel(text, parent);
    layout->addWidget(caption);
    return caption;
}
}

QLabel *PaintingFormRows::addTitle(QVBoxLayout *layout, const QString &text, QWidget *parent)
{
    QLabel *title = label(layout, text, parent);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

QLineEdit *PaintingFormRows::addLineEdit(QVBoxLayout *layout, const QString &caption, const QString &name,
                                         const QString &text, QWidget *parent)
{
    label(layout, caption, parent);
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    layout->addWidget(edit);
    return edit;
}

QSpinBox *PaintingFormRows::addSpinBox(QVBoxLayout *layout, const QString &caption, const QString &name, int value,
                                       QWidget *parent, int minimum, int maximum)
{
    label(layout, caption, parent);
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range must come before the value: a new QSpinBox spans 0 to 99 and setValue() clamps, so
    // a seed of -1 set first would end as 0.
    box->setRange(minimum, maximum);
    box->setValue(value);
    layout->addWidget(box);
    return box;
}

QDoubleSpinBox *PaintingFormRows::addDoubleSpinBox(QVBoxLayout *layout, const QString &caption, const QString &name,
                                                   double value, QWidget *parent)
{
    label(layout, caption, parent);
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setValue(value);
    layout->addWidget(box);
    return box;
}

QCheckBox *PaintingFormRows::addCheckBox(QVBoxLayout *layout, const QString &text, const QString &name,
                                         QWidget *parent)
{
    // The box carries its own text, so no caption row is added above it.
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

QSpinBox *PaintingFormRows::addSeed(QVBoxLayout *layout, QWidget *parent)
{
    // Forms that call this share one object name for the seed, so a lookup has to start at the
    // form wanted, not at a common ancestor.
    return addSpinBox(layout, QStringLiteral("Seed:"), QStringLiteral("seedInputObj"), -1, parent, -1, 100);
}
