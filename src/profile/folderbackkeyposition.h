#pragma once

#include <QString>

// Where a folder's back key sits in the child profile, by device model: "column,row".
QString folderBackKeyCoordinates(const QString &model);
