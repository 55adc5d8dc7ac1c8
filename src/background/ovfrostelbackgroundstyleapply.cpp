/*
 * Applies the edited background. onSetFileClicked checks the input, lets BackgroundApplyPlan work
 * out crops and positions, cuts a video to a temporary file, and hands the result to applyVideo or
 * applyPicture. Both clear the old background of the area before they put the new one in place, so
 * previews and picture record are written after them. Area and player numbers are shared
 * throughout: 1 for the keys, 0 for the knobs, 2 for the full-screen player. onSetDefautFile takes
 * another path and writes just the record.
 */
#include "backgroundlog.h"
#include "ovfrostelbackgroundstyle.h"

#include "backgroundapplyplan.h"
#include "backgroundhost.h"
#include "backgroundmodels.h"
#include "backgroundnotice.h"
#include "customprogressbar.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovbackgroundstyle.h"
#include "ovdevice.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "utilities.h"
#include "videocut.h"
#include "videodecoderthread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QStandardPaths>
#include <QTransform>

#include <cmath>

// Apply: the part under the frame to the device (a still picture, or a video that is cut and played),
// to the keys of the device picture as previews, and into the device's background record.

namespace {
constexpr int applyNoticeMs = 3000;

QString applyDataFile(const QString &name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

BackgroundHost *deviceHost(OVDevice *device) { return device ? dynamic_cast<BackgroundHost *>(device->parent()) : nullptr; }

bool playing(VideoDecoderThread *thread) { return thread && thread->isRunning() && !thread->isDone(); }

// Both halves' records and previews cleared and every player stopped.
void clearWholeScreen(BackgroundHost *host)
{
    // true is the key half and false the knob half; the full-screen player is a third one with its
    // own stop call.
    host->ClearVedioAndStaticBackGroundJsonAndUI(true);
    host->ClearVedioAndStaticBackGroundJsonAndUI(false);
    host->StopVideoDecoderThreadAndDelete(true);
    host->StopVideoDecoderThreadAndDelete(false);
    host->StopVideoDecoderThreadAndDeleteFull();
}

// A whole-screen video keeps playing on the half the user did not apply to.
void cutDownFullScreen(BackgroundHost *host, VideoDecoderThread *full, bool keepKnobHalf)
{
    // Works on a copy of the running player's layout and gives it back at the end. The upper two
    // thirds of the source crop belong to the keys, the lower third to the knobs.
    VedioFloatPair layout = full->GetVedioFloatPairData();
    layout.devpos_x = 0;
    layout.scale_w = 800;
    if (keepKnobHalf) {
        layout.devpos_y = 0;
        // clipping_y must move before clipping_h is divided. A crop from 0 with height 480 becomes
        // start 320, height 160 here, and start 0, height 320 in the other branch.
        layout.clipping_y += (2 * layout.clipping_h) / 3;
        layout.clipping_h /= 3;
        layout.scale_h = 150;
        layout.area = 0;
    } else {
        layout.devpos_y = 180;
        layout.clipping_h = (2 * layout.clipping_h) / 3;
        layout.scale_h = 300;
        layout.area = 1;
    }
    full->SetVedioFloatPairData(layout);
    host->SaveVedioJson_FullScreen(layout, QString(), QString());
}
}

QSizeF OVFrostelBackGroundStyle::deviceAreaSize() const
{
    // The area flags play no part for whole-screen models. On the split screen the knobs take 150
    // rows from 0 and the keys 300 rows from 180, which leaves 30 of the 480 rows between them.
    if (BackgroundModels::isWholeScreen(m_model))
        return BackgroundModels::isPestowGroup(m_model)   ? QSizeF(854, 480)
               : BackgroundModels::isTeskarGroup(m_model) ? QSizeF(1024, 600)
                                                          : QSizeF(1680, 176);
    if (m_whole)
        return QSizeF(800, 480);
    return m_keysArea ? QSizeF(800, 300) : QSizeF(800, 150);
}

bool OVFrostelBackGroundStyle::refuseApply(const QString &why)
{
    qCWarning(lcBackground).noquote() << "background not applied:" << why;
    BackgroundNotice::show(
        LanguageUtilities::instance()->getTranslation("BackgroundNotApplied", "背景未应用") + QStringLiteral(": ") + why,
        applyNoticeMs);
    return false;
}

void OVFrostelBackGroundStyle::onSetFileClicked()
{
    // Nothing is cleared before the new background is known to be usable.
    if (m_frame.shownImage().isNull()) {
        refuseApply(QStringLiteral("no picture is loaded"));
        return;
    }
    if (m_video && m_range->getLeftValue() >= m_range->getRightValue()) {
        refuseApply(QStringLiteral("the video's range is empty"));
        return;
    }
    BackgroundApplyPlan::Input input;
    input.shown = m_frame.shownImage();
    input.source = m_frame.sourceImage();
    input.position = m_frame.position();
    input.frameOrigin = m_frame.frameOrigin();
    input.target = m_frame.target();
    input.deviceArea = deviceAreaSize();
    input.keysArea = m_keysArea;
    input.whole = m_whole;
    BackgroundApplyPlan plan = BackgroundApplyPlan::make(input);
    VedioFloatPair pair = plan.video;
    // The plan's input carries no time range, so the limits are added here.
    pair.leftValue = m_range->getLeftValue();
    pair.rightValue = m_range->getRightValue();
    BackgroundHost *host = deviceHost(m_device);
    const QString temporary = applyDataFile(QStringLiteral("tmp.mp4"));
    QString videoPath = m_filePath;
    QString sourceCopy;
    if (m_video) {
        // The host is busy for the length of the cut. Nothing between the two calls may return
        // early, or it would stay busy.
        if (host)
            host->setBackgroundApplyBusy(true);
        const int cut = VideoCut::crop_video(m_filePath.toUtf8().constData(), temporary.toUtf8().constData(),
                                             pair.scale_w, pair.scale_h, pair.clipping_x, pair.clipping_y,
                                             pair.clipping_w, pair.clipping_h);
        if (host)
            host->setBackgroundApplyBusy(false);
        qCInfo(lcBackground) << "background video cut:" << cut << m_filePath;
        // Up to here nothing on the device or in its record has been changed, so the old
        // background stays and the window remains open.
        if (cut == -2)
            return;
        if (cut == 0) {
            // The cut file already holds the crop at its scaled size, so the clipping starts at 0
            // and spans that size; the old values would crop twice. The plan's offsets change too,
            // since the picture record is placed by them. On another result the uncut file is used
            // with the clipping unchanged.
            videoPath = temporary;
            pair.devpos_x = plan.xOffset = 0;
            pair.devpos_y = plan.yOffset = m_keysArea && !m_whole ? 180 : 0;
            pair.clipping_x = pair.clipping_y = 0;
            pair.clipping_w = pair.scale_w;
            pair.clipping_h = pair.scale_h;
        } else {
            // The uncut source may be the recorded file the clears below delete: play a copy of it.
            const QString data = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).canonicalPath();
            const QString source = QFileInfo(m_filePath).canonicalFilePath();
            // Canonical paths make links and dot parts comparable. The added slash keeps a
            // neighbour folder whose name begins the same way from matching.
            if (!data.isEmpty() && source.startsWith(data + QLatin1Char('/'))) {
                sourceCopy = applyDataFile(QStringLiteral("tmp_source.") + QFileInfo(m_filePath).suffix());
                // QFile::copy does not overwrite, so a copy left from before must go first. If
                // copying fails, the name is cleared and the original path is used.
                QFile::remove(sourceCopy);
                if (QFile::copy(m_filePath, sourceCopy))
                    videoPath = sourceCopy;
                else
                    sourceCopy.clear();
            }
        }
    }
    plan.devicePicture = OVBackGroundStyle::convertPngToJpg(plan.devicePicture);
    // For a video the device picture goes into the record alone, so a failed encoding stops just a
    // still picture.
    if (!m_video && plan.devicePicture.isNull()) {
        Utilities::deleteFile(temporary);
        refuseApply(QStringLiteral("the picture could not be encoded"));
        return;
    }
    if (host && m_device) {
        host->deleteActionInteractiveBackgroundLabel();
        if (m_video)
            applyVideo(host, videoPath, pair);
        else
            applyPicture(host, plan);
        const Previews previews = makePreviews(host, input, plan.shownCrop);
        VedioFloatPair_IMAGE place;
        place.x = plan.xOffset;
        place.y = plan.yOffset;
        // The new background has already been handed to the host by now, so a failure here is
        // reported and the window still closes.
        if (!host->SaveVedioJson_Image(place, QPixmap::fromImage(previews.upper), QPixmap::fromImage(previews.lower),
                                       plan.devicePicture, plan.shownCrop, m_fileName, m_keysArea, m_whole, m_video))
            refuseApply(QStringLiteral("the background could not be stored"));
    }
    update();
    Utilities::deleteFile(temporary);
    if (!sourceCopy.isEmpty())
        Utilities::deleteFile(sourceCopy);
    close();
}

