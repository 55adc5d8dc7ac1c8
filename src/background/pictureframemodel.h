#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <optional>

// The geometry the picture editors share: a picture fitted to cover a target frame centred in the
// window, zoomed by a slider whose step changes the fitted side by 17 pixels (24 when it fits the
// frame exactly) around the value 50, dragged, and snapped to the frame's edges (within 10 pixels,
// freed at 12); the result is the part under the frame, black where the picture does not reach.
class PictureFrameModel
{
public:
    enum Edge { Left, Right, Top, Bottom };
    struct Slider
    {
        int minimum = 1;
        int maximum = 100;
        int value = 50;
    };

    // How a load fits a picture that meets the frame on one side only: as it is scaled, or grown as a
    // whole, by at most 16 pixels on that side, until its excess over the frame on the other side is
    // a multiple of 17; either way it keeps its shape.
    enum class Fit { AsScaled, SeventeenPixelExcess };

    static constexpr float snapDistance = 10.0f;
    static constexpr float releaseDistance = 12.0f;

    PictureFrameModel(const QSize &window, const QSizeF &target, Fit fit = Fit::AsScaled);

    // Moves width a pixel at a time towards the target's ratio until the other side's excess,
    // height - trunc(height x target / width), is a multiple of 17; the same along the height.
    static void adjustImageResolutionByWidth(int &width, int &height, int target);
    static void adjustImageResolutionByHeight(int &width, int &height, int target);

    void setTarget(const QSizeF &target);
    QSizeF target() const;
    QSize window() const;
    // The picture scaled to cover width x height, the edges it fits marked as snapped.
    QImage scaleImageToFit(const QImage &image, int width, int height);
    // Takes the picture (null: nothing loaded): fitted and centred; the slider's range and value
    // around 50, or none while no picture is loaded.
    std::optional<Slider> load(const QImage &picture);
    // A new source picture (a video frame); the shown one follows at the next zoom.
    void replaceSource(const QImage &picture);
    // Forgets the shown picture; the source picture and the zoom stay.
    void clearShown();
    // The slider at value: the picture resized about its centre at the last anchor.
    void zoom(int value, const QPoint &lastCursor);
    // The alignments: the frame's width, its height, or the fitted size; the slider value they
    // stand for, none without a picture.
    std::optional<int> fitWidth();
    std::optional<int> fitHeight();
    std::optional<int> defaultAlign();
    // A press on the picture starts a drag; each move follows it, snapping to the frame's edges
    // when snapping is on; the release ends it.
    bool press(const QPoint &cursor);
    void move(const QPoint &cursor, bool snapping);
    void release();
    // The part of the shown picture under the frame, of the frame's size.
    QImage result() const;

    QPointF frameOrigin() const;
    QRect frameRect() const;
    QImage shownImage() const;
    QImage sourceImage() const;
    QPointF position() const;
    bool isSnapped(Edge edge) const;
    int fitSide() const;
    bool isDragging() const;
    QPoint lastCursor() const;

private:
    // The fitted size grown for Fit::SeventeenPixelExcess; fitSide 1 when the width fits, 0 the height.
    QSize seventeenPixelFit(const QSize &fitted, const QSize &source, int fitSide) const;
    void checkSnapping(bool snapping);
    void centre();
    void anchorHere();

    QSize m_window;
    QSizeF m_target;
    Fit m_fit;
    QImage m_shown;
    QImage m_source;
    QPointF m_position;
    QPointF m_previousCandidate;
    QPointF m_candidate;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QPointF m_anchorPosition;
    QPoint m_lastCursor;
    int m_fitSide = -1;
    QSize m_anchorSize;
    bool m_snapped[4] = {false, false, false, false};
    float m_zoomFactor = 1;
    float m_stepWidth = 0;
    float m_stepHeight = 0;
    float m_reference = 25;
    QSizeF m_baseSize;
    QSizeF m_fittedSize;
};
