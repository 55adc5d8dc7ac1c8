#pragma once

#include "keytitlestyle.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// What turns a picture into a finished key picture: its size, ground, border, title and corners.
struct KeyImageFrame
{
    QSize size;
    QImage background; // hosted keys: the state's ground, see KeyImageComposer::hostedBackground
    int borderWidth = 0;
    QColor borderColour = Qt::white;
    int borderStyle = 0;
    QString title;
    KeyTitleStyle titleStyle;
    bool doubledTitle = false;
    bool roundedCorners = false; // corners of radius height / 9
};

// Composes key pictures; pure picture work, safe on any thread.
class KeyImageComposer
{
public:
    // Fits picture into the frame's size over its ground, then borders, titles and rounds it.
    static QImage compose(QImage picture, const KeyImageFrame &frame);
    // The same for encoded bytes; a null image when the bytes are no picture.
    static QImage composeBytes(const QByteArray &bytes, const KeyImageFrame &frame);
    // The ground of a hosted key: its colour with the state's background picture centred, drawn at
    // (100 - transparency) % opacity.
    static QImage hostedBackground(const QSize &size, const QColor &colour, const QImage &picture, int transparency);
};
