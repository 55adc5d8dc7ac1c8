#pragma once

#include "wistelcaptool.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class ToolbarWindow_Wistel;
class OVDevice;

// A transparent window over the whole primary screen on which the user marks a region, rectangular
// or elliptical, to record as a device's background video: drawn, moved and resized by its edges
// and corners; every release opens the recording toolbar under the region, which records it.
// Escape closes it.
class ovfrostelCapTool : public QWidget, public WistelCapTool
{
    Q_OBJECT
public:
    ovfrostelCapTool(QWidget *deviceView, OVDevice *device);

    QRect region() const override;
    void setRegion(const QRect &region) override;
    bool isRectangleMode() const override;
    void setRectangleMode(bool rectangle);
    bool isKeyArea() const;
    void setKeyArea(bool keyArea);
    bool isAutoSize() const override;
    void setAutoSize(bool autoSize) override;
    bool canMove() const;
    void setIdleMarker(bool idle) override;
    int hitMode() const;
    ToolbarWindow_Wistel *toolbar() const;
    QPointer<OVDevice> device() const;

signals:
    void selectionCompleted(QRect selectionRect);

public slots:
    void onSetCanMov(bool canMove) override;
    void onSelectionCompleted(const QRect &rect) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect normalised() const;
    void hitTest(const QPoint &point);
    void updateCursor(const QPoint &point);
    void dragTo(const QPoint &point);
    // The cursor's angle, the rim radius in its direction and its distance from the centre.
    void ellipseGeometry(const QPoint &cursor);

    QPoint m_lastPoint;
    QRect m_region;
    bool m_pressed = false;
    int m_hitMode = 0;
    bool m_canMove = true;
    bool m_keyArea = true;
    bool m_rectangleMode = false;
    bool m_autoSize = false;
    bool m_idleMarker = true;
    float m_rimRadius = 0;
    float m_cursorDistance = 0;
    bool m_cornerDragStarted = false;
    const float m_rimMargin = 10.0f;
    float m_cursorAngle = 0;
    float m_cornerOffsetX = 0;
    float m_cornerOffsetY = 0;
    QPointer<ToolbarWindow_Wistel> m_toolbar;
    QPointer<QWidget> m_deviceView;
    QPointer<OVDevice> m_device;
};
