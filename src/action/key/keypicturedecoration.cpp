/*
 * Draws onto pictures that already have their final size: titles, level bar, border and rounded
 * corners. Each step works on the picture passed in and leaves it alone when its condition does
 * not hold, so callers can run the steps without checking first. The order is the caller's:
 * corners belong last, since they cut into whatever was drawn before. Device titles and preview
 * titles follow separate rules for combining the user's text with the plugin's. The level bar asks
 * the system or the stored brightness for its value each time it is drawn.
 */
#include "keypicturedecoration.h"

#include "devicedatasheet.h"
#include "imagedecorations.h"
#include "keybuiltinnames.h"
#include "keydata.h"
#include "keyface.h"
#include "keyplacement.h"
#include "keypluginpictures.h"
#include "keytitles.h"
#include "keytitlestyle.h"
#include "levelbar.h"
#include "ovcoreconfiguration.h"
#include "ovprofilemanager.h"
#include "titledrawing.h"
#include "utilities.h"
#include "volumecontroller.h"

#include <QJsonArray>
#include <QPixmap>

#include <climits>

// A title the state holds counts as the user's only when it is not the one the plugin's manifest
// gave that state: a plugin's title shows over a manifest's, never over the user's.

namespace {
const QString pageIndicator = QStringLiteral("com.verrow.orvane.page.indicator");
const QString pageGoto = QStringLiteral("com.verrow.orvane.page.goto");
const QString multimedia = QStringLiteral("com.verrow.orvane.system.multimedia");
const QString volume = QStringLiteral("com.verrow.orvane.system.volume");
const QString brightness = QStringLiteral("com.verrow.orvane.device.brightness");
const QString microphone = QStringLiteral("com.verrow.orvane.quickcontrol.microphone");

// level's answer when the knob shows no bar.
constexpr int noLevel = INT_MIN;

// The page indicator's number: the current page's place among the main profile's pages.
QString pageIndicatorText(const KeyPlacement &placement)
{
    const QJsonObject pages = OVProfileManager::getProfilePages(placement.mainProfileName(),
                                                                placement.mainProfilePath());
    const QString current = pages.value("Current").toString();
    // Pages count from 1: the third entry has index 2 and gives "3". With no current page the
    // answer is "1". A current page that is not in the list gives -1 + 1 = 0, hence an empty text,
    // which both callers leave undrawn.
    const int place = current.isEmpty() ? 1 : int(pages.value("Pages").toArray().toVariantList().indexOf(current)) + 1;
    return place > 0 ? QString::number(place) : QString();
}
}

KeyPictureDecoration::KeyPictureDecoration(const KeyData &data, const KeyPlacement &placement, const KeyFace &face,
                                           const KeyPluginPictures &pluginPictures, const KeyTitles &titles,
                                           const KeyBuiltinNames &names)
    : m_data(data), m_placement(placement), m_face(face), m_pluginPictures(pluginPictures), m_titles(titles),
      m_names(names)
{
}

void KeyPictureDecoration::drawText(QImage &image, const QString &text, int item) const
{
    if (image.isNull() || text.isEmpty())
        return;
    const KeyTitleStyle style = m_titles.style(item);
    TitleDrawing::drawTitle(image, text, style, TitleDrawing::deviceOutline(style.colour),
                            TitleDrawing::isDoubledFontKey(m_placement.model(), m_placement.location()));
}

void KeyPictureDecoration::drawDeviceTitle(QImage &image, int item) const
{
    if (image.isNull())
        return;
    const QString uuid = m_data.action.UUID;
    // The indicator shows its number and nothing else, so neither the state's title nor the
    // plugin's is considered.
    if (uuid == pageIndicator) {
        drawText(image, pageIndicatorText(m_placement), item);
        return;
    }
    if (uuid == pageGoto && m_placement.pageGotoChecked())
        drawText(image, QString::number(m_data.pageIndex()), item);
    const bool shown =
        m_titles.showTitle(-1, item) && (m_pluginPictures.target() == 0 || m_pluginPictures.target() == 1);
    if (!shown)
        return;
    // The user's title first, then the plugin's, then the one the manifest gave the state.
    const QString own = m_titles.stateTitle(item);
    const QString plugin = m_pluginPictures.displayString();
    // With "Mute" from the manifest and "On" from the plugin, "On" is drawn. Had the user typed
    // "Desk", "Desk" would stay. Without a plugin title the state's own is used, wherever it came
    // from.
    drawText(image, m_titles.isUserGiven(own, item) || plugin.isEmpty() ? own : plugin, item);
}

