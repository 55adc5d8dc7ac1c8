#include "mouseeventpluginwidget.h"

#include "customselectbutton.h"
#include "editortext.h"
#include "ovcomboboxwidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyleOption>

namespace {

const char *const kCoordinatePattern = "^(0|-?[1-9][0-9]{1,4})$";
const char *const kWheelPattern = "^0|-?[1-9][0-9]{1,2}";
const char *const kCaptureIdle = "QPushButton {    background-color:  rgb(80, 80, 80);    border: 2px solid #2980b9;"
                                 "    color: white;    padding: 5px;    border-radius: 5px;}";
const char *const kCaptureArmed = "QPushButton {    background-color:  #1f77b4;    border: 2px solid #1c6691;"
                                  "    color: white;    padding: 5px;    border-radius: 5px;}";
constexpr int kDragEvent = 4;

QList<QString> keyEvents()
{
    return {editorText("MouseClick", "鼠标单击"), editorText("MouseDoubleClick", "鼠标双击"), editorText("MouseMove", "鼠标移动"),
            editorText("MouseWheelScroll", "鼠标滚轮滚动"), editorText("MouseDrag", "鼠标拖拽")};
}

QList<QString> knobPressEvents()
{
    return {editorText("MouseClick", "鼠标单击"), editorText("MouseDoubleClick", "鼠标双击")};
}

QList<QString> clickButtons()
{
    return {editorText("MouseLeftButton", "鼠标左键"),         editorText("MouseRightButton", "鼠标右键"),
            editorText("MouseVerticalWheel", "鼠标竖向滚轮"),  editorText("MouseHorizontalWheel", "鼠标横向滚轮"),
            editorText("MouseSideButton1", "鼠标侧键1"),       editorText("MouseSideButton2", "鼠标侧键2")};
}

QList<QString> wheelDirections()
{
    return {editorText("MouseVerticalWheel", "鼠标竖向滚轮"), editorText("MouseHorizontalWheel", "鼠标横向滚轮")};
}

QList<QString> knobRotationEvents()
{
    return {editorText("MouseWheelScroll", "鼠标滚轮滚动"), editorText("MouseMove", "鼠标移动")};
}

QLabel *rowLabel(const QString &caption)
{
    auto *label = new QLabel(caption);
    label->setFixedSize(80, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

CustomSelectButton *selector(const QList<QString> &items)
{
    auto *button = new CustomSelectButton;
    button->setItems(items);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(24);
    return button;
}

QHBoxLayout *row(QVBoxLayout *column)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(layout);
    return layout;
}

void setShown(const QList<QWidget *> &widgets, bool shown)
{
    for (QWidget *widget : widgets)
        widget->setVisible(shown);
}

} // namespace

MouseEventPluginWidget::MouseEventPluginWidget(QWidget *parent)
    : QWidget(parent)
    , m_positionFormat(editorText("CurrentMouseCoordinate", "当前鼠标位置：X: %1 Y: %2"))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    m_pressModeRow = new QWidget;
    auto *pressLayout = new QHBoxLayout(m_pressModeRow);
    pressLayout->setContentsMargins(0, 0, 0, 0);
    pressLayout->addStretch();
    m_pressMode = new QButtonGroup(this);
    m_pressMode->setExclusive(true);
    const QString pressTexts[] = {editorText("OneClick", "按一下"), editorText("Press", "按下"), editorText("PutUp", "抬起")};
    for (int id = 0; id < 3; ++id) {
        auto *radio = new QRadioButton(pressTexts[id]);
        m_pressMode->addButton(radio, id);
        pressLayout->addWidget(radio);
    }
    m_pressMode->button(1)->setChecked(true);
    pressLayout->addStretch();
    m_pressModeRow->hide();
    column->addWidget(m_pressModeRow);

    auto *knobClick = rowLabel(editorText("KnobClick", "旋钮点击 "));
    column->addWidget(knobClick);

    QLabel *label = rowLabel(editorText("Event_", "事件："));
    m_event = selector(keyEvents());
    QHBoxLayout *layout = row(column);
    layout->addWidget(label);
    layout->addWidget(m_event);
    m_eventRow = {label, m_event};

    label = rowLabel(editorText("MouseButton_", "按键："));
    m_button = selector(clickButtons());
    layout = row(column);
    layout->addWidget(label);
    layout->addWidget(m_button);
    m_buttonRow = {label, m_button};

    layout = row(column);
    label = rowLabel(editorText("xCoordinate_", "横坐标："));
    layout->addWidget(label);
    m_x = addField(layout, kCoordinatePattern, editorText("xCoordinateToolTips", "横坐标"));
    QLabel *destLabel = rowLabel(editorText("xCoordinate_Dest", "目标横坐标："));
    layout->addWidget(destLabel);
    m_xDest = addField(layout, kCoordinatePattern, editorText("xCoordinateToolTips", "横坐标"));
    m_startRow = {label, m_x};
    m_destinationRow = {destLabel, m_xDest};

