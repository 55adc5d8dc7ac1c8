#include "hotkeychecker.h"

#include "actiondata.h"
#include "configfile.h"
#include "editortext.h"
#include "ovactioncanvaslabel.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>

namespace {

const QString kRoutine = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString kHotkey = QStringLiteral("com.verrow.orvane.system.hotkey");
constexpr int kPressOnly = 2;
constexpr int kReleaseOnly = 3;

// The entry that means no key. Entries written with an empty "VKeyCodes" list count as it too.
bool isBlank(QJsonObject entry)
{
    static const QJsonObject blank{{"KeyCmd", false},       {"KeyCtrl", false},  {"KeyModifiers", 65536},
                                   {"KeyOption", false},    {"KeyShift", false}, {"NativeCode", -1},
                                   {"QTKeyCode", -1},       {"RKeyCmd", false},  {"RKeyCtrl", false},
                                   {"RKeyOption", false},   {"RKeyShift", false}, {"VKeyCode", -1}};
    if (entry.value("VKeyCodes").toArray().isEmpty())
        entry.remove("VKeyCodes");
    return entry == blank;
}

} // namespace

HotKeyChecker::HotKeyChecker(QWidget *inspector, QWidget *parent)
    : QWidget(parent)
    , m_inspector(inspector)
    , m_checkBox(new QCheckBox(this))
{
    auto *tips = new QLabel(this);
    if (!m_inspector) {
        qCritical().noquote() << QStringLiteral("HotKeyChecker::PImpl propertyInspector_=%1; checkBox_=%2; tips=%3")
                                     .arg(quintptr(m_inspector), 0, 16)
                                     .arg(quintptr(m_checkBox), 0, 16)
                                     .arg(quintptr(tips), 0, 16);
        return;
    }
    m_checkBox->setCheckable(true);
    m_checkBox->setChecked(true);
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *label = new QLabel(editorText("SafeHotkey：", "SafeHotkey："), this);
    label->setContentsMargins(0, 0, 0, 0);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedSize(80, 24);
    tips->setFixedSize(16, 16);
    tips->setPixmap(QPixmap(":/images/question.png").scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    tips->setContentsMargins(0, 0, 0, 0);
    tips->setToolTip(editorText("SafeHotkey_tips", "SafeHotkey_tips"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_checkBox);
    layout->addWidget(tips);
    layout->addStretch();
    connect(m_checkBox, &QCheckBox::toggled, this, [this](bool checked) { setPersistedCheckState(m_actionId, checked); });
}

void HotKeyChecker::setVisible(bool)
{
    QWidget::setVisible(false);
}

bool HotKeyChecker::safe(OVActionCanvasLabel *)
{
    return true;
}

bool HotKeyChecker::shouldShow(OVActionCanvasLabel *key)
{
    return key && key->getActionUUID() == kRoutine && leavesKeysHeld(key->getMultiActionData());
}

bool HotKeyChecker::leavesKeysHeld(const QJsonArray &items)
{
    QList<QJsonObject> held;
    for (const QJsonValue &item : items) {
        const ActionData action(item.toObject());
        if (action.UUID != kHotkey)
            continue;
        const int mode = action.Settings.value("hotkeyRadioButtonIndex").toInt(0);
        for (const QJsonValue &value : action.Settings.value("Hotkeys").toArray()) {
            const QJsonObject entry = value.toObject();
            if (isBlank(entry))
                continue;
            if (mode == kPressOnly)
                held.append(entry);
            else if (mode == kReleaseOnly)
                held.removeOne(entry);
        }
    }
    return !held.isEmpty();
}

bool HotKeyChecker::getPersistedCheckState(const QString &actionId)
{
    return ConfigFile::value(QStringLiteral("HotKeyChecker/%1").arg(actionId), true).toBool();
}

void HotKeyChecker::setPersistedCheckState(const QString &actionId, bool checked)
{
    ConfigFile::setValue(QStringLiteral("HotKeyChecker/%1").arg(actionId), checked);
}

void HotKeyChecker::showRoutineIncompleteWarning(QWidget *parent)
{
    auto *box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->setStyleSheet("QLabel{border: none; background: transparent; font-size: 14px; color: white;} "
                       "QPushButton{min-width: 80px; font-size: 14px; color: white;}");
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(QObject::tr("Warning"));
    box->setText(editorText("showRoutineIncompleteWarning_warnText", "showRoutineIncompleteWarning_warnText"));
    box->setInformativeText(editorText("showRoutineIncompleteWarning_infoText", "showRoutineIncompleteWarning_infoText"));
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->show();
}
