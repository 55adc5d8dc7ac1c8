#include "hotkeyform.h"

#include "hotkeycapture.h"
#include "hotkeyselectbutton.h"
#include "inspectortext.h"
#include "languageutilities.h"
#include "listenhotkeyinputbutton.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString plainHotkeyAction = QStringLiteral("com.verrow.orvane.system.hotkey");
const QString pressTypeKey = QStringLiteral("hotkeyRadioButtonIndex");
const QString knobGroupAction = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup");

bool isKnobKey(OVActionCanvasLabel *key)
{
    return key->getController() == QLatin1String("Knob");
}
}

HotkeyForm::HotkeyForm(InspectorFormHost *host, HotkeyCapture *capture, QWidget *parent)
    : InspectorForm(host, parent)
    , m_capture(capture)
{
    setObjectName(QStringLiteral("hotkeyForm"));
    layout()->setSpacing(6);
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const QString language = Utilities::getLanguageString(edition);
    QString left = text("CCW", "CCW：");
    QString right = text("CW", "CW：");
    if (edition == QLatin1String("PALLIMER") && language == QLatin1String("ja")) {
        left = QStringLiteral("左") + text("Rotate", "旋转");
        right = QStringLiteral("右") + text("Rotate", "旋转");
    } else if (edition == QLatin1String("KALVETTI") && language == QLatin1String("ja")) {
        left = text("LeftRotate", "左旋转");
        right = text("RightRotate", "右旋转");
    }
    m_left = addCaptureRow(left, QStringLiteral("CCWRemarks"), 0, 0);
    m_right = addCaptureRow(right, QStringLiteral("CWRemarks"), 1, 1);
    m_press = addCaptureRow(QString(), QStringLiteral("Remarks"), 0, 2);
    m_left.field->setObjectName(QStringLiteral("hotkeyLeftField"));
    m_right.field->setObjectName(QStringLiteral("hotkeyRightField"));
    m_press.field->setObjectName(QStringLiteral("hotkeyPressField"));
    m_pressTip = new QLabel(text("KnobOperationGroupKeyTip", "切换下一设置功能"), this);
    m_pressTip->setObjectName(QStringLiteral("knobGroupPressTip"));
    m_pressTip->setFixedHeight(24);
    m_pressTip->hide();
    m_press.line->insertWidget(1, m_pressTip, 1);

    m_pressTypes = new QWidget(this);
    auto *types = new QHBoxLayout(m_pressTypes);
    types->setContentsMargins(0, 0, 0, 0);
    m_pressType = new QButtonGroup(this);
    types->addStretch(3);
    const std::pair<const char *, const char *> names[] = {
        {"OneClick", "按一下"}, {"LongPress", "长按"}, {"Press", "按下"}, {"PutUp", "抬起"}};
    for (int id = 0; id < 4; ++id) {
        auto *button = new QRadioButton(text(names[id].first, names[id].second), m_pressTypes);
        button->setObjectName(QStringLiteral("hotkeyPressType%1").arg(id));
        button->setMinimumSize(100, 24);
        button->setVisible(id < 2);
        m_pressType->addButton(button, id);
        types->addWidget(button);
    }
    types->addStretch(2);
    layout()->addWidget(m_pressTypes);
    m_executions = new QWidget(this);
    auto *executions = new QHBoxLayout(m_executions);
    executions->setContentsMargins(0, 0, 0, 0);
    m_executionCount = new QSpinBox(m_executions);
    m_executionCount->setObjectName(QStringLiteral("executionTimes"));
    m_executionCount->setFixedSize(100, 24);
    m_executionCount->setMinimum(1);
    m_executionCount->setStyleSheet(QStringLiteral("QSpinBox {border: 1px solid rgb(93,93,93);padding: 1px;}"));
    executions->addStretch();
    executions->addWidget(new QLabel(text("executionTimes", "执行次数") + LanguageUtilities::instance()->colon(), m_executions));
    executions->addWidget(m_executionCount);
    executions->addStretch();
    m_executions->hide();
    layout()->addWidget(m_executions);
    connect(m_pressType, &QButtonGroup::idClicked, this, [this](int id) {
        writeSettings({{pressTypeKey, id}});
        OVActionCanvasLabel *key = editedKey();
        m_executions->setVisible(key && key->multiActionItemIndex >= 0 && id == 0);
    });
    connect(m_executionCount, &QSpinBox::valueChanged, this,
            [this](int count) { writeSettings({{QStringLiteral("executionTimes"), count}}); });
}

