#pragma once

#include <QWidget>

// The text-to-image form (model "common2L"): prompt, schedule configuration, seed, scale, steps and
// the return-URL and super-resolution boxes.
class volcenginePaintingCommon2L_T2I : public QWidget
{
    Q_OBJECT
public:
    explicit volcenginePaintingCommon2L_T2I(QWidget *parent = nullptr);
};
