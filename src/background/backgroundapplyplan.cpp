/*
 * Works in three scales: preview pixels for the shown picture, source pixels through sx and sy,
 * and device pixels through dx and dy. make() derives the crops, offsets and video values from one
 * frame position, and the preview helpers then work on the shown crop it returns.
 */
#include "backgroundapplyplan.h"

#include "ovbackgroundstyle.h"

#include <QRect>

#include <cmath>

namespace {
int roundAway(float value) { return int(std::lround(value)); }
// Clears the lowest bit, so 481 becomes 480.
int even(int value) { return value & ~1; }
}

BackgroundApplyPlan BackgroundApplyPlan::make(const Input &input)
{
    BackgroundApplyPlan plan;
    const float wt = float(input.target.width());
    const float ht = float(input.target.height());
    const float wd = float(input.deviceArea.width());
    const float hd = float(input.deviceArea.height());
    // The frame's corner inside the picture; negative when the picture starts to the right of the
    // frame.
    const int x = int(input.frameOrigin.x() - input.position.x());
    const int y = int(input.frameOrigin.y() - input.position.y());
    plan.shownCrop = input.shown.copy(QRect(x, y, int(wt) - 1, int(ht) - 1));
    float sx = 0;
    float sy = 0;
    // Without a shown picture the scales stay 0, which avoids a division by zero.
    if (!input.shown.isNull() && input.shown.width() > 0 && input.shown.height() > 0) {
        sx = float(input.source.width()) / float(input.shown.width());
        sy = float(input.source.height()) / float(input.shown.height());
    }
    plan.sourceCrop = input.source.copy(QRect(int(float(x) * sx), int(float(y) * sy), int(wt * sx) - 1, int(ht * sy) - 1));
    // The target's sides are divisors here, so the target must not be empty.
    const float dx = wd / wt;
    const float dy = hd / ht;
    const int deviceWidth = roundAway(float(plan.shownCrop.width()) * dx);
    const int deviceHeight = roundAway(float(plan.shownCrop.height()) * dy);
    if (!plan.sourceCrop.isNull())
        plan.devicePicture = plan.sourceCrop.scaled(deviceWidth, deviceHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With a target 400 wide and a device area 800 wide, dx is 2, the crop of 399 becomes 798
    // pixels, and the offset is 2.
    plan.xOffset = int(wd - float(plan.shownCrop.width()) * dx);
    plan.yOffset = int(hd - float(plan.shownCrop.height()) * dy);
    // Must come before devpos_y is copied, so that a video gets the same shift.
    if (input.keysArea && !input.whole)
        plan.yOffset += 185;
    plan.video.devpos_x = plan.xOffset;
    plan.video.devpos_y = plan.yOffset;
    plan.video.clipping_x = roundAway(float(x) * sx);
    plan.video.clipping_y = roundAway(float(y) * sy);
    plan.video.clipping_w = even(roundAway(wt * sx));
    plan.video.clipping_h = even(roundAway(ht * sy));
    plan.video.scale_w = even(int(wd));
    plan.video.scale_h = even(int(hd));
    plan.video.area = -1;
    return plan;
}

QImage BackgroundApplyPlan::halfPreview(const Input &input, const QImage &shownCrop, const QSize &preview)
{
    const double rx = input.target.width() / preview.width();
    const double ry = input.target.height() / preview.height();
    // A picture starting 30 right of the frame with rx 2 is placed at 15; one starting further
    // left is placed at 0.
    const double ox = qMax(0.0, input.position.x() - input.frameOrigin.x());
    const double oy = qMax(0.0, input.position.y() - input.frameOrigin.y());
    const QImage scaled = shownCrop.isNull() ? QImage()
                                             : shownCrop.scaled(int(std::lround(shownCrop.width() / rx)),
                                                                int(std::lround(shownCrop.height() / ry)),
                                                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return OVBackGroundStyle::createTransparentCanvasWithImage(scaled, QPoint(int(ox / rx), int(oy / ry)), preview);
}

QImage BackgroundApplyPlan::upperPart(const QImage &shownCrop)
{
    return shownCrop.copy(0, 0, shownCrop.width(), int(2.0 * shownCrop.height() / 3.0));
}

QImage BackgroundApplyPlan::lowerPart(const QImage &shownCrop)
{
    // The same truncated row ends the upper part, so the two meet without overlap: 480 rows split
    // into 320 and 160.
    const int top = int(2.0 * shownCrop.height() / 3.0);
    return shownCrop.copy(0, top, shownCrop.width(), int(shownCrop.height() / 3.0));
}
