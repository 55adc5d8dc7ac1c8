/*
 * Builds the strip's frame and emits it, doing as little work as possible while nothing changes.
 * Each tick checks that the device can receive, then gathers the background and the item pictures
 * and compares their cache keys with those of the last frame. Three caches support this: decoded
 * records per item, composed pictures per cell and the finished frame. An empty strip sends black
 * for about a second and then rests its timer, so code that changes the strip has to call
 * wakeFrameCycle. The background has its own mutex because it may be set from a decoder's thread.
 */
#include "deviceshowwidgetlog.h"
#include "tovrin75showwidget.h"

#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"

#include <QDebug>
#include <QMutexLocker>
#include <QPainter>
#include <QPointer>
#include <QSet>

#include <cmath>

// The strip picture: composed every 40 ms from the three visible cells (or the theme's items), and
// handed to the device view as one 1680 x 176 frame.

namespace {
constexpr int blackFrameMs = 999;
const QColor stripFill(0x07, 0x07, 0x07);
}

void Tovrin75ShowWidget::runFrameCycle()
{
    // A tick that cannot send is skipped while the timer keeps running, so sending resumes by
    // itself once the device is open and the pause is over.
    if (!stripBackground || sendPaused || !device || !device->isHidDeviceOpen())
        return;
    bool empty = false;
    {
        QMutexLocker locker(&backgroundMutex);
        empty = backgroundImage.isNull() && labels.isEmpty();
    }
    if (empty) {
        // The clock starts only on the first empty tick. Later ones send black until 999 ms have
        // passed, about 25 frames at 40 ms each.
        if (!blackFramePhase) {
            blackFramePhase = true;
            blackFrameTimer.start();
        }
        if (blackFrameTimer.elapsed() <= blackFrameMs) {
            QImage black(stripWidth, stripHeight, QImage::Format_RGB888);
            black.fill(Qt::black);
            sendDeviceImage(black);
            return;
        }
        // Nothing to send until the strip changes: the timer rests. A background that came from a
        // decoder's thread meanwhile wakes it again at once.
        frameCycleResting = true;
        frameTimer.stop();
        // The second look comes after the resting flag is set. A background stored before the flag
        // is seen here, and one stored later finds the flag set and wakes the timer itself.
        QMutexLocker locker(&backgroundMutex);
        if (!backgroundImage.isNull())
            wakeFrameCycle();
        return;
    }
    // Content ends the black phase, so the next time the strip becomes empty it gets a full second
    // of black again.
    blackFramePhase = false;
    const QImage frame = getSendDeviceImage();
    if (!frame.isNull())
        sendDeviceImage(frame);
}

void Tovrin75ShowWidget::wakeFrameCycle()
{
    // The atomic exchange lets one caller win: several wake-ups at once lead to a single start,
    // and a running timer is not restarted.
    if (!frameCycleResting.exchange(false))
        return;
    QPointer<Tovrin75ShowWidget> self(this);
    // A timer must be started in its own thread, so a call from another thread is queued to the
    // widget's.
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->frameTimer.start();
    });
}

void Tovrin75ShowWidget::setSendPaused(bool paused)
{
    sendPaused = paused;
    if (!paused)
        wakeFrameCycle();
}

