#include "ovtoolbarwidget.h"

#include "configfile.h"
#include "languageutilities.h"
#include "mainwindowresources.h"
#include "ovcoreconfiguration.h"
#include "toolbarstyle.h"
#include "utilities.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
const QSet<QString> &storeHiddenModels()
{
    static const QSet<QString> models{"SibrowPro",   "SibrowProUS", "Wrenfall-X85 PRO",
                                      "SibrowProWUS", "SibrowProEU", "PlaskirSibrowPro"};
    return models;
}

const QSet<QString> &ruleEditions()
{
    static const QSet<QString> editions{"Selvarn", "TindrowCR", "Zorbel-ONE", "PlaskirWistel",
                                        "Hulveth", "Nuvarek",   "Verrow",     "FIRE_GREVANTH"};
    return editions;
}

QPushButton *toolButton(QWidget *parent, const char *key, const char *defaultText, const QString &icon)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(32, 32);
    button->setIcon(QIcon(icon));
    button->setToolTip(LanguageUtilities::instance()->getTranslation(key, QString::fromUtf8(defaultText)));
    return button;
}
}

OVToolbarWidget::OVToolbarWidget(QWidget *parent)
    : QWidget(parent)
{
    initMainWindowResources();
    setObjectName("OVToolbarWidget");
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    m_storeButton = toolButton(this, "Store", "商店", storeIcon(edition));
    m_tutorialsButton = toolButton(this, "Tutorials", "教程", ":/images/question_icon.png");
    m_settingButton = toolButton(this, "Setting", "设置", ":/images/setting.png");

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->setAlignment(Qt::AlignCenter);
    row->addWidget(m_storeButton);
    row->addWidget(m_tutorialsButton);
    row->addWidget(m_settingButton);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignCenter);
    column->addLayout(row);
    ToolbarStyle::apply(this);

    connect(m_storeButton, &QPushButton::clicked, this,
            [this] { emit sigShowOrvaneStoreInterface(storeSection(OVCoreConfiguration::getSoftwareUUID())); });
    connect(m_tutorialsButton, &QPushButton::clicked, this, &OVToolbarWidget::onTutorialsClicked);
    connect(m_settingButton, &QPushButton::clicked, this, &OVToolbarWidget::sigShowOrvaneSettingInterface);
}

QString OVToolbarWidget::storeSection(const QString &edition)
{
    static const QSet<QString> pluginEditions{"YENTRODeck", "SorquelHub", "PRENWICK", "NIMBREL_TM_GRID",
                                              "PlaskirWistel"};
    if (pluginEditions.contains(edition))
        return QStringLiteral("plugins");
    if (edition == QLatin1String("Selvarn") || edition == QLatin1String("FIRE_GREVANTH"))
        return QStringLiteral("tutorials");
    return QStringLiteral("discover");
}

QString OVToolbarWidget::storeIcon(const QString &edition)
{
    if (edition == QLatin1String("PlaskirWistel"))
        return QStringLiteral(":/images/Store/plaskir_2.png");
    if (edition == QLatin1String("NIMBREL_TM_GRID"))
        return QStringLiteral(":/images/Store/nimbrel.png");
    return QStringLiteral(":/images/Store/store.png");
}

void OVToolbarWidget::onTutorialsClicked()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    // Both sites are settings with the other service addresses.
    if (edition == QLatin1String("PRENWICK"))
        Utilities::openWebUrl(ConfigFile::value("Services/TutorialsSiteUrl", "https://tutorials.orvane.invalid/").toString());
    else if (edition == QLatin1String("Hulveth"))
        Utilities::openWebUrl(Utilities::getPortalBaseUrl() + "/VideoTutorial/");
    else
        emit sigShowOrvaneStoreInterface(QStringLiteral("tutorials"));
}

void OVToolbarWidget::setStoreButtonHidden(bool hidden)
{
    m_storeButton->setHidden(hidden);
}

void OVToolbarWidget::setTutorialsButtonHidden(bool hidden)
{
    m_tutorialsButton->setHidden(hidden);
}

void OVToolbarWidget::updateStoreButtonHidden(const QString &deviceUUID, const QString &edition)
{
    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("PlaskirWistel") || !ruleEditions().contains(edition))
        return;
    const bool listedModel = storeHiddenModels().contains(deviceUUID);
    setStoreButtonHidden(listedModel || edition == QLatin1String("Selvarn") || edition == QLatin1String("TindrowCR"));
    setTutorialsButtonHidden((listedModel && edition == QLatin1String("Verrow")) || edition == QLatin1String("TindrowCR")
                             || edition == QLatin1String("Zorbel-ONE") || edition == QLatin1String("PlaskirWistel"));
}

QPushButton *OVToolbarWidget::storeButton() const
{
    return m_storeButton;
}

QPushButton *OVToolbarWidget::tutorialsButton() const
{
    return m_tutorialsButton;
}

QPushButton *OVToolbarWidget::settingButton() const
{
    return m_settingButton;
}

void OVToolbarWidget::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    QWidget::mousePressEvent(event);
}

void OVToolbarWidget::paintEvent(QPaintEvent *event)
{
    ToolbarStyle::paint(this);
    QWidget::paintEvent(event);
}

void OVToolbarWidget::onGetUserToken(QPointer<QWebSocket>, const QString &)
{
}
