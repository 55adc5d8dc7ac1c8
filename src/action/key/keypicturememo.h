#pragma once

#include "fontstyleglobal.h"

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

// Everything that shapes a key's composed picture: what the key holds, the device's title style, and
// the change counts of the folders its picture files were looked for in and of the settings folder.
struct KeyPictureInputs
{
    bool cacheable = false; // false while an animation frame or the page number is shown
    QString model;
    QString controller;
    int location = -1;
    QSize widgetSize;
    bool alertMark = false;
    bool okMark = false;
    bool pluginRemoved = false;
    QByteArray background;
    QByteArray pluginPicture; // the bytes of the plugin's picture
    QString uuid;
    int state = 0;
    QJsonArray states;
    QJsonObject settings;
    QJsonArray actions;
    bool userTitleEnabled = true;
    int item = -1;
    QString pluginTitle;
    QStringList manifestTitles;
    int target = 0;
    bool pageGotoChecked = false;
    QString pluginFolder;
    QString profilePath;
    FontStyleGlobal deviceTitleStyle;
    quint64 pictureFolders = 0;
    quint64 settingsFolder = 0; // change count of the settings folder
    bool microphoneMuted = false; // read only for knobs whose picture shows it
    int level = 0; // the knob's level bar
    bool hosted = false; // touch-strip items take a ground and a border

    bool operator==(const KeyPictureInputs &other) const
    {
        return cacheable == other.cacheable && model == other.model && controller == other.controller
               && location == other.location && widgetSize == other.widgetSize && alertMark == other.alertMark
               && okMark == other.okMark && pluginRemoved == other.pluginRemoved
               && sameBytes(background, other.background) && sameBytes(pluginPicture, other.pluginPicture)
               && uuid == other.uuid
               && state == other.state && states == other.states && settings == other.settings
               && actions == other.actions && userTitleEnabled == other.userTitleEnabled && item == other.item
               && pluginTitle == other.pluginTitle && manifestTitles == other.manifestTitles
               && target == other.target
               && pageGotoChecked == other.pageGotoChecked && sameText(pluginFolder, other.pluginFolder)
               && sameText(profilePath, other.profilePath)
               && sameStyle(deviceTitleStyle, other.deviceTitleStyle)
               && pictureFolders == other.pictureFolders && settingsFolder == other.settingsFolder
               && microphoneMuted == other.microphoneMuted && level == other.level
               && hosted == other.hosted;
    }

    // Bytes and texts held by both sides are the same without reading them: a remembered picture's
    // bytes are the key's own until the plugin sends others.
    static bool sameBytes(const QByteArray &a, const QByteArray &b) { return a.isSharedWith(b) || a == b; }
    static bool sameText(const QString &a, const QString &b) { return a.isSharedWith(b) || a == b; }

    static bool sameStyle(const FontStyleGlobal &a, const FontStyleGlobal &b)
    {
        return a.TitleColor == b.TitleColor && a.FontFamily == b.FontFamily && a.FontSize == b.FontSize
               && a.FontStyle == b.FontStyle && a.FontUnderline == b.FontUnderline
               && a.TitleAlignment == b.TitleAlignment && a.ShowTitle == b.ShowTitle;
    }
};

// A key's last composed picture with its inputs, and the device payload last encoded from it.
struct KeyPictureMemo
{
    KeyPictureInputs inputs;
    QImage picture;
    bool announced = false; // the composition raised sigIconChanged
    qint64 encodedPicture = 0; // QImage::cacheKey of the encoded picture, 0 for none
    QString encodedModel;
    qint64 encodedOrientation = 0; // KeyOrientation::packed of the preferences it was encoded with
    int encodedCap = 0;
    QByteArray payload;
    // The payload of the pressed look of the encoded picture, the same way.
    qint64 pressedPicture = 0;
    QString pressedModel;
    qint64 pressedOrientation = 0;
    int pressedCap = 0;
    QByteArray pressedPayload;
};
