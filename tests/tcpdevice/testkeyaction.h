#pragma once

#include <QString>

class OVActionCanvasLabel;

// Gives the key an action whose state shows a small picture, so the key has an image to send.
void placeAction(OVActionCanvasLabel *key, const QString &uuid, const QString &actionID);
