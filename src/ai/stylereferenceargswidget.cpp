/*
 * Makes the three inputs with their starting values and passes them to addPairs(), which places
 * them in the order of the list and hides them until the box is ticked.
 */
#include "stylereferenceargswidget.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

StyleReferenceArgsWidget::StyleReferenceArgsWidget(QWidget *parent)
    : PaintingArgsGroup(QString::fromUtf8("styleReference参数"), QStringLiteral("StyleReferenceArgs"),
                        QStringLiteral("styleReferenceArgsCheckboxObj"), parent)
{
    auto *idWeight = new QDoubleSpinBox(this);
    idWeight->setObjectName(QStringLiteral("id_weightInputObj"));
    // No range is set, so Qt's default of 0.00 to 99.99 applies.
    idWeight->setValue(0.2);
    auto *styleWeight = new QDoubleSpinBox(this);
    styleWeight->setObjectName(QStringLiteral("style_weightInputObj"));
    styleWeight->setValue(0.0);
    auto *index = new QSpinBox(this);
    index->setObjectName(QStringLiteral("binary_data_indexSRInputObj"));
    addPairs({{"id_weight:", idWeight}, {"style_weight:", styleWeight}, {"binary_data_indexSR:", index}});
}
