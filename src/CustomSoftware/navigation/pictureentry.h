#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// A fetched picture (empty when it could not be decoded) and the link shown with it.
using PictureEntry = QPair<QImage, QString>;
using PictureEntryList = QList<PictureEntry>;
// Category title -> topic title -> pictures; both levels in case-sensitive text order.
using TutorialContent = QMap<QString, QMap<QString, PictureEntryList>>;
