#include "mouseform.h"

#include "hook.h"
#include "inspectortext.h"
#include "mouseeventpluginwidget.h"
#include "ovactioncanvaslabel.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QStringList modifierKeys = {QStringLiteral("Shift"), QStringLiteral("Control"), QStringLiteral("Option"),
                                  QStringLiteral("Command")};
}

MouseForm::MouseForm(InspectorFormHost *host, QWidget *parent)
    : InspectorForm(host, parent)
    , m_area(new QScrollArea(this))
{
    setObjectName(QStringLiteral("mouseForm"));
    m_area->setObjectName(QStringLiteral("mouseEventArea"));
    m_area->setContextMenuPolicy(Qt::NoContextMenu);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setStyleSheet(InspectorText::sheet(QStringLiteral(":/qss/QScrollArea.qss"))
                          + QStringLiteral("QScrollArea {background-color: rgb(45, 45, 45); border: none; }"));
    // Made in its place under the styled area: each of its widgets is styled once.
    m_editor = new MouseEventPluginWidget(m_area->viewport());
    m_editor->setObjectName(QStringLiteral("mouseEventEditor"));
    m_area->setWidget(m_editor);
    layout()->addWidget(m_area);

    auto writeInt = [this](const char *name) {
        return [this, name](int value) { writeSettings({{QLatin1String(name), value}}); };
    };
    connect(m_editor, &MouseEventPluginWidget::sigEventChanged, this, &MouseForm::mouseEventEventChanged);
    connect(m_editor, &MouseEventPluginWidget::sigButtonClicked, this, writeInt("mouseRadioButtonIndex"));
    connect(m_editor, &MouseEventPluginWidget::sigButtonChanged, this, writeInt("mouseButtonIndex"));
    connect(m_editor, &MouseEventPluginWidget::sigCoordinateChanged, this, &MouseForm::mouseEventCoordinateChanged);
    connect(m_editor, &MouseEventPluginWidget::sigDestCoordinateChanged, this,
            &MouseForm::mouseEventDestCoordinateChanged);
    connect(m_editor, &MouseEventPluginWidget::sigAmountOfWheelMovementChanged, this,
            writeInt("amountOfWheelMovement"));
    connect(m_editor, &MouseEventPluginWidget::sigKnobEventChanged, this, &MouseForm::knobMouseEventChanged);
    connect(m_editor, &MouseEventPluginWidget::sigKnobButtonChanged, this, writeInt("mouseButtonIndexKnob"));
    connect(m_editor, &MouseEventPluginWidget::sigKnobCoordinateChanged, this, [this](int x, int y) {
        writeSettings({{QStringLiteral("xCoordinateKnob"), x}, {QStringLiteral("yCoordinateKnob"), y}});
    });
    connect(m_editor, &MouseEventPluginWidget::sigKnobAmountOfWheelMovementChanged, this,
            writeInt("amountOfWheelMovementknob"));
    connect(m_editor, &MouseEventPluginWidget::sigOpenModifier, this, writeInt("openModifier"));
    connect(m_editor, &MouseEventPluginWidget::sigUpdateModifierSetting, this, &MouseForm::modifierSettingChanged);
    if (Hook *hook = Hook::instance()) {
        connect(hook, &Hook::sendMousePressValue, m_editor, [this] {
            if (isVisible())
                m_editor->updateCaptureCoordinate();
        });
        connect(hook, &Hook::sendCurrentMouseCoordinate, m_editor, [this](int x, int y) {
            if (isVisible())
                m_editor->updateCurrentCoordinateDisplay(x, y);
        });
    }
}


int MouseForm::stored(OVActionCanvasLabel *key, const char *name, int absent)
{
    return key->getSettings(-2).value(QLatin1String(name)).toInt(absent);
}

int MouseForm::storedOrZero(OVActionCanvasLabel *key, const char *name)
{
    const int value = stored(key, name, -1);
    if (value >= 0)
        return value;
    writeSettings({{QLatin1String(name), 0}});
    return 0;
}

