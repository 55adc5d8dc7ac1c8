#include "ovactioncanvaslabel.h"

#include "keyplacement.h"
#include "ovprofilemanager.h"
#include "titledrawing.h"

#include <QJsonArray>

// The key's title drawn onto its pictures: the device picture shows one title, the canvas preview
// joins the user's and the plugin's on two lines. A title the state holds counts as the user's
// only when it is not the one the plugin's manifest gave that state: a plugin's title shows over a
// manifest's, never over the user's.

namespace {
const QString pageIndicator = QStringLiteral("com.verrow.orvane.page.indicator");
const QString pageGoto = QStringLiteral("com.verrow.orvane.page.goto");

// The page indicator's number: the current page's place among the main profile's pages.
QString pageIndicatorText(const OVActionCanvasLabel &key)
{
    const QJsonObject pages = OVProfileManager::getProfilePages(key.getCurrentMainProfileName(),
                                                                key.getCurrentMainProfilePath());
    const QString current = pages.value("Current").toString();
    const int place = current.isEmpty() ? 1 : int(pages.value("Pages").toArray().toVariantList().indexOf(current)) + 1;
    return place > 0 ? QString::number(place) : QString();
}
}

QString OVActionCanvasLabel::stateTitle(int item) const
{
    if (!userTitleEnabled())
        return QString();
    const QString title = getTitle(-1, item);
    // Blanks and line breaks alone (a Return in the title field) are no title.
    return title.trimmed().isEmpty() ? QString() : title;
}

bool OVActionCanvasLabel::isUserGivenTitle(const QString &title, int item) const
{
    if (title.isEmpty())
        return false;
    // A multi-action item's states keep what their own manifests gave them.
    if (item >= 0 || multiActionItemIndex != -1)
        return true;
    const int state = getState(item);
    return state < 0 || state >= actionData.ManifestTitles.size() || actionData.ManifestTitles.at(state) != title;
}

KeyTitleStyle OVActionCanvasLabel::titleStyle(int item) const
{
    KeyTitleStyle style;
    const QString family = getTitleFontFramily(-1, item);
    if (!family.isEmpty())
        style.family = family;
    style.pointSize = getTitleFontSize(-1, item);
    style.bold = getTitleBoldState(-1, item);
    style.italic = getTitleItalicState(-1, item);
    style.underline = getTitleUnderlineState(-1, item);
    style.colour = getTitleColor(-1, item);
    style.alignment = getTitleAlignment(-1, item);
    return style;
}

void OVActionCanvasLabel::drawSpecifyTextToImage(QImage &image, const QString &text, bool, int item)
{
    if (image.isNull() || text.isEmpty())
        return;
    const KeyTitleStyle style = titleStyle(item);
    TitleDrawing::drawTitle(image, text, style, TitleDrawing::deviceOutline(style.colour),
                            TitleDrawing::isDoubledFontKey(getCurrentDeviceUUID(), getLocation()));
}

void OVActionCanvasLabel::drawTextToImage(QImage &image, bool outlined, int item)
{
    if (image.isNull())
        return;
    const QString uuid = actionData.UUID;
    if (uuid == pageIndicator) {
        drawSpecifyTextToImage(image, pageIndicatorText(*this), outlined, item);
        return;
    }
    if (uuid == pageGoto && m_placement->pageGotoChecked())
        drawSpecifyTextToImage(image, QString::number(getPageIndex()), outlined, item);
    const bool shown = getShowTitleState(-1, item) && (getTarget() == 0 || getTarget() == 1);
    if (!shown)
        return;
    // The user's title first, then the plugin's, then the one the manifest gave the state.
    const QString own = stateTitle(item);
    const QString plugin = getTmpDisplayString();
    drawSpecifyTextToImage(image, isUserGivenTitle(own, item) || plugin.isEmpty() ? own : plugin, outlined, item);
}

// The preview joins the user's and the plugin's title; a given text in the title style of the key
// or item.
void OVActionCanvasLabel::drawTextToPixmap(QPixmap &pixmap, bool)
{
    if (pixmap.isNull())
        return;
    const QString uuid = actionData.UUID;
    QString text;
    if (uuid == pageIndicator) {
        text = pageIndicatorText(*this);
    } else if (uuid == pageGoto) {
        text = m_placement->pageGotoChecked() ? QString::number(getPageIndex()) : QString();
    } else if (getShowTitleState(-1, -2) && (getTarget() == 0 || getTarget() == 1)) {
        const QString own = stateTitle(-2);
        const QString plugin = getTmpDisplayString();
        if (isUserGivenTitle(own, -2)) {
            text = own;
            if (!plugin.isEmpty())
                text += '\n' + plugin;
        } else {
            text = plugin.isEmpty() ? own : plugin;
        }
    }
    if (text.isEmpty())
        return;
    const KeyTitleStyle style = titleStyle(-2);
    QImage image = pixmap.toImage();
    TitleDrawing::drawTitle(image, text, style, TitleDrawing::previewOutline(style.colour),
                            TitleDrawing::isDoubledFontKey(getCurrentDeviceUUID(), getLocation()));
    pixmap = QPixmap::fromImage(image);
}
