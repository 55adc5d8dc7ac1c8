/*
 * Stacks the picture button from the base class above the prompt, seed, scale and return-URL rows.
 * There is no steps row, in line with PaintingRequest::body(), which writes ddim_steps only for
 * the other two forms.
 */
#include "volcenginepaintingseededit.h"

#include "paintingformrows.h"

#include <QVBoxLayout>

using namespace PaintingFormRows;

volcenginePaintingSeedEdit::volcenginePaintingSeedEdit(QWidget *parent)
    : PaintingImageForm(parent)
{
    auto *layout = new QVBoxLayout(this);
    addTitle(layout, QStringLiteral("SeedEdit"), this);
    layout->addWidget(openFileButton());
    addLineEdit(layout, QStringLiteral("Prompt:"), QStringLiteral("promptInputObj"), QString(), this);
    addSeed(layout, this);
    addDoubleSpinBox(layout, QStringLiteral("Scale:"), QStringLiteral("scaleInputObj"), 0.5, this);
    addCheckBox(layout, QStringLiteral("Return URL"), QStringLiteral("returnUrlCheckBoxObj"), this);
}
