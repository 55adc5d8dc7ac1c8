/*
 * Edits the brightness action's single setting, "actionIdx", where 0 brightens and 1 darkens. The
 * form holds both the operation selector and a knob explanation, and fill() shows the one that
 * suits the key's controller. A change in the selector is written to the settings first and then
 * shown on the key.
 */
#include "brightnessform.h"

#include "inspectortext.h"
#include "ovactioncanvaslabel.h"
#include "ovbaseselectbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BrightnessForm::BrightnessForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_operationRow(new QWidget(this))
    , m_operation(new OVBaseSelectButton(m_operationRow))
    , m_knobTip(new QLabel(text("BrightnessActionTip", "Turn left: Reduce the device screen brightness.\nTuen right: "
                                                       "Increase the device screen brightness."),
                           this))
{
    setObjectName(QStringLiteral("brightnessForm"));
    auto *row = new QHBoxLayout(m_operationRow);
    row->setContentsMargins(0, 0, 0, 0);
    QLabel *label = InspectorText::caption(text("Operation_", "操作："), m_operationRow);
    m_operation->setObjectName(QStringLiteral("brightnessOperation"));
    m_operation->setFixedHeight(24);
    m_operation->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The order of these items defines the stored index, so swapping them would reverse the
    // meaning of saved settings.
    m_operation->setItems({text("Brighten", "变亮"), text("Darken", "变暗")}, {QString(), QString()});
    m_operation->setDefaultItem(0);
    row->addWidget(label);
    row->addWidget(m_operation, 1);
    auto *rows = static_cast<QVBoxLayout *>(layout());
    rows->addWidget(m_operationRow);
    m_knobTip->setAlignment(Qt::AlignCenter);
    m_knobTip->setFixedHeight(64);
    m_knobTip->setContentsMargins(40, 0, 0, 0);
    rows->addWidget(m_knobTip);
    connect(m_operation, &OVBaseSelectButton::sigIndexChanged, this, &BrightnessForm::onDeviceBrightnessActionChanged);
}


void BrightnessForm::fill(OVActionCanvasLabel *key)
{
    const bool knob = key->getController() == QLatin1String("Knob");
    m_operationRow->setVisible(!knob);
    m_knobTip->setVisible(knob);
    const int index = key->getSettings(-2).value(QStringLiteral("actionIdx")).toInt(0);
    // A negative index selects item 0, and 0 and 1 select themselves; for 2 or more the selector
    // is left as it is.
    if (index <= 1)
        m_operation->setDefaultItem(index < 1 ? 0 : 1);
}

void BrightnessForm::onDeviceBrightnessActionChanged(int newActionIndex)
{
    if (!writeSettings({{QStringLiteral("actionIdx"), newActionIndex}}))
        return;
    // The key is used without a null check, which relies on writeSettings() succeeding only while
    // a key is being edited.
    OVActionCanvasLabel *key = editedKey();
    showChangedPicture(key);
    // Comes after the picture has been refreshed, so that an animated picture can start playing.
    key->tryToStartMotionGraphMovie();
}
