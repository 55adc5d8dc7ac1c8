/*
 * Builds three labelled inputs, starting at depth, 0.4 and 0, and hands them to the base group.
 */
#include "controlnetargswidget.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

ControlnetArgsWidget::ControlnetArgsWidget(QWidget *parent)
    : PaintingArgsGroup(QString::fromUtf8("Controlnet参数"), QStringLiteral("ControlnetArgs"),
                        QStringLiteral("controlnetArgsCheckboxObj"), parent)
{
    auto *type = new QLineEdit(QStringLiteral("depth"), this);
    // The page reads the inputs by these object names, so a changed name must change in
    // douBaoAIFeaturePage::readForm() too.
    type->setObjectName(QStringLiteral("typeLabelInputObj"));
    auto *strength = new QDoubleSpinBox(this);
    strength->setObjectName(QStringLiteral("strengthLabelInputObj"));
    strength->setValue(0.4);
    auto *index = new QSpinBox(this);
    index->setObjectName(QStringLiteral("binary_data_indexInputObj"));
    addPairs({{"type:", type}, {"strength:", strength}, {"binary_data_index:", index}});
}
