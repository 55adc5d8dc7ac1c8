#include "hulmetshowwidget.h"

#include "configfile.h"
#include "datafolders.h"
#include "dataformatconversion.h"
#include "folderwatch.h"
#include "hulmetcardwidget.h"
#include "imagestruct.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"

#include <QLabel>
#include <QPainter>

#include <cstring>
#include <optional>
#include <utility>

// The screen's picture: composed on the GUI thread from the cards and the strips at three times the
// surface's size, and handed to the device as one whole-screen JPEG record turned by 90 degrees.

namespace {
const QColor stripGround(173, 216, 230);

QPoint scaledPoint(const QPoint &point, double scale)
{
    return QPoint(qRound(point.x() * scale), qRound(point.y() * scale));
}

bool samePixels(const QImage &a, const QImage &b)
{
    return !a.isNull() && a.size() == b.size() && a.format() == b.format() && a.bytesPerLine() == b.bytesPerLine()
           && std::memcmp(a.constBits(), b.constBits(), size_t(a.sizeInBytes())) == 0;
}

QSize scaledSize(const QSize &size, double scale)
{
    return QSize(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)));
}

// Where the surface's layout puts a card and a strip (its margins 10 and 7, spacing 8, the card
// area's spacing 10, the strip area's top margin 4 and spacing 16), whether or not the editor was
// laid out on screen yet.
constexpr int contentLeft = 10;
constexpr int contentTop = 7;
QPoint cardOrigin(int ordinal) { return QPoint(contentLeft + ordinal * (HulmetCardWidget::side + 10), contentTop); }
QPoint stripOrigin(int cards, int index)
{
    const int left = cards == 0 ? contentLeft : contentLeft + cards * (HulmetCardWidget::side + 10) - 10 + 8;
    return QPoint(left, contentTop + 4 + index * (60 + 16));
}
}

bool HulmetShowWidget::previewWanted()
{
    // Asked on every frame: the settings file is read again only after its folder changed.
    static FolderWatch watch;
    static std::optional<std::pair<quint64, bool>> known;
    const quint64 generation = watch.generationIn(DataFolders::appData(), &DataFolders::config);
    if (!known || known->first != generation)
        known.emplace(generation, ConfigFile::value(QStringLiteral("Hulmet/showDevicePreview"), false).toBool());
    return known->second;
}

void HulmetShowWidget::updateFrameTimer()
{
    // The device hears of an emptied scene once more (its black frame) before the timer rests.
    const bool hasContainer = m_cardCount != 0 || m_touchBarCount != 0;
    if ((hasContainer || m_sentScene) && !m_frameTimer.isActive())
        m_frameTimer.start();
}

QList<QImage> HulmetShowWidget::getCardImages() const
{
    QList<QImage> images;
    for (HulmetCardWidget *card : m_cards) {
        if (card->isActive())
            images.append(card->cardImage());
    }
    return images;
}

QImage HulmetShowWidget::getDeviceImage() const
{
    if (!m_surface)
        return {};
    // The screen has no transparency: an opaque picture encodes without a conversion.
    QImage picture(scaledSize(m_surface->size(), imageScale), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    int ordinal = 0;
    for (HulmetCardWidget *card : m_cards) {
        if (card->isActive())
            painter.drawImage(scaledPoint(cardOrigin(ordinal++), imageScale), card->cardImage());
    }
    QList<OVActionTouchBarWidget *> strips;
    if (m_touchBarCount >= 1)
        strips.append(m_firstStrip);
    if (m_touchBarCount > 1)
        strips.append(m_secondStrip);
    for (int index = 0; index < strips.size(); ++index) {
        const QImage image = strips.at(index)->getTouchBarImage();
        if (image.isNull())
            continue;
        QImage grounded(image.size(), image.format());
        grounded.fill(stripGround);
        QPainter ground(&grounded);
        ground.drawImage(0, 0, image);
        ground.end();
        painter.drawImage(scaledPoint(stripOrigin(m_cardCount, index), imageScale), grounded);
    }
    return picture;
}

void HulmetShowWidget::refreshDeviceFrame()
{
    if (m_cardCount == 0 && m_touchBarCount == 0) {
        if (m_preview)
            m_preview->hide();
        // The device would keep the last scene: it is told once that nothing is shown.
        if (m_sentScene) {
            QImage black(scaledSize(m_surface->size(), imageScale), QImage::Format_RGB32);
            black.fill(Qt::black);
            sendFrame(black);
            m_sentScene = false;
        }
        m_frameTimer.stop();
        return;
    }
    // Most ticks find the cards and strips as they were: the last frame is sent again, not composed.
    const QList<qint64> sources = frameSources();
    const bool unchanged = sources == m_sentSources && !m_sentPicture.isNull();
    const QImage picture = unchanged ? m_sentPicture : getDeviceImage();
    if (picture.isNull())
        return;
    if (previewWanted()) {
        if (!unchanged || !m_preview || !m_preview->isVisible())
            showPreview(picture);
    } else if (m_preview) {
        m_preview->hide();
    }
    // Grey scenes are sent too: the device would otherwise keep showing the previous one.
    sendFrame(picture);
    m_sentSources = m_sentPicture.isNull() ? QList<qint64>() : sources;
    m_sentScene = true;
}

QList<qint64> HulmetShowWidget::frameSources()
{
    QList<qint64> sources{m_surface ? m_surface->width() : 0, m_surface ? m_surface->height() : 0, m_touchBarCount};
    for (HulmetCardWidget *card : std::as_const(m_cards))
        sources << (card->isActive() ? card->cardImage().cacheKey() : 0);
    if (m_touchBarCount >= 1)
        sources << m_firstStrip->getTouchBarImage().cacheKey();
    if (m_touchBarCount > 1)
        sources << m_secondStrip->getTouchBarImage().cacheKey();
    return sources;
}

void HulmetShowWidget::sendFrame(const QImage &picture)
{
    OVDevice *device = liveDevice();
    if (!device)
        return;
    // A frame with the pixels of the one before is sent again unencoded.
    if (picture.cacheKey() != m_sentPicture.cacheKey() && !samePixels(picture, m_sentPicture)) {
        m_sentPayload = DataFormatConversion::QImageToQByteArray(picture, "JPG", -1, true, 90.0, false, false);
        m_sentPicture = m_sentPayload.isEmpty() ? QImage() : picture;
    }
    ImageStruct record;
    record.type = ImageStruct::WholeScreenImage;
    record.payload = m_sentPayload;
    device->sendSingleData(record, false);
}

void HulmetShowWidget::showPreview(const QImage &picture)
{
    if (!m_preview) {
        m_preview = new QLabel(this, Qt::Window);
        m_preview->setObjectName(QStringLiteral("hulmetDeviceImagePreview"));
        m_preview->setWindowTitle(QStringLiteral("Hulmet Device Image Preview"));
        m_preview->setAlignment(Qt::AlignCenter);
        m_preview->setAttribute(Qt::WA_DeleteOnClose, false);
        m_preview->setStyleSheet(QStringLiteral("QLabel{background:#000;}"));
    }
    if (m_preview->size() != picture.size())
        m_preview->setFixedSize(picture.size());
    m_preview->setPixmap(QPixmap::fromImage(picture));
    if (!m_preview->isVisible())
        m_preview->show();
}
