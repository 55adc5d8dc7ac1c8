/*
 * Stacks the rows of the form from top to bottom in call order. The pointers the helpers return
 * are not kept, so the inputs are reached through their object names; renaming one breaks a lookup
 * by that name without a compile error.
 */
#include "volcenginepaintingcommon2l_t2i.h"

#include "paintingformrows.h"

#include <QVBoxLayout>

using namespace PaintingFormRows;

volcenginePaintingCommon2L_T2I::volcenginePaintingCommon2L_T2I(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    addTitle(layout, QStringLiteral("Common2L_T2I"), this);
    addLineEdit(layout, QStringLiteral("Prompt:"), QStringLiteral("promptInputObj"), QString(), this);
    // PaintingRequest::body() writes a member of this name only for action CVProcess with key
    // high_aes_general_v20_L.
    addLineEdit(layout, QStringLiteral("req_schedule_conf:"), QStringLiteral("req_schedule_conf_InputObj"),
                QStringLiteral("general_v20_9B_rephraser"), this);
    addSeed(layout, this);
    addDoubleSpinBox(layout, QStringLiteral("Scale:"), QStringLiteral("scaleInputObj"), 3.5, this);
    addSpinBox(layout, QStringLiteral("ddim_steps:"), QStringLiteral("ddim_stepsInputObj"), 16, this);
    addCheckBox(layout, QStringLiteral("Return URL"), QStringLiteral("returnUrlCheckBoxObj"), this);
    addCheckBox(layout, QStringLiteral("Super Resolution"), QStringLiteral("useSrCheckBoxObj"), this);
}
