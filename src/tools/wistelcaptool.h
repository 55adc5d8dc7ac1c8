#pragma once

#include <QRect>

// What the Wistel recording toolbar needs of the background editor's capture tool, its parent:
// the selection, its locks and looks. The capture tool implements it.
class WistelCapTool
{
public:
    virtual ~WistelCapTool() = default;
    virtual QRect region() const = 0;
    virtual void setRegion(const QRect &region) = 0;
    // False: the target is round (480 × 480) and recordings are cut to an ellipse.
    virtual bool isRectangleMode() const = 0;
    // The size lock of the auto-size button.
    virtual bool isAutoSize() const = 0;
    virtual void setAutoSize(bool autoSize) = 0;
    // Clear: the tool draws its recording look.
    virtual void setIdleMarker(bool idle) = 0;
    virtual void onSetCanMov(bool canMove) = 0;
    virtual void onSelectionCompleted(const QRect &rect) = 0;
};
