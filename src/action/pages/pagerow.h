#pragma once

#include <QHBoxLayout>

#include <functional>
#include <optional>

// The page bar's row of buttons: centred as a box layout lays it out while it fits; a row wider than
// the bar starts at its left edge, every button at its own size and spacing rather than squeezed into
// a pile of buttons drawn over each other, and is scrolled along the bar by an offset.
class PageRow : public QHBoxLayout
{
public:
    using QHBoxLayout::QHBoxLayout;

    void setGeometry(const QRect &rect) override;
    // How far a row wider than the bar is scrolled to the left; kept within what it overflows.
    void setOffset(int offset);
    int offset() const;
    // How much wider than the bar the row was last laid out; 0 while it fits.
    int overflow() const;
    // Scrolls the span (from left to right, in the row's own coordinates) into the bar, now when the
    // row is laid out, else at its next layout.
    void ensureVisible(int left, int right);
    // Told after every layout of the row.
    void setLaidOut(std::function<void()> laidOut);

private:
    QRect m_given;
    int m_offset = 0;
    int m_overflow = 0;
    std::optional<QPair<int, int>> m_wanted; // the span to scroll into the bar at the next layout
    std::function<void()> m_laidOut;
};
