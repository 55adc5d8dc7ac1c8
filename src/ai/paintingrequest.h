#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The values of one AI painting request, read from the current form at Generate, and the JSON body
// they make, with its members in the service's order.
struct PaintingRequest
{
    enum class Form { ImageToImage, TextToImage, Edit };

    Form form = Form::ImageToImage;
    QString reqKey;
    QString action;
    QStringList images; // base64 PNG texts
    QString prompt;
    QString reqScheduleConf;
    int seed = -1;
    int ddimSteps = 0;
    float scale = 0;
    bool controlNet = false;
    QString controlNetType;
    float controlNetStrength = 0;
    int controlNetIndex = 0;
    bool styleReference = false;
    float idWeight = 0;
    float styleWeight = 0;
    int styleReferenceIndex = 0;
    bool returnUrl = false;

    // The body text exactly as sent and hashed.
    QByteArray body() const;
    // A float in its shortest exact form with at least one decimal: 7 gives "7.0", 0.45 gives "0.45".
    static QByteArray floatText(float value);
};
