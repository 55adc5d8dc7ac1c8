#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class OVLightKnoLabel;
class QComboBox;
class QPushButton;

// The colour of one device light: set from a colour dialog, given to every light, or reset to
// black for this light or all of them.
class LightForm : public QWidget
{
    Q_OBJECT
public:
    explicit LightForm(QWidget *parent);

    // Edits this light (none: the form only keeps its colour).
    void setLight(OVLightKnoLabel *light);

private:
    void showColour(const QColor &colour);
    void lightColorClicked();
    void useAllLightColor();
    void resetLightColor();

    QPointer<OVLightKnoLabel> m_light;
    QColor m_colour = Qt::black;
    QPushButton *m_colourButton;
    QComboBox *m_resetScope;
};
