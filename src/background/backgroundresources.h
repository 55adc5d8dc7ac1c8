#pragma once

#include <QString>

// The install data folder beside the program (<program folder>/../Resources): the built-in background
// videos and motion effects and the encryption values' defaults are there. Tests may point it elsewhere.
class BackgroundResources
{
public:
    static QString folder();
    static void setFolder(const QString &folder);
};
