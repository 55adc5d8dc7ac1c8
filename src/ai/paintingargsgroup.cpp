/*
 * Puts label and input rows under a check box and shows or hides them together when the box
 * changes. The base constructor makes the layout first; a subclass constructor then hands its
 * inputs to addPairs(), which also records them for the later toggling.
 */
#include "paintingargsgroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

PaintingArgsGroup::PaintingArgsGroup(const QString &windowTitle, const QString &checkBoxText,
                                     const QString &checkBoxName, QWidget *parent)
    : QWidget(parent)
    , m_checkBox(new QCheckBox(checkBoxText, this))
{
    m_checkBox->setObjectName(checkBoxName);
    setWindowTitle(windowTitle);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_checkBox);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &PaintingArgsGroup::onCheckboxStateChanged);
}

void PaintingArgsGroup::addPairs(std::initializer_list<Pair> pairs)
{
    // The cast holds because the constructor installs a QVBoxLayout on this widget.
    auto *rows = static_cast<QVBoxLayout *>(layout());
    for (const Pair &pair : pairs) {
        auto *label = new QLabel(QString::fromLatin1(pair.label), this);
        rows->addWidget(label);
        rows->addWidget(pair.input);
        // Hidden to match the box, which starts unticked and so sends no first signal.
        label->hide();
        pair.input->hide();
        m_labels << label;
        m_inputs << pair.input;
    }
}

void PaintingArgsGroup::onCheckboxStateChanged(int state)
{
    const bool shown = state == Qt::Checked;
    for (QLabel *label : std::as_const(m_labels))
        label->setVisible(shown);
    for (QWidget *input : std::as_const(m_inputs))
        input->setVisible(shown);
}