    layout = row(column);
    label = rowLabel(editorText("yCoordinate_", "纵坐标："));
    layout->addWidget(label);
    m_y = addField(layout, kCoordinatePattern, editorText("yCoordinateToolTips", "纵坐标"));
    destLabel = rowLabel(editorText("yCoordinate_Dest", "目标纵坐标："));
    layout->addWidget(destLabel);
    m_yDest = addField(layout, kCoordinatePattern, editorText("yCoordinateToolTips", "纵坐标"));
    m_startRow << label << m_y;
    m_destinationRow << destLabel << m_yDest;

    layout = row(column);
    label = rowLabel(editorText("AmountOfWheelMovement_", "滚动量："));
    layout->addWidget(label);
    m_wheel = addField(layout, kWheelPattern, editorText("AmountOfWheelMovementToolTips", "鼠标滚轮移动量"));
    m_wheelRow = {label, m_wheel};

    auto *knobRotation = rowLabel(editorText("KnobRotation", "旋钮旋转 "));
    column->addWidget(knobRotation);
    m_knobHeadings = {knobClick, knobRotation};

    label = rowLabel(editorText("Event_", "事件："));
    m_knobEvent = selector(knobRotationEvents());
    layout = row(column);
    layout->addWidget(label);
    layout->addWidget(m_knobEvent);
    m_knobEventRow = {label, m_knobEvent};

    label = rowLabel(editorText("MouseButton_", "按键："));
    m_knobButton = selector(wheelDirections());
    layout = row(column);
    layout->addWidget(label);
    layout->addWidget(m_knobButton);
    m_knobButtonRow = {label, m_knobButton};

    const QString growth = editorText("AmountOfGrowth", "增长量");
    for (QLineEdit **field : {&m_knobX, &m_knobY}) {
        const QString caption = (field == &m_knobX ? QStringLiteral("x ") : QStringLiteral("y ")) + growth;
        layout = row(column);
        label = rowLabel(caption);
        layout->addWidget(label);
        *field = addField(layout, kCoordinatePattern, caption);
        m_knobXYRows << label << *field;
    }

    layout = row(column);
    label = rowLabel(editorText("AmountOfWheelMovement_", "滚动量："));
    layout->addWidget(label);
    m_knobWheel = addField(layout, kWheelPattern, editorText("AmountOfWheelMovementToolTips", "鼠标滚轮移动量"));
    m_knobWheelRow = {label, m_knobWheel};

    m_modifierSwitch = new QCheckBox(editorText("AddModifier", "启用修饰键"));
    column->addWidget(m_modifierSwitch);
    layout = row(column);
    label = rowLabel(editorText("Modifier", "修饰键"));
    m_modifiers = new OVComboBoxWidget;
    m_modifiers->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_modifiers->setFixedHeight(24);
    layout->addWidget(label);
    layout->addWidget(m_modifiers);
    m_modifierRow = {label, m_modifiers};
    setShown(m_modifierRow, false);

    m_captureButton = new QPushButton(editorText("capture", "捕捉"));
    m_captureButton->setFixedWidth(100);
    column->addWidget(m_captureButton);

    layout = row(column);
    layout->addWidget(rowLabel(QString()));
    m_position = new QLabel;
    m_position->setWordWrap(true);
    QFont bold = m_position->font();
    bold.setWeight(QFont::Bold);
    m_position->setFont(bold);
    m_position->setStyleSheet("QLabel { color: rgb(255, 255, 255); }");
    layout->addWidget(m_position);

