#pragma once

#include <QSize>
#include <QString>

class OVDevice;

// What each model takes on its GIF display and screensaver: the groups of models the GIF and
// screensaver windows follow, by the bound device's own model and firmware.
class MediaUploadRules
{
public:
    enum Group {
        NoGroup = -1,
        KazzikD = 1,     // video without turning, any size
        Vizezo = 2,      // video turned 270 degrees, 5120 KiB at most
        Quandrel = 3,    // as Vizezo
        Plenvar = 4,     // hardware family 13: pictures only
        PictureOnly = 5, // pictures only
        Noltic = 6,      // pictures only, 480 × 320
    };
    static constexpr int largestVideoKiB = 5120;
    // The hardware family of the PLENVAR models, whose screensaver holds four media.
    static constexpr int plenvarFamily = 13;

    static Group groupOf(const QString &model);
    // The groups whose new firmware takes a video (GIF window) or a JPEG (screensaver window).
    static bool takesVideo(Group group);
    // The size a picture must have on the picture path.
    static QSize pictureSize(Group group);
    // The clockwise turn of the frames on the video path.
    static int videoRotation(Group group);
    static bool limitsVideoSize(Group group);
    // The models whose GIF upload a closed window breaks off with the interrupt command.
    static bool interruptsGifUpload(const QString &model);
    // The device belongs to a device view and its firmware is the new one ("V25" or "V3").
    static bool hasNewFirmware(const OVDevice *device);
    // The open device of a video group with the new firmware: it takes a video (GIF window) or a
    // JPEG (screensaver window).
    static bool takesNewFormat(const OVDevice *device);
};
