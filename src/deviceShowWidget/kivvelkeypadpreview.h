#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

// The painted keypad of the magnetic-key models: keys done in green, the opening sweep in blue and
// the indicator on the next key to press.
class KivvelKeypadPreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr int keyCount = 15;

    explicit KivvelKeypadPreview(QWidget *parent = nullptr);

    // Keys done; the first one ends the sweep and shows the indicator on the next key.
    void setCompletedKeys(int keys);
    int completedKeys() const;
    int sweepStep() const;
    bool isIndicatorVisible() const;
    // Lights the keys one by one, then shows the indicator, unless a key is done first.
    void restartSweep();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advanceSweep();
    void endSweep();
    static QRect keyRect(int key);

    int m_completedKeys = 0;
    int m_sweepStep = 0;
    bool m_indicatorVisible = false;
    QTimer *m_sweepTimer;
    QPixmap m_indicator;
};
