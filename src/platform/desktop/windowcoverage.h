#pragma once

#include <QObject>

class QSocketNotifier;
class QWindow;
struct _XDisplay;

// Whether a top-level window lies wholly under other windows, as the X server tells the clients that
// ask it (visibility notices), on a connection of its own. Elsewhere than on X11, and under a
// compositing manager that keeps every window in sight, a window is never covered. One per window,
// made at the first question and gone with the window.
class WindowCoverage : public QObject
{
    Q_OBJECT
public:
    // The window's coverage, watched from the first question on.
    static WindowCoverage *of(QWindow *window);
    ~WindowCoverage() override;

    // Whether the X server last told the window wholly covered.
    bool covered() const;

signals:
    void coveredChanged(bool covered);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowCoverage(QWindow *window);
    // Asks for the notices of the window's native window, made again when Qt makes it again.
    void watch();
    void onReadable();

    QWindow *m_window;
    _XDisplay *m_display = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    unsigned long m_watched = 0;
    bool m_covered = false;
};
