#include "tovrin75showwidget.h"

#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"

#include <QDebug>
#include <QMutexLocker>
#include <QPainter>

#include <cmath>

// The strip picture: composed every 40 ms from the three visible cells (or the theme's items), and
// handed to the device view as one 1680 x 176 frame.

namespace {
constexpr int blackFrameMs = 999;
const QColor stripFill(0x07, 0x07, 0x07);
}

void Tovrin75ShowWidget::runFrameCycle()
{
    if (!stripBackground || sendPaused || !device || !device->isHidDeviceOpen())
        return;
    bool empty = false;
    {
        QMutexLocker locker(&backgroundMutex);
        empty = backgroundImage.isNull() && labels.isEmpty();
    }
    if (empty) {
        if (!blackFramePhase) {
            blackFramePhase = true;
            blackFrameTimer.start();
        }
        if (blackFrameTimer.elapsed() <= blackFrameMs) {
            QImage black(stripWidth, stripHeight, QImage::Format_RGB888);
            black.fill(Qt::black);
            sendDeviceImage(black);
        }
        return;
    }
    blackFramePhase = false;
    const QImage frame = getSendDeviceImage();
    if (!frame.isNull())
        sendDeviceImage(frame);
}

QImage Tovrin75ShowWidget::getSendDeviceImage()
{
    QMutexLocker locker(&displayMutex);
    QImage frame(stripWidth, stripHeight, QImage::Format_RGB32);
    frame.fill(stripFill);
    QImage background;
    {
        QMutexLocker backgroundLocker(&backgroundMutex);
        background = backgroundImage;
    }
    if (!background.isNull()) {
        if (background.size() != frame.size())
            background = background.scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (background.isNull())
            qWarning() << "scaled() failed! backgroundImage is valid but scaled returned null.";
        else
            frame = background.convertToFormat(QImage::Format_RGB888);
    }
    QPainter painter(&frame);
    if (!isTheme) {
        const double position = -cardRow->x() / double(cellPitch);
        const int first = int(std::trunc(position));
        const double fraction = position - first;
        for (int j = -1; j <= 3; ++j) {
            const int cell = first + j;
            const int left = screenWidth * (j + 1) - screenWidth - int(std::trunc(fraction * screenWidth));
            if (cell < 0 || cell >= slotWidgets.size() || !slotWidgets.at(cell) || left < -(screenWidth - 1)
                || left > stripWidth - 1)
                continue;
            QImage picture = getWidgetImage(slotWidgets.at(cell));
            if (picture.isNull())
                continue;
            if (picture.size() != QSize(screenWidth, stripHeight))
                picture = picture.scaled(screenWidth, stripHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(left, 0, picture);
        }
        return frame;
    }
    for (OVActionCanvasLabel *label : std::as_const(labels)) {
        if (!label->haveAction())
            continue;
        const QImage picture = decodedRecord(label, label->GetIsOnKeyDown());
        if (picture.isNull())
            continue;
        const QJsonObject settings = label->getThisSettings();
        painter.drawImage(int(std::trunc(settings.value(QLatin1String("x")).toDouble())),
                          int(std::trunc(settings.value(QLatin1String("y")).toDouble())), picture);
    }
    return frame;
}

QImage Tovrin75ShowWidget::getWidgetImage(QWidget *cell)
{
    if (!cell)
        return {};
    const QList<OVActionCanvasLabel *> items = cell->findChildren<OVActionCanvasLabel *>();
    if (items.isEmpty())
        return {};
    QImage picture(screenWidth, stripHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    int x = 0;
    for (OVActionCanvasLabel *item : items) {
        if (x == 0 && !isTovrin75CardLabel(item))
            x = 36;
        if (!item->haveAction())
            continue;
        QImage shown;
        if (item->GetIsOnKeyDown())
            shown = decodedRecord(item, true);
        else if (item->isMotionGraph())
            shown = decodedRecord(item, false);
        else
            shown = item->getThisImage(true);
        if (shown.isNull())
            continue;
        painter.drawImage(x, (stripHeight - shown.height()) / 2, shown);
        x += shown.width() + 18;
    }
    return picture;
}

QImage Tovrin75ShowWidget::decodedRecord(OVActionCanvasLabel *label, bool pressed)
{
    const ImageStruct record =
        pressed ? label->getThisScaledImageDataStruct(nullptr) : label->getThisImageDataStruct(nullptr);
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
