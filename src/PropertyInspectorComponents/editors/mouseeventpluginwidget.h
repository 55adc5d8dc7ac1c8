#pragma once

#include <QMap>
#include <QWidget>

class CustomSelectButton;
class OVComboBoxWidget;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The editor of the built-in mouse action: the event, button, press mode, coordinates (typed or
// captured from the desktop pointer), drag end, wheel amount and modifiers, for a key or a knob.
class MouseEventPluginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MouseEventPluginWidget(QWidget *parent = nullptr);

    void setController(const QString &controller);
    void mouseEventShow();
    void setDefaultMouseEvent(int index);
    void setDefaultMouseButton(int index);
    void setKnobDefaultMouseEvent(int index);
    void setKnobDefaultMouseButton(int index);
    void setDefaultMouseRadioButton(int id);
    void clearLineEdit();
    void setXCoordinate(int value);
    void setYCoordinate(int value);
    void setXCoordinateDest(int value);
    void setYCoordinateDest(int value);
    void setAmountOfWheelMovement(int value);
    void setKnobXCoordinate(int value);
    void setKnobYCoordinate(int value);
    void setKnobAmountOfWheelMovement(int value);
    void setOpenModifier(int state);
    // Ticks the modifier keys of the map in the modifier selector.
    void setModifiers(const QMap<QString, bool> &modifiers);
    void showMouseClickWidget(int button);
    void showMouseDoubleClickWidget(int button);
    void showMouseMoveWidget();
    void showMouseWheelRollWidget(int direction);
    void showMouseDragWidget();
    void showKnobMouseWheelRollWidget(int direction);
    void showKnobMouseMoveWidget();

    void setCaptureStatus(bool armed);
    bool getCaptureStatus() const;
    // Takes the last pointer position into the start or, for a drag, alternately the end fields.
    void updateCaptureCoordinate();

public slots:
    void updateCurrentCoordinateDisplay(int x, int y);
    void coordinateChanged(const QString &text);
    void destCoordinateChanged(const QString &text);
    void amountOfWheelMovementChanged(const QString &text);

signals:
    void sigEventChanged(int eventIndex);
    void sigButtonChanged(int buttonIndex);
    void sigCoordinateChanged(int xCoordinate, int yCoordinate);
    void sigDestCoordinateChanged(int xCoordinate, int yCoordinate);
    void sigAmountOfWheelMovementChanged(int amountOfWheelMovement);
    void sigButtonClicked(int id);
    void sigKnobAmountOfWheelMovementChanged(int knobAmountOfWheelMovement);
    void sigUpdateModifierSetting(QMap<QString, bool> map);
    void sigKnobEventChanged(int eventIndex);
    void sigOpenModifier(int state);
    void sigKnobButtonChanged(int buttonIndex);
    void sigKnobCoordinateChanged(int xCoordinate, int yCoordinate);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void knobAmountOfWheelMovementChanged(const QString &text);
    void showKeyEditor(bool pressMode, bool button, bool start, bool destination, bool wheel, bool modifier,
                       int capture);
    void onModifierSwitch(int state);
    QLineEdit *addField(QLayout *row, const QString &pattern, const QString &placeholder);
    static int fieldValue(const QLineEdit *field, int empty);

    QString m_controller;
    bool m_capture = false;
    bool m_dragTarget = false;
    int m_lastX = 0;
    int m_lastY = 0;
    QString m_positionFormat;

    QWidget *m_pressModeRow;
    QButtonGroup *m_pressMode;
    QList<QWidget *> m_knobHeadings;
    QList<QWidget *> m_eventRow;
    QList<QWidget *> m_buttonRow;
    QList<QWidget *> m_startRow;
    QList<QWidget *> m_destinationRow;
    QList<QWidget *> m_wheelRow;
    QList<QWidget *> m_knobEventRow;
    QList<QWidget *> m_knobButtonRow;
    QList<QWidget *> m_knobXYRows;
    QList<QWidget *> m_knobWheelRow;
    QList<QWidget *> m_modifierRow;
    CustomSelectButton *m_event;
    CustomSelectButton *m_button;
    CustomSelectButton *m_knobEvent;
    CustomSelectButton *m_knobButton;
    QLineEdit *m_x;
    QLineEdit *m_y;
    QLineEdit *m_xDest;
    QLineEdit *m_yDest;
    QLineEdit *m_wheel;
    QLineEdit *m_knobX;
    QLineEdit *m_knobY;
    QLineEdit *m_knobWheel;
    QCheckBox *m_modifierSwitch;
    OVComboBoxWidget *m_modifiers;
    QPushButton *m_captureButton;
    QLabel *m_position;
};