void MouseForm::fill(OVActionCanvasLabel *key)
{
    const QSignalBlocker quiet(m_editor);
    const bool knob = key->getController() == QLatin1String("Knob");
    m_editor->setController(key->getController());
    m_editor->mouseEventShow();

    const int event = storedOrZero(key, "mouseEventIndex");
    const int button = storedOrZero(key, "mouseButtonIndex");
    m_editor->setDefaultMouseEvent(event);
    m_editor->setDefaultMouseButton(button);
    m_editor->setDefaultMouseRadioButton(storedOrZero(key, "mouseRadioButtonIndex"));

    m_editor->clearLineEdit();
    const QList<std::pair<const char *, void (MouseEventPluginWidget::*)(int)>> coordinates = {
        {"xCoordinate", &MouseEventPluginWidget::setXCoordinate},
        {"yCoordinate", &MouseEventPluginWidget::setYCoordinate},
        {"xCoordinateDest", &MouseEventPluginWidget::setXCoordinateDest},
        {"yCoordinateDest", &MouseEventPluginWidget::setYCoordinateDest}};
    for (const auto &[name, setter] : coordinates) {
        const int value = stored(key, name, -1);
        if (value != -1)
            (m_editor->*setter)(value);
    }
    if (const int wheel = stored(key, "amountOfWheelMovement", 0))
        m_editor->setAmountOfWheelMovement(wheel);
    showEventPart(event, button);

    if (knob) {
        const int knobEvent = storedOrZero(key, "mouseEventIndexKnob");
        const int knobButton = storedOrZero(key, "mouseButtonIndexKnob");
        m_editor->setKnobDefaultMouseEvent(knobEvent);
        m_editor->setKnobDefaultMouseButton(knobButton);
        if (const int x = stored(key, "xCoordinateKnob", 0); x > 0)
            m_editor->setKnobXCoordinate(x);
        if (const int y = stored(key, "yCoordinateKnob", 0); y > 0)
            m_editor->setKnobYCoordinate(y);
        if (const int wheel = stored(key, "amountOfWheelMovementknob", 0))
            m_editor->setKnobAmountOfWheelMovement(wheel);
        if (knobEvent == 1)
            m_editor->showKnobMouseMoveWidget();
        else if (knobEvent == 0)
            m_editor->showKnobMouseWheelRollWidget(knobButton);
    }

    if (Hook *hook = Hook::instance())
        hook->enableMouseHook();

    // A knob without the switch counts as off and keeps its Settings as they are.
    const int openModifier = knob ? qMax(0, stored(key, "openModifier", -1)) : storedOrZero(key, "openModifier");
    m_editor->setOpenModifier(openModifier);
    const QJsonObject settings = key->getSettings(-2);
    QMap<QString, bool> modifiers;
    for (const QString &name : modifierKeys)
        modifiers.insert(name, settings.value(name).toBool());
    m_editor->setModifiers(modifiers);
}

void MouseForm::hideEvent(QHideEvent *event)
{
    if (Hook *hook = Hook::instance())
        hook->disableMouseHook();
    InspectorForm::hideEvent(event);
}

void MouseForm::showEventPart(int eventIndex, int button)
{
    switch (eventIndex) {
    case 0:
        m_editor->showMouseClickWidget(button);
        break;
    case 1:
        m_editor->showMouseDoubleClickWidget(button);
        break;
    case 2:
        m_editor->showMouseMoveWidget();
        break;
    case 3:
        m_editor->showMouseWheelRollWidget(button);
        break;
    case 4:
        m_editor->showMouseDragWidget();
        break;
    default:
        break;
    }
}

// A new event starts from its first button.
void MouseForm::mouseEventEventChanged(int eventIndex)
{
    OVActionCanvasLabel *key = editedKey();
    if (!key)
        return;
    if (stored(key, "mouseEventIndex", -1) != eventIndex)
        writeSettings({{QStringLiteral("mouseEventIndex"), eventIndex}, {QStringLiteral("mouseButtonIndex"), 0}});
    showEventPart(eventIndex, 0);
}

void MouseForm::mouseEventCoordinateChanged(int xCoordinate, int yCoordinate)
{
    writeSettings({{QStringLiteral("xCoordinate"), xCoordinate}, {QStringLiteral("yCoordinate"), yCoordinate}});
}

void MouseForm::mouseEventDestCoordinateChanged(int xCoordinate, int yCoordinate)
{
    writeSettings(
        {{QStringLiteral("xCoordinateDest"), xCoordinate}, {QStringLiteral("yCoordinateDest"), yCoordinate}});
}

void MouseForm::knobMouseEventChanged(int index)
{
    if (!editedKey())
        return;
    writeSettings({{QStringLiteral("mouseEventIndexKnob"), index}, {QStringLiteral("mouseButtonIndexKnob"), 0}});
    if (index == 0)
        m_editor->showKnobMouseWheelRollWidget(0);
    else if (index == 1)
        m_editor->showKnobMouseMoveWidget();
}

void MouseForm::modifierSettingChanged(const QMap<QString, bool> &map)
{
    QJsonObject changes;
    for (auto it = map.begin(); it != map.end(); ++it)
        changes.insert(it.key(), it.value());
    writeSettings(changes);
}