HotkeyForm::Row HotkeyForm::addCaptureRow(const QString &captionText, const QString &remarksKey, int keyEntry,
                                          int knobEntry)
{
    Row row;
    row.caption = InspectorText::caption(captionText, this);
    QHBoxLayout *line = addRow(row.caption);
    row.field = new ListenHotKeyInputButton(this);
    row.field->setFixedHeight(24);
    row.field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row.picker = new HotkeySelectButton(this);
    row.picker->setObjectName(QStringLiteral("hotkeySelectButton"));
    row.remarks = new QLineEdit(this);
    row.remarks->setFixedSize(120, 24);
    row.remarks->setPlaceholderText(text("InputRemarks", "输入备注"));
    line->addWidget(row.field, 1);
    line->addWidget(row.picker);
    line->addWidget(row.remarks);
    row.line = line;
    m_capture->addRow(row.field, row.picker, keyEntry, knobEntry);
    connect(row.remarks, &QLineEdit::textEdited, this,
            [this, remarksKey](const QString &remarks) { writeSettings({{remarksKey, remarks}}); });
    return row;
}

void HotkeyForm::setRowShown(const Row &row, bool shown)
{
    row.caption->setVisible(shown);
    row.field->setVisible(shown);
    row.picker->setVisible(shown);
    row.remarks->setVisible(shown && OVCoreConfiguration::getSoftwareUUID() != QLatin1String("KALVETTI"));
}

void HotkeyForm::fill(OVActionCanvasLabel *key)
{
    const bool knob = isKnobKey(key);
    setRowShown(m_left, knob);
    setRowShown(m_right, knob);
    setRowShown(m_press, true);
    m_press.remarks->setVisible(knob && OVCoreConfiguration::getSoftwareUUID() != QLatin1String("KALVETTI"));
    const QJsonObject settings = key->getSettings(-2);
    m_executions->hide();
    m_pressTip->hide();
    if (knob) {
        m_press.caption->setText(text("Press_", "按下："));
        m_left.remarks->setText(settings.value(QStringLiteral("CCWRemarks")).toString());
        m_right.remarks->setText(settings.value(QStringLiteral("CWRemarks")).toString());
        m_press.remarks->setText(settings.value(QStringLiteral("Remarks")).toString());
        m_capture->showEntry(m_left.field, key);
        m_capture->showEntry(m_right.field, key);
        m_pressTypes->hide();
        if (key->getThisActionUUID() == knobGroupAction) {
            m_pressTip->show();
            m_press.field->hide();
            m_press.picker->hide();
            m_press.remarks->hide();
        }
    } else {
        m_press.caption->setText(text("Hotkey_", "热键："));
        fillPressType(key, settings);
    }
    m_capture->showEntry(m_press.field, key);
}

void HotkeyForm::fillPressType(OVActionCanvasLabel *key, const QJsonObject &settings)
{
    const bool item = key->multiActionItemIndex >= 0;
    const bool plain = key->getActionUUID() == plainHotkeyAction;
    int pressType = settings.value(pressTypeKey).toInt(-1);
    if (item) {
        // An item has no long press; it runs its hotkey a number of times.
        if (pressType < 0 || pressType == 1) {
            pressType = 0;
            writeSettings({{pressTypeKey, 0}});
        }
        int count = settings.value(QStringLiteral("executionTimes")).toInt(0);
        if (count <= 0) {
            count = 1;
            writeSettings({{QStringLiteral("executionTimes"), 1}});
        }
        const QSignalBlocker quiet(m_executionCount);
        m_executionCount->setValue(count);
        m_executions->setVisible(pressType == 0);
    } else if (plain && pressType < 0) {
        pressType = 0;
        writeSettings({{pressTypeKey, 0}});
    }
    m_pressTypes->setVisible(plain);
    m_pressType->button(1)->setVisible(!item);
    m_pressType->button(2)->setVisible(item);
    m_pressType->button(3)->setVisible(item);
    if (QAbstractButton *button = m_pressType->button(pressType))
        button->setChecked(true);
}
