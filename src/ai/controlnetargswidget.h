#pragma once

#include "paintingargsgroup.h"

// The ControlNet arguments of the image-to-image form: type, strength and input image index.
class ControlnetArgsWidget : public PaintingArgsGroup
{
    Q_OBJECT
public:
    explicit ControlnetArgsWidget(QWidget *parent = nullptr);
};
