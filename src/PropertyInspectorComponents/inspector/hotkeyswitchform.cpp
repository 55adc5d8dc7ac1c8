#include "hotkeyswitchform.h"

#include "editedsettingsrecord.h"
#include "hotkeycapture.h"
#include "hotkeyselectbutton.h"
#include "inspectortext.h"
#include "listenhotkeyinputbutton.h"
#include "ovactioncanvaslabel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

HotkeySwitchForm::HotkeySwitchForm(InspectorFormHost *host, HotkeyCapture *capture, QWidget *parent)
    : InspectorForm(host, parent)
    , m_capture(capture)
    , m_selector(new QWidget(parent))
    , m_states(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("hotkeySwitchForm"));
    for (int row = 0; row < 2; ++row) {
        QHBoxLayout *line = addRow(InspectorText::caption(text("Hotkey_", "热键：") + QString::number(row + 1), this));
        m_fields[row] = new ListenHotKeyInputButton(this);
        m_fields[row]->setObjectName(QStringLiteral("hotkeySwitchField%1").arg(row + 1));
        m_fields[row]->setFixedHeight(24);
        m_fields[row]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *picker = new HotkeySelectButton(this);
        picker->setObjectName(QStringLiteral("hotkeySelectButton"));
        line->addWidget(m_fields[row], 1);
        line->addWidget(picker);
        m_capture->addRow(m_fields[row], picker, row, 0);
    }

    m_selector->setObjectName(QStringLiteral("hotkeySwitchStates"));
    m_selector->setMaximumWidth(76);
    auto *radios = new QHBoxLayout(m_selector);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->addSpacing(5);
    radios->addStretch();
    for (int state = 0; state < 2; ++state) {
        auto *button = new QRadioButton(m_selector);
        button->setObjectName(QStringLiteral("hotkeySwitchState%1").arg(state));
        button->resize(25, 25);
        m_states->addButton(button, state);
        radios->addWidget(button);
    }
    radios->addStretch();
    m_selector->hide();
    connect(m_states, &QButtonGroup::idClicked, this, &HotkeySwitchForm::stateChosen);
}


void HotkeySwitchForm::fill(OVActionCanvasLabel *key)
{
    onHotkeySwitchRadio(key->getSettings(-2).value(QStringLiteral("Index")).toInt(0));
    for (ListenHotKeyInputButton *field : m_fields)
        m_capture->showEntry(field, key);
    // An item of a multi-action has no state of its own to choose.
    m_selector->setVisible(key->multiActionItemIndex < 0);
}

void HotkeySwitchForm::onHotkeySwitchRadio(int state)
{
    if (QAbstractButton *button = m_states->button(state))
        button->setChecked(true);
}

void HotkeySwitchForm::stateChosen(int state)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    key->setState(state);
    QJsonObject settings = key->getSettings(-2);
    settings.insert(QStringLiteral("Index"), state);
    key->setSettings(settings);
    EditedSettingsRecord::remember(key, settings);
    key->updateThisPixmap();
    key->sendThisPixmap();
}

void HotkeySwitchForm::hideEvent(QHideEvent *event)
{
    m_selector->hide();
    InspectorForm::hideEvent(event);
}
