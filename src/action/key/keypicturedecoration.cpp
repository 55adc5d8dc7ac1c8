#include "keypicturedecoration.h"

#include "keydata.h"
#include "keyplacement.h"
#include "keytitles.h"
#include "keytitlestyle.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "titledrawing.h"

#include <QJsonArray>
#include <QPixmap>

// A title the state holds counts as the user's only when it is not the one the plugin's manifest
// gave that state: a plugin's title shows over a manifest's, never over the user's.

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

KeyPictureDecoration::KeyPictureDecoration(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyTitles &titles)
    : m_key(key), m_data(data), m_placement(placement), m_titles(titles)
{
}

void KeyPictureDecoration::drawText(QImage &image, const QString &text, int item) const
{
    if (image.isNull() || text.isEmpty())
        return;
    const KeyTitleStyle style = m_titles.style(item);
    TitleDrawing::drawTitle(image, text, style, TitleDrawing::deviceOutline(style.colour),
                            TitleDrawing::isDoubledFontKey(m_key.getCurrentDeviceUUID(), m_key.getLocation()));
}

void KeyPictureDecoration::drawDeviceTitle(QImage &image, int item) const
{
    if (image.isNull())
        return;
    const QString uuid = m_data.action.UUID;
    if (uuid == pageIndicator) {
        drawText(image, pageIndicatorText(m_key), item);
        return;
    }
    if (uuid == pageGoto && m_placement.pageGotoChecked())
        drawText(image, QString::number(m_key.getPageIndex()), item);
    const bool shown = m_titles.showTitle(-1, item) && (m_key.getTarget() == 0 || m_key.getTarget() == 1);
    if (!shown)
        return;
    // The user's title first, then the plugin's, then the one the manifest gave the state.
    const QString own = m_titles.stateTitle(item);
    const QString plugin = m_key.getTmpDisplayString();
    drawText(image, m_titles.isUserGiven(own, item) || plugin.isEmpty() ? own : plugin, item);
}

void KeyPictureDecoration::drawPreviewTitle(QPixmap &pixmap) const
{
    if (pixmap.isNull())
        return;
    const QString uuid = m_data.action.UUID;
    QString text;
    if (uuid == pageIndicator) {
        text = pageIndicatorText(m_key);
    } else if (uuid == pageGoto) {
        text = m_placement.pageGotoChecked() ? QString::number(m_key.getPageIndex()) : QString();
    } else if (m_titles.showTitle(-1, -2) && (m_key.getTarget() == 0 || m_key.getTarget() == 1)) {
        const QString own = m_titles.stateTitle(-2);
        const QString plugin = m_key.getTmpDisplayString();
        if (m_titles.isUserGiven(own, -2)) {
            text = own;
            if (!plugin.isEmpty())
                text += '\n' + plugin;
        } else {
            text = plugin.isEmpty() ? own : plugin;
        }
    }
    if (text.isEmpty())
        return;
    const KeyTitleStyle style = m_titles.style(-2);
    QImage image = pixmap.toImage();
    TitleDrawing::drawTitle(image, text, style, TitleDrawing::previewOutline(style.colour),
                            TitleDrawing::isDoubledFontKey(m_key.getCurrentDeviceUUID(), m_key.getLocation()));
    pixmap = QPixmap::fromImage(image);
}
