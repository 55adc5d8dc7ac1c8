#include "ovcontrollerselectioninterface.h"

#include "languageutilities.h"
#include "ovcontrollerbutton.h"

#include <QHBoxLayout>

namespace {
constexpr int tabHeight = 25;

struct TabRow
{
    const char *kind;
    const char *textKey;
    const char *defaultText;
};

const TabRow tabRows[] = {
    {"Keypad", "Keypad", "按键"}, {"Information", "InfoBoard", "信息看板"}, {"SecondaryScreen", "SecondaryScreen", "副屏"},
    {"Knob", "Knob", "旋钮"},     {"Theme", "Theme", "Theme"},             {"Card", "Card", "Card"},
};
}

OVControllerSelectionInterface::OVControllerSelectionInterface(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignCenter);
    LanguageUtilities *language = LanguageUtilities::instance();
    for (int i = 0; i < TabCount; ++i) {
        auto *button = new OVControllerButton(this);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFixedHeight(tabHeight);
        button->setDisplayText(language->getTranslation(QString::fromUtf8(tabRows[i].textKey),
                                                        QString::fromUtf8(tabRows[i].defaultText)));
        button->setObjectName(QString::fromLatin1(tabRows[i].kind));
        row->addWidget(button);
        m_tabs[i] = button;
    }
    using S = OVControllerSelectionInterface;
    connect(m_tabs[Keypad], &QPushButton::clicked, this, &S::onClickKeypadController);
    connect(m_tabs[Information], &QPushButton::clicked, this, &S::onClickInformationController);
    connect(m_tabs[SecondaryScreen], &QPushButton::clicked, this, &S::onClickSecondaryScreenController);
    connect(m_tabs[Knob], &QPushButton::clicked, this, &S::onClickKnobController);
    connect(m_tabs[Theme], &QPushButton::clicked, this, &S::onClickThemeController);
    connect(m_tabs[Card], &QPushButton::clicked, this, &S::onClickCardController);
}

void OVControllerSelectionInterface::hideAllController()
{
    for (OVControllerButton *button : m_tabs)
        button->changeStyles(false);
}

int OVControllerSelectionInterface::tabOf(const QString &controller)
{
    for (int i = 0; i <= Knob; ++i) {
        if (controller == QLatin1String(tabRows[i].kind))
            return i;
    }
    return -1;
}

void OVControllerSelectionInterface::select(Tab which)
{
    if (m_current == which)
        return;
    m_current = which;
    for (OVControllerButton *button : m_tabs)
        button->changeStyles(false);
    m_tabs[which]->changeStyles(true);
    emit sigControllerChanged(QString::fromLatin1(tabRows[which].kind));
}

void OVControllerSelectionInterface::onclickController(const QString &controller)
{
    const int which = tabOf(controller);
    if (which >= 0)
        select(Tab(which));
}

void OVControllerSelectionInterface::setCurrentController(const QString &controller)
{
    const int which = tabOf(controller);
    if (which < 0)
        return;
    if (m_current == which)
        emit sigControllerChanged(controller);
    else
        m_tabs[which]->click();
}

QString OVControllerSelectionInterface::getCurrentController() const
{
    if (m_current == Information || m_current == SecondaryScreen || m_current == Knob)
        return QString::fromLatin1(tabRows[m_current].kind);
    return QStringLiteral("Keypad");
}

void OVControllerSelectionInterface::setTabHidden(Tab tab, bool hidden)
{
    m_tabs[tab]->setHidden(hidden);
}

bool OVControllerSelectionInterface::isTabHidden(Tab tab) const
{
    return m_tabs[tab]->isHidden();
}
