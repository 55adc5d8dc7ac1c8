#include "ovsearchwidget.h"

#include "actionlibrarymodels.h"
#include "actionlibraryresources.h"
#include "devicedatasheet.h"
#include "imagebtnbox.h"
#include "languageutilities.h"
#include "ovcontrollerselectioninterface.h"
#include "ovcoreconfiguration.h"
#include "ovsearchbox.h"

#include <QFile>
#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
constexpr int boxHeight = 25;
using Tab = OVControllerSelectionInterface::Tab;
using ActionLibraryModels::List;

const char *styleSheetOf(const QString &edition)
{
    if (edition == QLatin1String("VENDROSK_DECK"))
        return ":/qss/ActionSearchWidget_VENDROSK_DECK.qss";
    if (edition == QLatin1String("Cavrindo"))
        return ":/qss/ActionSearchWidget_Cavrindo.qss";
    return ":/qss/ActionSearchWidget.qss";
}
}

OVSearchWidget::OVSearchWidget(QWidget *parent, bool showVisibilityButton)
    : QWidget(parent)
{
    initActionLibraryResources();
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    QFile sheet(QString::fromLatin1(styleSheetOf(edition)));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));

    m_searchBox = new OVSearchBox(this);
    m_searchBox->setFixedHeight(boxHeight);
    connect(m_searchBox, &OVSearchBox::sigCancelSearch, this, &OVSearchWidget::sigCancelSearch);
    connect(m_searchBox, &OVSearchBox::sigSearchContentChanged, this, &OVSearchWidget::sigSearchContentChanged);

    m_tabs = new OVControllerSelectionInterface(this);
    connect(this, &OVSearchWidget::sigOnclickController, m_tabs, &OVControllerSelectionInterface::onclickController);
    connect(m_tabs, &OVControllerSelectionInterface::sigControllerChanged, this, &OVSearchWidget::sigControllerChanged);

    m_visibility = new ImagebtnBox(this);
    m_visibility->setToolTip(LanguageUtilities::instance()->getTranslation(QStringLiteral("EnterVisibilitySettings"),
                                                                           QStringLiteral("进入功能显示隐藏界面")));
    m_visibility->setVisible(showVisibilityButton);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchBox);
    if (edition == QLatin1String("KALVETTI"))
        m_visibility->move(400, 400);
    else
        searchRow->addWidget(m_visibility);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(searchRow);
    column->addWidget(m_tabs);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 12, 20, 8);
    outer->setSpacing(0);
    outer->addLayout(column);
}

void OVSearchWidget::clearSearchInput()
{
    if (!m_searchBox->text().isEmpty())
        m_searchBox->clear();
    else
        emit sigCancelSearch();
}

QString OVSearchWidget::getCurrentController() const
{
    return m_tabs->getCurrentController();
}

void OVSearchWidget::setControllerHidden(const QString &controller, bool hidden)
{
    using Tabs = OVControllerSelectionInterface;
    static const QHash<QString, Tabs::Tab> named{{QStringLiteral("Keypad"), Tabs::Keypad},
                                                 {QStringLiteral("Information"), Tabs::Information},
                                                 {QStringLiteral("SecondaryScreen"), Tabs::SecondaryScreen},
                                                 {QStringLiteral("Knob"), Tabs::Knob}};
    const auto found = named.constFind(controller);
    if (found != named.constEnd())
        m_tabs->setTabHidden(*found, hidden);
}

void OVSearchWidget::setControllerInterfaceHidden(bool hidden)
{
    m_tabs->setHidden(hidden);
}

void OVSearchWidget::onCurrentDeviceChanged(const QString &deviceModel)
{
    m_tabs->setTabHidden(Tab::Card, true);
    m_tabs->setTabHidden(Tab::Theme, true);
    const int family = DeviceDatasheet::getOriginType(deviceModel);
    auto show = [this](std::initializer_list<Tab> shown, const QString &current) {
        for (Tab tab : {Tab::Keypad, Tab::Information, Tab::SecondaryScreen, Tab::Knob, Tab::Theme, Tab::Card})
            m_tabs->setTabHidden(tab, std::find(shown.begin(), shown.end(), tab) == shown.end());
        m_tabs->setCurrentController(current);
    };
    if (ActionLibraryModels::list(List::KeypadOnlyTab).contains(deviceModel) || family == 10 || family == 13)
        show({Tab::Keypad}, QStringLiteral("Keypad"));
    else if (family == 2 || ActionLibraryModels::list(List::InformationTab).contains(deviceModel))
        show({Tab::Keypad, Tab::Information}, QStringLiteral("Keypad"));
    else if (ActionLibraryModels::list(List::KnobTab).contains(deviceModel))
        show({Tab::Keypad, Tab::Knob}, QStringLiteral("Keypad"));
    else if (deviceModel == QLatin1String("Orvane[Drunel]") || deviceModel == QLatin1String("Falbrin_HOME"))
        show({Tab::SecondaryScreen}, QStringLiteral("SecondaryScreen"));
    else if (family == 14)
        show({Tab::Keypad, Tab::Card}, QStringLiteral("Keypad"));
    else
        // Any other model's keys are keypad keys: the tabs of the device shown before do not stay.
        show({Tab::Keypad}, QStringLiteral("Keypad"));
}

void OVSearchWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
