#pragma once

#include <QObject>
#include <QPointer>

class OVActionCanvasLabel;
class QWidget;

// Hands the drags over a drawn knob to the knob's key: an action dropped on the knob's picture lands
// on that knob, as one dropped on its slot above the knobs does, or is refused by the key.
class KnobPictureDrops : public QObject
{
    Q_OBJECT
public:
    // Makes the picture take drops for the key; the forwarder lives as long as the picture.
    static void forward(QWidget *picture, OVActionCanvasLabel *key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KnobPictureDrops(QWidget *picture, OVActionCanvasLabel *key);

    QPointer<OVActionCanvasLabel> m_key;
};
