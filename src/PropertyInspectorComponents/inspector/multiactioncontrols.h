#pragma once

#include "inspectorform.h"

#include <QTimer>

class CustomSelectButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The settings of a multi-action key itself: the loop and its cycles (routine, random), the
// step-by switch, the carousel's step time, the toggle's current step (which a running toggle
// moves), and the Include row that opens the items.
class MultiActionControls : public InspectorForm
{
    Q_OBJECT
public:
    // The safe-hotkey row goes first, alone in its row.
    MultiActionControls(InspectorFormHost *host, QWidget *safeHotkeyRow, QWidget *parent);

    void fill(OVActionCanvasLabel *key) override;
    // The carousel's step-time row, hidden when the editor closes.
    void setStepTimeRowVisible(bool visible);
    // The Include row's arrow, which opens the editor, is hidden while the editor is open.
    void setDirButtonVisible(bool visible);

private:
    void loopChosen(int index);
    void stepByToggled(bool on);
    void setStepByShown(bool shown);
    void stepTimeChanged(const QString &text);
    void restartCarousel();
    void showDirWidget();

    CustomSelectButton *m_loop;
    QLabel *m_loopCaption = nullptr;
    QWidget *m_loopRow;
    QWidget *m_stepByRow;
    QCheckBox *m_stepBy;
    QWidget *m_cycleBox;
    QLineEdit *m_cycleNumber;
    QLineEdit *m_cycleDelay;
    QButtonGroup *m_cycleMode;
    QLabel *m_includeCount;
    QPushButton *m_dirButton;
    QWidget *m_stepTimeRow;
    QLineEdit *m_stepTime;
    QLabel *m_currentStep;
    QTimer m_stepTimeTimer;
};
