#pragma once

#include <QColor>
#include <QString>

#include <functional>

// The pickers the forms open (folder, file, colour); tests put their own answers in place.
struct InspectorDialogs
{
    // A folder chosen under start; empty when cancelled.
    static std::function<QString(const QString &title, const QString &start)> chooseFolder;
    // A file chosen under start; empty when cancelled.
    static std::function<QString(const QString &title, const QString &start, const QString &filters)> chooseFile;
    // A colour starting from initial; invalid when cancelled.
    static std::function<QColor(const QColor &initial, const QString &title)> chooseColour;
};
