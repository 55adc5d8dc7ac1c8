#pragma once

#include "paintingimageform.h"

// The image-to-image form (model "commonXLpro"): an input picture, prompt, seed, scale, steps, the
// return-URL box and the ControlNet and style-reference groups.
class volcenginePaintingCommonXLProI2I : public PaintingImageForm
{
    Q_OBJECT
public:
    explicit volcenginePaintingCommonXLProI2I(QWidget *parent = nullptr);
};
