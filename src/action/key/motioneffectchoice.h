#pragma once

#include <QString>
#include <QStringList>

// Which press effect a key of a full-screen model plays: its own or its page's effect file, or a
// random one of the built-in effect library.
class MotionEffectChoice
{
public:
    // The effect settings of a page's manifest.
    struct Page
    {
        int mode = 0;        // "motionGraphModeAllorKey": 1 full-screen effects, 0 key effects
        bool useAll = false; // "useAllKey"
        int random = 0;      // "motionGraphModeRandom"
        QString effect;      // "allMotionEffects"
    };

    // The effect file for a press; draw is a random number from 0 to 999, libraryFiles lists the
    // library of the kind the settings choose (fullScreenLibrary tells which). Empty for none.
    static QString effectPath(const Page &page, int keyRandom, const QString &keyEffect, const QString &pageFolder,
                              int draw, const QStringList &libraryFiles);
    // Whether the settings draw a random effect, and from the full-screen library.
    static bool drawsRandom(const Page &page, int keyRandom);
    static bool fullScreenLibrary(const Page &page);
    // The effect files of a library root list: "*.gif" files of each existing folder, oldest first.
    static QStringList library(const QStringList &folders);
    // The library folders of key effects or of full-screen effects: the data folder's, then the
    // program's resources'.
    static QStringList libraryFolders(bool fullScreen);
    // The file of an effect name in the page's Images folder; empty for anything but a plain name.
    static QString pageFile(const QString &pageFolder, const QString &name);
};