void OVFrostelBackGroundStyle::applyVideo(BackgroundHost *host, const QString &path, const VedioFloatPair &pair)
{
    host->ClearVedioAndStaticBackGroundJsonAndUI(m_keysArea);
    host->StopVideoDecoderThreadAndDelete(m_keysArea);
    if (m_whole) {
        clearWholeScreen(host);
        const QString recorded = host->SaveVedioJson_FullScreen(pair, path, m_fileName);
        // The player gets the path that saving returned, not the temporary file, which
        // onSetFileClicked deletes afterwards.
        host->startBackgroundVideo(recorded, 2, pair);
        return;
    }
    const QString recorded = host->SaveVedioJson(pair, path, m_fileName, m_keysArea);
    VideoDecoderThread *full = host->getVideoDecoder(2);
    if (playing(full)) {
        // After cutDownFullScreen, area names the half the old video still plays on. If that half
        // is now being replaced, nothing of the video is left to show and it is stopped.
        if (full->GetVedioFloatPairData().area == (m_keysArea ? 1 : 0)) {
            host->StopVideoDecoderThreadAndDeleteFull();
            host->ClearVedioBackGroundFull();
        } else {
            cutDownFullScreen(host, full, m_keysArea);
        }
    }
    host->startBackgroundVideo(recorded, m_keysArea ? 1 : 0, pair);
}

