/*
 * Builds a fixed-width column with two styled buttons at the top and hands the buttons out, so
 * that the owner of the menu can connect their clicks; the menu itself reacts to none.
 */
#include "plaskirnavigationmenu.h"

#include <QPushButton>
#include <QVBoxLayout>

PlaskirNavigationMenu::PlaskirNavigationMenu(QWidget *parent) : QWidget(parent)
{
    // The border rule in the style sheet below selects by this name, while the QPushButton rules
    // reach both buttons as descendants.
    setObjectName(QStringLiteral("MenuWidget"));
    setFixedWidth(m_width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral(
        "#MenuWidget {border-right: 1px solid;}\n"
        "                QPushButton {font-size: 12pt; color: white; text-align: left; padding: 8px 12px 8px 12px; "
        "background-color: transparent; border: none; border-radius: 6px;}\n"
        "                QPushButton:hover {background-color: #444444;}\n"
        "                QPushButton:pressed {background-color: #555555;}"));
    auto *layout = new QVBoxLayout(this);
    m_hotButton = new QPushButton(QStringLiteral("Hot"), this);
    m_tutorialButton = new QPushButton(QStringLiteral("Tutorial"), this);
    layout->addWidget(m_hotButton);
    layout->addWidget(m_tutorialButton);
    // The stretch takes the spare height and keeps the buttons at the top.
    layout->addStretch();
}

QPushButton *PlaskirNavigationMenu::hotBtn() const
{
    return m_hotButton;
}

QPushButton *PlaskirNavigationMenu::tutorialBtn() const
{
    return m_tutorialButton;
}
