/*
 * Loads one picture and scales it into a fixed 20 x 20 label.
 */
#include "orbelksettingsedlabel.h"

#include <QPixmap>

OrbelkSettingsedLabel::OrbelkSettingsedLabel(const QString &picture, QWidget *parent)
    : QLabel(parent)
{
    setPixmap(QPixmap(picture));
    setScaledContents(true);
    setFixedSize(20, 20);
}