QImage Tovrin75ShowWidget::getSendDeviceImage()
{
    QMutexLocker locker(&displayMutex);
    QImage background;
    {
        QMutexLocker backgroundLocker(&backgroundMutex);
        background = backgroundImage;
    }
    // What the frame is made of: the background, then each picture drawn and where; the last frame
    // is handed out again while they stay the same, so its tiles are not encoded again.
    QList<qint64> sources{background.cacheKey(), isTheme ? 1 : 0};
    QList<QPair<QPoint, QImage>> drawn;
    if (!isTheme) {
        QSet<QWidget *> visible;
        // The row moves left as the strip scrolls, so its negated x over the cell pitch is the
        // scroll position in cells. At 1.25 the first cell is 1 and the fraction 0.25.
        const double position = -cardRow->x() / double(cellPitch);
        const int first = int(std::trunc(position));
        const double fraction = position - first;
        // Five candidates cover a partly scrolled row. With a fraction of 0.25, cell first starts
        // a quarter width left of the edge and j = 3 starts at 2.75 widths. A row pulled past its
        // start has a negative fraction, which shifts the cells right instead.
        for (int j = -1; j <= 3; ++j) {
            const int cell = first + j;
            const int left = screenWidth * (j + 1) - screenWidth - int(std::trunc(fraction * screenWidth));
            // Cells that do not exist or have no pixel inside the strip are dropped before their
            // picture is composed.
            if (cell < 0 || cell >= slotWidgets.size() || !slotWidgets.at(cell) || left < -(screenWidth - 1)
                || left > stripWidth - 1)
                continue;
            visible.insert(slotWidgets.at(cell));
            const QImage picture = getWidgetImage(slotWidgets.at(cell));
            if (!picture.isNull())
                drawn.append({QPoint(left, 0), picture});
        }
        // Only the cells on show keep their pictures.
        for (auto it = cellPictures.begin(); it != cellPictures.end();)
            it = visible.contains(it.key()) ? std::next(it) : cellPictures.erase(it);
    } else {
        for (OVActionCanvasLabel *label : std::as_const(labels)) {
            if (!label->haveAction())
                continue;
            const QImage picture = decodedRecord(label, label->GetIsOnKeyDown());
            if (picture.isNull())
                continue;
            const QJsonObject settings = label->getThisSettings();
            drawn.append({QPoint(int(std::trunc(settings.value(QLatin1String("x")).toDouble())),
                                 int(std::trunc(settings.value(QLatin1String("y")).toDouble()))),
                          picture});
        }
    }
    // Position counts as well as content, so scrolling gives a new frame even when no picture
    // changed.
    for (const auto &[at, picture] : std::as_const(drawn))
        sources << at.x() << at.y() << picture.cacheKey();
    if (sources == lastFrame.sources && !lastFrame.picture.isNull())
        return lastFrame.picture;

    QImage frame(stripWidth, stripHeight, QImage::Format_RGB32);
    frame.fill(stripFill);
    if (!background.isNull()) {
        // The background is stretched to the strip without keeping its proportions. If scaling
        // fails, the plain fill stays and the items are still drawn.
        if (background.size() != frame.size())
            background = background.scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (background.isNull())
            qCWarning(lcDeviceShowWidget) << "scaled() failed! backgroundImage is valid but scaled returned null.";
        else
            frame = background.convertToFormat(QImage::Format_RGB888);
    }
    QPainter painter(&frame);
    for (const auto &[at, picture] : std::as_const(drawn)) {
        if (!isTheme && picture.size() != QSize(screenWidth, stripHeight))
            painter.drawImage(at, picture.scaled(screenWidth, stripHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        else
            painter.drawImage(at, picture);
    }
    painter.end();
    lastFrame = {sources, frame};
    return frame;
}

QImage Tovrin75ShowWidget::getWidgetImage(QWidget *cell)
{
    if (!cell)
        return {};
    const QList<OVActionCanvasLabel *> items = cell->findChildren<OVActionCanvasLabel *>();
    if (items.isEmpty())
        return {};
    // The items' pictures first: the cell is composed again only when one of them changed.
    QList<QPair<OVActionCanvasLabel *, QImage>> shown;
    QList<qint64> sources;
    for (OVActionCanvasLabel *item : items) {
        QImage picture;
        if (item->haveAction()) {
            // A pressed item uses its scaled record and a moving one its normal record, both
            // through the decode cache; other items supply a ready picture.
            if (item->GetIsOnKeyDown())
                picture = decodedRecord(item, true);
            else if (item->isMotionGraph())
                picture = decodedRecord(item, false);
            else
                picture = item->currentImage(true);
        }
        shown.append({item, picture});
        // The item's address is listed with its picture key, so a swapped or reordered item also
        // forces a new composition.
        sources << qint64(quintptr(item)) << picture.cacheKey();
    }
    ComposedPicture &known = cellPictures[cell];
    if (known.sources == sources && !known.picture.isNull())
        return known.picture;

    QImage picture(screenWidth, stripHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    int x = 0;
    for (const auto &[item, image] : std::as_const(shown)) {
        // Key items start 36 pixels in, while a card starts at the edge. Two key pictures 72 wide
        // land at 36 and 126, as each is followed by an 18 pixel gap.
        if (x == 0 && !isTovrin75CardLabel(item))
            x = 36;
        // An item without a picture takes no room, so the next one moves up into its place.
        if (image.isNull())
            continue;
        painter.drawImage(x, (stripHeight - image.height()) / 2, image);
        x += image.width() + 18;
    }
    painter.end();
    known = {sources, picture};
    return picture;
}

QImage Tovrin75ShowWidget::decodedRecord(OVActionCanvasLabel *label, bool pressed)
{
    const ImageStruct record =
        pressed ? label->getThisScaledImageDataStruct(nullptr) : label->getThisImageDataStruct(nullptr);
    // One entry serves both the pressed and the normal record of an item, so a change between them
    // decodes again unless the bytes are equal. A payload that gives no image is tried again on
    // each call.
    DecodedPicture &known = decodedPictures[label];
    if (known.payload != record.payload || known.picture.isNull()) {
        known.payload = record.payload;
        known.picture = QImage::fromData(record.payload);
    }
    return known.picture;
}

void Tovrin75ShowWidget::sendDeviceImage(const QImage &frame)
{
    if (frame.isNull())
        return;
    emit sigSendDeviceImage(frame);
}
