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
    // One tab each, by name.
    void setKeypadControllerHidden(bool hidden) { setTabHidden(Keypad, hidden); }
    void setInformationControllerHidden(bool hidden) { setTabHidden(Information, hidden); }
    void setSecondaryScreenControllerHidden(bool hidden) { setTabHidden(SecondaryScreen, hidden); }
    void setKnobControllerHidden(bool hidden) { setTabHidden(Knob, hidden); }
    void setThemeControllerHidden(bool hidden) { setTabHidden(Theme, hidden); }
    void setCardControllerHidden(bool hidden) { setTabHidden(Card, hidden); }
    bool isKeypadControllerHidden() const { return isTabHidden(Keypad); }
    bool isInformationControllerHidden() const { return isTabHidden(Information); }
    bool isSecondaryScreenControllerHidden() const { return isTabHidden(SecondaryScreen); }
    bool isKnobControllerHidden() const { return isTabHidden(Knob); }
    bool isThemeControllerHidden() const { return isTabHidden(Theme); }
    bool isCardControllerHidden() const { return isTabHidden(Card); }

signals:
    void sigControllerChanged(const QString &controller);

public slots:
    void onclickController(const QString &controller);
    // The six tabs' clicks: the tab becomes current and its kind is announced, unless it already was.
    void onClickKeypadController() { select(Keypad); }
    void onClickInformationController() { select(Information); }
    void onClickSecondaryScreenController() { select(SecondaryScreen); }
    void onClickKnobController() { select(Knob); }
    void onClickThemeController() { select(Theme); }
    void onClickCardController() { select(Card); }
    // Every tab looks unselected; the current one stays current.
    void hideAllController();

private:
    void select(Tab which);
    static int tabOf(const QString &controller);

    OVControllerButton *m_tabs[TabCount] = {};
    int m_current = -1;
};
