/*
 * Builds an area's video keys with their values, and reads a layout back through a lookup function
 * the caller supplies. Both directions take the key names from videoValues, so they cannot drift
 * apart.
 */
#include "backgroundrecordkeys.h"

namespace BackgroundRecordKeys {

QList<std::pair<QString, qint32>> videoValues(const QString &area, const VedioFloatPair &layout)
{
    const QString tail = QLatin1Char('_') + area;
    // For "Top" the first key is "VEDIO_devpos_x_Top" and the last "Top_rightValue_VEDIO_DEV".
    return {{"VEDIO_devpos_x" + tail, layout.devpos_x},      {"VEDIO_devpos_y" + tail, layout.devpos_y},
            {"VEDIO_scale_w" + tail, layout.scale_w},        {"VEDIO_scale_h" + tail, layout.scale_h},
            {"VEDIO_clipping_x" + tail, layout.clipping_x},  {"VEDIO_clipping_y" + tail, layout.clipping_y},
            {"VEDIO_clipping_w" + tail, layout.clipping_w},  {"VEDIO_clipping_h" + tail, layout.clipping_h},
            {area + "_leftValue_VEDIO_DEV", layout.leftValue}, {area + "_rightValue_VEDIO_DEV", layout.rightValue}};
}

VedioFloatPair videoLayout(const QString &area, const std::function<int(const QString &)> &number)
{
    VedioFloatPair layout;
    // These pointers follow the order of the pairs in videoValues, since the loop matches them by
    // index; change both lists together.
    qint32 *fields[] = {&layout.devpos_x,   &layout.devpos_y,   &layout.scale_w,    &layout.scale_h,
                        &layout.clipping_x, &layout.clipping_y, &layout.clipping_w, &layout.clipping_h,
                        &layout.leftValue,  &layout.rightValue};
    const QList<std::pair<QString, qint32>> keys = videoValues(area, layout);
    for (int i = 0; i < keys.size(); ++i)
        *fields[i] = number(keys.at(i).first);
    layout.area = -1;
    return layout;
}
}
