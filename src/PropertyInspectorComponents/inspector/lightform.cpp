#include "lightform.h"

#include "inspectordialogs.h"
#include "inspectortext.h"
#include "languageutilities.h"
#include "ovlightknolabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LightForm::LightForm(QWidget *parent)
    : QWidget(parent)
    , m_colourButton(new QPushButton(this))
    , m_resetScope(new QComboBox(this))
{
    setObjectName(QStringLiteral("lightForm"));
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setAlignment(Qt::AlignTop);
    auto *colourRow = new QHBoxLayout;
    colourRow->setContentsMargins(0, 0, 0, 0);
    m_colourButton->setObjectName(QStringLiteral("lightColourButton"));
    m_colourButton->setFixedSize(40, 24);
    auto *useAll = new QPushButton(InspectorText::text("UseAll", "应用全部"), this);
    useAll->setObjectName(QStringLiteral("lightUseAll"));
    useAll->setFixedSize(160, 24);
    colourRow->addWidget(InspectorText::caption(QStringLiteral("RGB") + LanguageUtilities::instance()->colon(), this));
    colourRow->addWidget(m_colourButton);
    colourRow->addWidget(useAll);
    colourRow->addStretch();
    rows->addLayout(colourRow);

    auto *resetRow = new QHBoxLayout;
    resetRow->setContentsMargins(0, 0, 0, 0);
    m_resetScope->setObjectName(QStringLiteral("lightResetScope"));
    m_resetScope->setFixedSize(120, 24);
    m_resetScope->addItems({InspectorText::text("CurrentKnob", "当前旋钮"), InspectorText::text("AllKnobs", "全部旋钮")});
    auto *reset = new QPushButton(InspectorText::text("Reset", "重置"), this);
    reset->setObjectName(QStringLiteral("lightReset"));
    reset->setFixedSize(80, 24);
    resetRow->addWidget(InspectorText::caption(InspectorText::text("ResetLight", "重置灯光") + LanguageUtilities::instance()->colon(), this));
    resetRow->addWidget(m_resetScope);
    resetRow->addWidget(reset);
    resetRow->addStretch();
    rows->addLayout(resetRow);
    showColour(m_colour);

    connect(m_colourButton, &QPushButton::clicked, this, &LightForm::lightColorClicked);
    connect(useAll, &QPushButton::clicked, this, &LightForm::useAllLightColor);
    connect(reset, &QPushButton::clicked, this, &LightForm::resetLightColor);
}

void LightForm::setLight(OVLightKnoLabel *light)
{
    m_light = light;
    if (light)
        showColour(light->getbackgroundColor());
}

void LightForm::showColour(const QColor &colour)
{
    m_colour = colour;
    m_colourButton->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3);").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
}

void LightForm::lightColorClicked()
{
    const QColor colour = InspectorDialogs::chooseColour(m_colour, InspectorText::text("SelectColor", "选择颜色"));
    if (!colour.isValid())
        return;
    showColour(colour);
    if (m_light)
        m_light->setLightColor(colour);
}

void LightForm::useAllLightColor()
{
    if (m_light)
        emit m_light->sigSetAllColor(m_colour);
}

void LightForm::resetLightColor()
{
    showColour(Qt::black);
    if (!m_light)
        return;
    if (m_resetScope->currentIndex() == 1)
        emit m_light->sigSetAllColor(Qt::black);
    else
        m_light->setLightColor(Qt::black);
}
