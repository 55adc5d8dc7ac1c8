#pragma once

#include <QWidget>

class PlaskirNavigationMenu;
class PlaskirNavigationPageContainer;

// The "Discover" window: a button column beside the discovery and tutorial pages; it deletes itself when closed.
class PlaskirNavigation : public QWidget
{
public:
    PlaskirNavigation(unsigned int x, unsigned int y, unsigned int width, unsigned int height,
                      QWidget *parent = nullptr);

    PlaskirNavigationMenu *menu() const;
    PlaskirNavigationPageContainer *pageContainer() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PlaskirNavigationMenu *m_menu = nullptr;
    PlaskirNavigationPageContainer *m_pageContainer = nullptr;
};
