/*
 * Draws a 72 by 72 picture, encodes it as PNG in memory and stores it in the key's action as a
 * data URI.
 */
#include "testkeyaction.h"

#include "actiondata.h"
#include "ovactioncanvaslabel.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

void placeAction(OVActionCanvasLabel *key, const QString &uuid, const QString &actionID)
{
    QImage picture(72, 72, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    // Starts from the key's present data, so fields not set here keep their values.
    ActionData action = key->getActionData();
    action.UUID = uuid;
    action.ActionID = actionID;
    action.States = QJsonArray{QJsonObject{{"Image", "data:image/png;base64," + QString::fromLatin1(png.toBase64())}}};
    key->setActionData(action, false);
}
