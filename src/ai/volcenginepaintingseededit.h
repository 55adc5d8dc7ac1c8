#pragma once

#include "paintingimageform.h"

// The edit form (model "seedEdit"): the picture to edit, prompt, seed, scale and the return-URL box.
class volcenginePaintingSeedEdit : public PaintingImageForm
{
    Q_OBJECT
public:
    explicit volcenginePaintingSeedEdit(QWidget *parent = nullptr);
};
