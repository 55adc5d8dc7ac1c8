#pragma once

#include <QWidget>

class OVControllerButton;

// The row of controller tabs above the action library: Keypad, Information, SecondaryScreen, Knob,
// Theme and Card; one is current and its kind is announced when it changes.
class OVControllerSelectionInterface : public QWidget
{
    Q_OBJECT
public:
    enum Tab { Keypad, Information, SecondaryScreen, Knob, Theme, Card, TabCount };

    explicit OVControllerSelectionInterface(QWidget *parent);

    void setCurrentController(const QString &controller);
    QString getCurrentController() const;
    void setTabHidden(Tab tab, bool hidden);
    bool isTabHidden(Tab tab) const;
    OVControllerButton *tab(Tab which) const { return m_tabs[which]; }

signals:
    void sigControllerChanged(const QString &controller);

public slots:
    void onclickController(const QString &controller);

private:
    void select(Tab which);
    static int tabOf(const QString &controller);

    OVControllerButton *m_tabs[TabCount] = {};
    int m_current = -1;
};
