#pragma once

#include <QWidget>

class ImagebtnBox;
class OVControllerSelectionInterface;
class OVSearchBox;

// The panel above the action library: the search box, the visibility switch and the controller
// tabs, whose choice per device model it makes.
class OVSearchWidget : public QWidget
{
    Q_OBJECT
public:
    OVSearchWidget(QWidget *parent, bool showVisibilityButton);

    void clearSearchInput();
    QString getCurrentController() const;
    ImagebtnBox *visibilitySwitch() const { return m_visibility; }
    OVSearchBox *searchBox() const { return m_searchBox; }
    OVControllerSelectionInterface *controllerTabs() const { return m_tabs; }
    // Hides or shows the "Keypad", "Information", "SecondaryScreen" or "Knob" tab; other names do nothing.
    void setControllerHidden(const QString &controller, bool hidden);
    // Hides or shows the whole row of tabs.
    void setControllerInterfaceHidden(bool hidden);

signals:
    void sigCancelSearch();
    void sigSearchContentChanged(const QString &searchContent);
    void sigControllerChanged(const QString &controller);
    void sigOnclickController(const QString &controller);

public slots:
    // Which controller tabs the model offers, and which is current.
    void onCurrentDeviceChanged(const QString &deviceModel);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImagebtnBox *m_visibility = nullptr;
    OVSearchBox *m_searchBox = nullptr;
    OVControllerSelectionInterface *m_tabs = nullptr;
};
