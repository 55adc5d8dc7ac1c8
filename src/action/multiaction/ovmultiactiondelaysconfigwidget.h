#pragma once

#include <QWidget>

class OVSpinBox;

// The pair of delay fields of a selected item (press to release, and before the next item), 1 to
// 5000 ms each; the property inspector shows them and stores what they report.
class OVMultiActionDelaysConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OVMultiActionDelaysConfigWidget(QWidget *parent);

    // Shows both values, each bounded to 1 .. 5000.
    void setMultiActionDelays(int clickDelay, int actionDelay);
    int clickDelay() const;
    int actionDelay() const;

signals:
    void sigDelaysChanged(int clickDelay, int actionDelay);

public slots:
    void onDelaysChanged(int);

private:
    OVSpinBox *m_clickDelay = nullptr;
    OVSpinBox *m_actionDelay = nullptr;
};
