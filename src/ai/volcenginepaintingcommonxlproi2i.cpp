/*
 * Stacks the picture button, the plain inputs and two optional argument groups in one column. The
 * button and the picture it loads come from the base class, and the groups handle their own
 * showing and hiding.
 */
#include "volcenginepaintingcommonxlproi2i.h"

#include "controlnetargswidget.h"
#include "paintingformrows.h"
#include "stylereferenceargswidget.h"

#include <QVBoxLayout>

using namespace PaintingFormRows;

volcenginePaintingCommonXLProI2I::volcenginePaintingCommonXLProI2I(QWidget *parent)
    : PaintingImageForm(parent)
{
    auto *layout = new QVBoxLayout(this);
    addTitle(layout, QStringLiteral("CommonXLProI2I"), this);
    layout->addWidget(openFileButton());
    addLineEdit(layout, QStringLiteral("Prompt:"), QStringLiteral("promptInputObj"), QString(), this);
    addSeed(layout, this);
    addDoubleSpinBox(layout, QStringLiteral("Scale:"), QStringLiteral("scaleInputObj"), 7.0, this);
    addSpinBox(layout, QStringLiteral("ddim_steps:"), QStringLiteral("ddim_stepsInputObj"), 20, this);
    addCheckBox(layout, QStringLiteral("Return URL"), QStringLiteral("returnUrlCheckBoxObj"), this);
    auto *controlNet = new ControlnetArgsWidget(this);
    // The groups get names of their own, so a lookup can find the group first and then its check
    // box and inputs.
    controlNet->setObjectName(QStringLiteral("controlnetArgsWidgetPageObj"));
    layout->addWidget(controlNet);
    auto *styleReference = new StyleReferenceArgsWidget(this);
    styleReference->setObjectName(QStringLiteral("styleReferenceArgsWidgetPageObj"));
    // Placed last, so its rows open below the others when ticked.
    layout->addWidget(styleReference);
}
