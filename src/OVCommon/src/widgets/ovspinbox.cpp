/*
 * Wraps a spin box's inner line edit so that its selection can be suppressed and its validator
 * replaced. The line edit belongs to the spin box and is fetched once in the constructor.
 */
#include "ovspinbox.h"

#include <QLineEdit>

OVSpinBox::OVSpinBox(QWidget *parent)
    : QSpinBox(parent)
    , m_lineEdit(lineEdit())
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void OVSpinBox::enableDeselect(bool enable)
{
    if (enable)
        connect(m_lineEdit, &QLineEdit::selectionChanged, this, &OVSpinBox::onSelectionChanged);
    else
        disconnect(m_lineEdit, &QLineEdit::selectionChanged, this, &OVSpinBox::onSelectionChanged);
}

void OVSpinBox::setValidator(const QValidator *validator)
{
    m_lineEdit->setValidator(validator);
}

const QValidator *OVSpinBox::validator() const
{
    return m_lineEdit->validator();
}

void OVSpinBox::onSelectionChanged()
{
    // Deselecting emits selectionChanged again; the check ends that second call, which finds
    // nothing selected.
    if (m_lineEdit->hasSelectedText())
        m_lineEdit->deselect();
}
