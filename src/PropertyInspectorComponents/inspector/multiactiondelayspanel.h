#pragma once

#include <QWidget>

class QSpinBox;

// The two delays of a multi-action item in the panel's header: key press to release, and the pause
// before the next item, each 1 to 5000 ms.
class MultiActionDelaysPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MultiActionDelaysPanel(QWidget *parent = nullptr);

    // Shows the delays without reporting them.
    void setDelays(int delay1, int delay2);

signals:
    void sigDelaysChanged(int delay1, int delay2);

private:
    QSpinBox *m_delay1;
    QSpinBox *m_delay2;
};