void OVFrostelBackGroundStyle::applyPicture(BackgroundHost *host, BackgroundApplyPlan &plan)
{
    host->ClearVedioAndStaticBackGroundJsonAndUI(m_keysArea);
    host->StopVideoDecoderThreadAndDelete(m_keysArea);
    VideoDecoderThread *full = host->getVideoDecoder(2);
    if (playing(full)) {
        // A whole-screen picture leaves no half for the old video, so m_whole alone is enough to
        // stop it.
        if (m_whole || full->GetVedioFloatPairData().area == (m_keysArea ? 1 : 0)) {
            host->StopVideoDecoderThreadAndDeleteFull();
            host->ClearVedioBackGroundFull();
        } else {
            cutDownFullScreen(host, full, m_keysArea);
        }
    }
    if (m_whole) {
        clearWholeScreen(host);
        host->ClearVedioBackGroundFull();
    }
    // Sent last, because a player still running on this area could draw over the picture.
    host->SendData2Dev_BackGround(plan.devicePicture, float(plan.xOffset), float(plan.yOffset), m_keysArea, m_device);
}

OVFrostelBackGroundStyle::Previews OVFrostelBackGroundStyle::makePreviews(BackgroundHost *host,
                                                                          const BackgroundApplyPlan::Input &input,
                                                                          const QImage &shownCrop) const
{
    Previews previews;
    const QList<OVActionCanvasLabel *> keys = host->getActionCanvasLabelList();
    // A single area fills one of the two previews and leaves the other null.
    if (!m_whole) {
        const QImage preview = BackgroundApplyPlan::halfPreview(input, shownCrop, m_keysArea ? QSize(384, 144) : QSize(415, 64));
        (m_keysArea ? previews.upper : previews.lower) = preview;
        for (OVActionCanvasLabel *key : keys) {
            if (m_keysArea)
                key->setKeypadBackgroundPixmap(QPixmap::fromImage(preview));
            else
                key->setKnobBackgroundPixmap(QPixmap::fromImage(preview));
            key->update();
        }
        host->setTouchBarBackground(previews.lower);
        return previews;
    }
    const QImage upper = BackgroundApplyPlan::upperPart(shownCrop);
    const QImage lower = BackgroundApplyPlan::lowerPart(shownCrop);
    previews.lower = lower.scaled(415, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const bool wholeModel = BackgroundModels::isWholeScreen(m_model);
    // A whole-screen model keeps the complete crop behind the keys, scaled to the frame, for
    // instance 569 x 320. A split screen gets the upper part at 415 x 144.
    previews.upper = wholeModel ? shownCrop.scaled(int(input.target.width()), int(input.target.height()),
                                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                : upper.scaled(415, 144, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (OVActionCanvasLabel *key : keys) {
        // Labels of knobs get just the knob picture; the others get both.
        if (key->getController() != QLatin1String("Knob"))
            key->setKeypadBackgroundPixmap(QPixmap::fromImage(previews.upper));
        key->setKnobBackgroundPixmap(QPixmap::fromImage(previews.lower));
        key->update();
    }
    host->setTouchBarBackground(previews.lower);
    host->setCardStripBackground(shownCrop);
    if (BackgroundModels::isPestowGroup(m_model)) {
        if (OVDeviceBackGroundDisplayWidget *layer = host->getBackGroundDisplayWidget())
            layer->setBackgroundImage(shownCrop);
    }
    return previews;
}

// The default background of a device's record, computed on the fixed whole-screen geometry of the
// split-screen models; nothing is sent and no player starts.
void OVFrostelBackGroundStyle::onSetDefautFile(const QString &model, const QString &serialNumber)
{
    const QImage shown = m_frame.shownImage();
    const QImage source = m_frame.sourceImage();
    // Tested before the division by the shown size and before the stored backgrounds are cleared,
    // so an empty editor leaves the record as it is.
    if (shown.isNull() || source.isNull()) {
        qCWarning(lcBackground) << "default background not recorded: nothing loaded" << m_filePath;
        return;
    }
    const QPointF position = m_frame.position();
    // A frame of 532 x 312 centred in the 800 x 640 window starts at (800 - 532) / 2 = 134 and
    // (640 - 312) / 2 = 164. x and y are the frame's start inside the picture: with the picture at
    // 100, x is 34. They turn negative when the picture starts inside the frame.
    const float x = float(134 - position.x());
    const float y = float(164 - position.y());
    const QImage shownCrop = shown.copy(int(x), int(y), 531, 311);
    const float sx = float(source.width()) / float(shown.width());
    const float sy = float(source.height()) / float(shown.height());
    // Taken from the source to keep its own resolution: for a source 1920 wide shown 960 wide, sx
    // is 2 and x = 34 becomes 68.
    const QImage sourceCrop = source.copy(int(x * sx), int(y * sy), int(532 * sx) - 1, int(312 * sy) - 1);
    // QImage::copy returns the requested size even beyond the picture's edge, so shownCrop
    // measures 531 x 311 and the device size becomes 798 x 478.
    const int deviceWidth = int(std::lround(float(shownCrop.width()) * 800 / 532));
    const int deviceHeight = int(std::lround(float(shownCrop.height()) * 480 / 312));
    const QImage devicePicture = OVBackGroundStyle::convertPngToJpg(
        sourceCrop.transformed(QTransform().rotate(180), Qt::FastTransformation)
            .scaled(deviceWidth, deviceHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const int gapX = std::abs(int(qMin(x, 0.0f)));
    const int gapY = std::abs(int(qMin(y, 0.0f)));
    VedioFloatPair_IMAGE place;
    place.y = int(480 - float(shownCrop.height() + gapY) * 480 / 312);
    if (m_keysArea && !m_whole)
        place.y += 185;
    place.x = int(800 - float(shownCrop.width() + gapX) * 800 / 532);
    // Must come before both save calls, or it would remove what they store.
    Utilities::clearAllBackGround(model, serialNumber);
    if (m_video) {
        VedioFloatPair pair;
        pair.devpos_x = place.x;
        pair.devpos_y = place.y;
        pair.clipping_x = int(x * sx);
        pair.clipping_y = int(y * sy);
        pair.clipping_w = int(532 * sx);
        pair.clipping_h = int(312 * sy);
        pair.scale_w = deviceWidth;
        pair.scale_h = deviceHeight;
        pair.leftValue = m_range->getLeftValue();
        pair.rightValue = m_range->getRightValue();
        // Matches neither the key half (1) nor the knob half (0).
        pair.area = -1;
        Utilities::SaveVedioJson_FullScreen(model, serialNumber, pair, m_filePath, m_fileName);
    }
    // When the area is not the whole screen, the same crop serves both previews, scaled to two
    // sizes.
    const QImage upper = m_whole ? BackgroundApplyPlan::upperPart(shownCrop) : shownCrop;
    const QImage lower = m_whole ? BackgroundApplyPlan::lowerPart(shownCrop) : shownCrop;
    Utilities::SaveVedioJson_Image(
        model, serialNumber, place,
        QPixmap::fromImage(upper.scaled(415, 144, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
        QPixmap::fromImage(lower.scaled(415, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), devicePicture,
        shownCrop, m_fileName, m_keysArea, m_whole);
}
