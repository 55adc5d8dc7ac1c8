#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What the program that starts the capture asks for, from its argument pairs; the language and the
// edition it also passes change nothing here.
struct CaptureOptions {
    QSize targetSize;        // the key's size; the picture is fitted into it when scaling is asked for
    bool roundedCorners = false;
    bool proportionalScaling = false;
    bool ellipse = false;
    QString outputFile;      // where the PNG is written; empty when only the clipboard answers
    QString instruction;     // what the overlay tells the user to do, in the user's language

    // Reads "-name value" pairs; other names and a missing last value are skipped.
    static CaptureOptions fromArguments(const QStringList &arguments);
};
