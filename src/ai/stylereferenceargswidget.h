#pragma once

#include "paintingargsgroup.h"

// The style-reference arguments of the image-to-image form: identity and style weights and the
// input image index.
class StyleReferenceArgsWidget : public PaintingArgsGroup
{
    Q_OBJECT
public:
    explicit StyleReferenceArgsWidget(QWidget *parent = nullptr);
};