void KeyPictureDecoration::drawPreviewTitle(QPixmap &pixmap) const
{
    if (pixmap.isNull())
        return;
    const QString uuid = m_data.action.UUID;
    QString text;
    if (uuid == pageIndicator) {
        text = pageIndicatorText(m_placement);
    } else if (uuid == pageGoto) {
        text = m_placement.pageGotoChecked() ? QString::number(m_data.pageIndex()) : QString();
    } else if (m_titles.showTitle(-1, -2) && (m_pluginPictures.target() == 0 || m_pluginPictures.target() == 1)) {
        const QString own = m_titles.stateTitle(-2);
        const QString plugin = m_pluginPictures.displayString();
        // Unlike the device picture, the preview has both: the user's "Desk" and the plugin's "On"
        // become two lines, "Desk" above "On". A manifest title is still replaced, not joined.
        if (m_titles.isUserGiven(own, -2)) {
            text = own;
            if (!plugin.isEmpty())
                text += '\n' + plugin;
        } else {
            text = plugin.isEmpty() ? own : plugin;
        }
    }
    // Leaving before the conversion spares an untitled pixmap the way to an image and back.
    if (text.isEmpty())
        return;
    const KeyTitleStyle style = m_titles.style(-2);
    // The title is drawn on a QImage, so the pixmap is converted and the caller's replaced by the
    // result.
    QImage image = pixmap.toImage();
    TitleDrawing::drawTitle(image, text, style, TitleDrawing::previewOutline(style.colour),
                            TitleDrawing::isDoubledFontKey(m_placement.model(), m_placement.location()));
    pixmap = QPixmap::fromImage(image);
}

// Only knobs on families 6 and 8 have a bar. The item's action is passed in by the caller, while
// the key's own action is read here.
int KeyPictureDecoration::level(const QString &itemActionUUID, int item) const
{
    if (m_placement.controller() != QLatin1String("Knob"))
        return noLevel;
    const QString model = m_placement.model();
    const int family = model.isEmpty() ? 0 : DeviceDatasheet::getOriginType(model);
    if (family != 6 && family != 8)
        return noLevel;
    // For an item (0 and up) the key's own action must not count, so own stays empty and matches
    // none of the names below. For the key itself, either its own action or the passed one may
    // match.
    const QString own = item < 0 ? m_data.action.UUID : QString();
    const auto names = [&](const QString &uuid) { return own == uuid || itemActionUUID == uuid; };
    if (names(multimedia) || names(volume)) {
        const int index = m_names.actionIndex(item);
        // These actions cover several functions, told apart by their index; only 0 and 18 bring up
        // the loudspeaker bar.
        return index == 0 || index == 18 ? VolumeController().getLoudspeakerVolume() : noLevel;
    }
    if (names(brightness) || (item < 0 && m_data.actionUUID() == brightness))
        return Utilities::getDeviceBrightness(OVCoreConfiguration::getSoftwareUUID(), model,
                                              m_placement.deviceSerialNumber());
    if (names(microphone)) {
        VolumeController controller;
        // A muted microphone has no bar at all, which keeps it apart from one whose volume is 0.
        return controller.isMicrophoneMute() ? noLevel : controller.getMicrophoneVolume();
    }
    return noLevel;
}

void KeyPictureDecoration::drawLevelBar(QImage &picture, const QString &itemActionUUID, int item) const
{
    const int shown = level(itemActionUUID, item);
    if (shown != noLevel)
        LevelBar::draw(picture, shown);
}

void KeyPictureDecoration::hostedBorder(QImage &picture, int item) const
{
    if (!m_face.isHostedItem())
        return;
    const QJsonObject settings = m_data.settings(item);
    // A missing or zero width means no border. With a width set, a missing colour falls back to
    // white and a missing style to 0.
    const int width = settings.value(QLatin1String("borderWidth")).toInt(0);
    if (width > 0)
        picture = ImageDecorations::addBorderToImage(
            picture, width, QColor(settings.value(QLatin1String("borderColor")).toString(QStringLiteral("#ffffff"))),
            settings.value(QLatin1String("borderStyle")).toInt(0));
}

bool KeyPictureDecoration::roundsCorners() const
{
    // Without a model there is no family to look up, so the corners stay square.
    const QString model = m_placement.model();
    return !model.isEmpty() && DeviceDatasheet::getOriginType(model) == 8;
}

void KeyPictureDecoration::roundCorners(QImage &picture) const
{
    // The radius follows the picture's height, so the corners look alike at each size: 72 pixels
    // give 8, and 140 give 15 after the integer division.
    if (!picture.isNull() && roundsCorners())
        ImageDecorations::addRoundedCorners(picture, picture.height() / 9, picture.height() / 9);
}

void KeyPictureDecoration::roundCorners(QPixmap &picture) const
{
    if (!picture.isNull() && roundsCorners())
        ImageDecorations::addRoundedCorners(picture, picture.height() / 9, picture.height() / 9);
}