    connect(m_event, &CustomSelectButton::sigIndexChanged, this, &MouseEventPluginWidget::sigEventChanged);
    connect(m_button, &CustomSelectButton::sigIndexChanged, this, &MouseEventPluginWidget::sigButtonChanged);
    connect(m_knobEvent, &CustomSelectButton::sigIndexChanged, this, &MouseEventPluginWidget::sigKnobEventChanged);
    connect(m_knobButton, &CustomSelectButton::sigIndexChanged, this, &MouseEventPluginWidget::sigKnobButtonChanged);
    connect(m_modifiers, &OVComboBoxWidget::sigUpdateModifierSetting, this, &MouseEventPluginWidget::sigUpdateModifierSetting);
    connect(m_pressMode, &QButtonGroup::idClicked, this, &MouseEventPluginWidget::sigButtonClicked);
    connect(m_x, &QLineEdit::textEdited, this, &MouseEventPluginWidget::coordinateChanged);
    connect(m_y, &QLineEdit::textEdited, this, &MouseEventPluginWidget::coordinateChanged);
    connect(m_xDest, &QLineEdit::textEdited, this, &MouseEventPluginWidget::destCoordinateChanged);
    connect(m_yDest, &QLineEdit::textEdited, this, &MouseEventPluginWidget::destCoordinateChanged);
    connect(m_wheel, &QLineEdit::textEdited, this, &MouseEventPluginWidget::amountOfWheelMovementChanged);
    connect(m_knobWheel, &QLineEdit::textEdited, this, &MouseEventPluginWidget::knobAmountOfWheelMovementChanged);
    for (QLineEdit *field : {m_knobX, m_knobY}) {
        connect(field, &QLineEdit::textEdited, this,
                [this] { emit sigKnobCoordinateChanged(fieldValue(m_knobX, 0), fieldValue(m_knobY, 0)); });
    }
    connect(m_modifierSwitch, &QCheckBox::stateChanged, this, &MouseEventPluginWidget::onModifierSwitch);
    connect(m_captureButton, &QPushButton::clicked, this, [this] {
        if (!m_capture)
            setCaptureStatus(true);
    });
    setCaptureStatus(false);
}

QLineEdit *MouseEventPluginWidget::addField(QLayout *row, const QString &pattern, const QString &placeholder)
{
    auto *field = new QLineEdit;
    field->setFixedHeight(24);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->setStyleSheet("QLineEdit { color: rgb(255, 255, 255); border: 1px solid rgb(122, 122, 122); }");
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    field->setPlaceholderText(placeholder);
    static_cast<QHBoxLayout *>(row)->addWidget(field, 1);
    return field;
}

// The field's number; `empty` for an empty field, 0 for a text that is not a whole number.
int MouseEventPluginWidget::fieldValue(const QLineEdit *field, int empty)
{
    if (field->text().isEmpty())
        return empty;
    bool ok = false;
    const int value = field->text().toInt(&ok);
    return ok ? value : 0;
}

void MouseEventPluginWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void MouseEventPluginWidget::setController(const QString &controller) { m_controller = controller; }

void MouseEventPluginWidget::mouseEventShow()
{
    show();
    const bool knob = m_controller == QLatin1String("Knob");
    m_event->setItems(knob ? knobPressEvents() : keyEvents());
    setShown(m_knobHeadings, knob);
    setShown(m_knobEventRow, knob);
    setShown(m_knobButtonRow, knob);
    if (!knob) {
        setShown(m_knobXYRows, false);
        setShown(m_knobWheelRow, false);
    }
    m_modifierSwitch->show();
    setShown(m_modifierRow, false);
    m_captureButton->hide();
}

void MouseEventPluginWidget::setDefaultMouseEvent(int index) { m_event->setDefaultItem(index); }
void MouseEventPluginWidget::setDefaultMouseButton(int index) { m_button->setDefaultItem(index); }
void MouseEventPluginWidget::setKnobDefaultMouseEvent(int index) { m_knobEvent->setDefaultItem(index); }
void MouseEventPluginWidget::setKnobDefaultMouseButton(int index) { m_knobButton->setDefaultItem(index); }

void MouseEventPluginWidget::setDefaultMouseRadioButton(int id)
{
    if (id >= 0 && id <= 2)
        m_pressMode->button(id)->setChecked(true);
}

void MouseEventPluginWidget::clearLineEdit()
{
    for (QLineEdit *field : {m_x, m_y, m_xDest, m_yDest, m_wheel, m_knobX, m_knobY, m_knobWheel})
        field->clear();
}

void MouseEventPluginWidget::setXCoordinate(int value) { m_x->setText(QString::number(value)); }
void MouseEventPluginWidget::setYCoordinate(int value) { m_y->setText(QString::number(value)); }
void MouseEventPluginWidget::setXCoordinateDest(int value) { m_xDest->setText(QString::number(value)); }
void MouseEventPluginWidget::setYCoordinateDest(int value) { m_yDest->setText(QString::number(value)); }
void MouseEventPluginWidget::setAmountOfWheelMovement(int value) { m_wheel->setText(QString::number(value)); }
void MouseEventPluginWidget::setKnobXCoordinate(int value) { m_knobX->setText(QString::number(value)); }
void MouseEventPluginWidget::setKnobYCoordinate(int value) { m_knobY->setText(QString::number(value)); }
void MouseEventPluginWidget::setKnobAmountOfWheelMovement(int value) { m_knobWheel->setText(QString::number(value)); }

void MouseEventPluginWidget::setOpenModifier(int state)
{
    m_modifierSwitch->setChecked(state != 0);
    setShown(m_modifierRow, state != 0);
}

