#pragma once

#include <QString>

// Where an animated key icon comes from: the state image text as the animation start reads it, the
// file in the plugin folder it may name, and whether it is an animation at all.
struct MotionGraphSource
{
    QString image;      // the image text, ".gif" added to a bare name, a doubled ".gif" dropped
    QString pluginPath; // the file of that name in the plugin folder; empty when the name leaves it
    bool animated = false;

    // The source of an image text of a key whose plugin folder is pluginFolder.
    static MotionGraphSource of(const QString &imageText, const QString &pluginFolder);
    // Whether the text is a data URI (any case).
    static bool isDataUri(const QString &text);
    bool isScrambled() const;
};
