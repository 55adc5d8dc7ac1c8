#pragma once

#include <QString>

#include <functional>

// The folder and file pickers of the path forms; tests put their own answers in place.
struct PathDialogs
{
    // A folder chosen under start; empty when cancelled.
    static std::function<QString(const QString &title, const QString &start)> chooseFolder;
    // A file chosen under start; empty when cancelled.
    static std::function<QString(const QString &title, const QString &start, const QString &filters)> chooseFile;
};