void MouseEventPluginWidget::setModifiers(const QMap<QString, bool> &modifiers)
{
    m_modifiers->updatemap(modifiers);
}

void MouseEventPluginWidget::onModifierSwitch(int state)
{
    setShown(m_modifierRow, state != 0);
    emit sigOpenModifier(state);
}

// Rows of the key section; capture 1 shows the capture button, 0 hides it, -1 leaves it.
void MouseEventPluginWidget::showKeyEditor(bool pressMode, bool button, bool start, bool destination, bool wheel,
                                           bool modifier, int capture)
{
    m_pressModeRow->setVisible(pressMode);
    setShown(m_eventRow, true);
    setShown(m_buttonRow, button);
    setShown(m_startRow, start);
    setShown(m_destinationRow, destination);
    setShown(m_wheelRow, wheel);
    m_modifierSwitch->setVisible(modifier);
    if (capture >= 0)
        m_captureButton->setVisible(capture == 1);
}

void MouseEventPluginWidget::showMouseClickWidget(int button)
{
    m_button->setItems(clickButtons());
    m_button->setDefaultItem(button);
    const bool knob = m_controller == QLatin1String("Knob");
    showKeyEditor(!knob, true, !knob, false, false, true, knob ? -1 : 1);
}

void MouseEventPluginWidget::showMouseDoubleClickWidget(int button)
{
    showMouseClickWidget(button);
}

void MouseEventPluginWidget::showMouseMoveWidget()
{
    showKeyEditor(false, false, true, false, false, true, 0);
}

void MouseEventPluginWidget::showMouseWheelRollWidget(int direction)
{
    m_button->setItems(wheelDirections());
    m_button->setDefaultItem(direction);
    showKeyEditor(false, true, false, false, true, true, 0);
}

void MouseEventPluginWidget::showMouseDragWidget()
{
    showKeyEditor(false, false, true, true, false, false, 1);
    const QSignalBlocker blocker(m_modifierSwitch);
    m_modifierSwitch->setChecked(false);
    onModifierSwitch(0);
}

void MouseEventPluginWidget::showKnobMouseWheelRollWidget(int direction)
{
    setShown(m_knobEventRow, true);
    m_knobButton->setItems(wheelDirections());
    m_knobButton->setDefaultItem(direction);
    setShown(m_knobButtonRow, true);
    setShown(m_knobXYRows, false);
    setShown(m_knobWheelRow, true);
}

void MouseEventPluginWidget::showKnobMouseMoveWidget()
{
    m_pressModeRow->hide();
    setShown(m_knobEventRow, true);
    setShown(m_knobButtonRow, false);
    setShown(m_knobXYRows, true);
    setShown(m_knobWheelRow, false);
}

void MouseEventPluginWidget::setCaptureStatus(bool armed)
{
    m_capture = armed;
    m_captureButton->setStyleSheet(armed ? kCaptureArmed : kCaptureIdle);
}

bool MouseEventPluginWidget::getCaptureStatus() const { return m_capture; }

void MouseEventPluginWidget::updateCurrentCoordinateDisplay(int x, int y)
{
    m_lastX = x;
    m_lastY = y;
    m_position->setText(m_positionFormat.arg(x).arg(y));
}

void MouseEventPluginWidget::updateCaptureCoordinate()
{
    if (!m_capture)
        return;
    if (m_event->getDefaultItemIndex() == kDragEvent && m_dragTarget) {
        setXCoordinateDest(m_lastX);
        setYCoordinateDest(m_lastY);
        emit sigDestCoordinateChanged(fieldValue(m_xDest, -1), fieldValue(m_yDest, -1));
    } else {
        setXCoordinate(m_lastX);
        setYCoordinate(m_lastY);
        emit sigCoordinateChanged(fieldValue(m_x, -1), fieldValue(m_y, -1));
    }
    if (m_event->getDefaultItemIndex() == kDragEvent)
        m_dragTarget = !m_dragTarget;
    setCaptureStatus(false);
}

void MouseEventPluginWidget::coordinateChanged(const QString &)
{
    emit sigCoordinateChanged(fieldValue(m_x, -1), fieldValue(m_y, -1));
}

void MouseEventPluginWidget::destCoordinateChanged(const QString &)
{
    emit sigDestCoordinateChanged(fieldValue(m_xDest, -1), fieldValue(m_yDest, -1));
}

void MouseEventPluginWidget::amountOfWheelMovementChanged(const QString &)
{
    emit sigAmountOfWheelMovementChanged(fieldValue(m_wheel, 0));
}

void MouseEventPluginWidget::knobAmountOfWheelMovementChanged(const QString &)
{
    emit sigKnobAmountOfWheelMovementChanged(fieldValue(m_knobWheel, 0));
}
