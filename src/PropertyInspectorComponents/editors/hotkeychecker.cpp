/*
 * Ties a check box to the routine key being edited and works out whether a routine leaves hotkeys
 * pressed. On a show event the key is found through the inspector's preview, tested with
 * shouldShow, and its stored state is loaded into the box. A later toggle is written back under
 * the same action ID, which PImpl keeps between the two. The static methods need no instance, so
 * code that starts routines can call them directly.
 */
#include "hotkeychecker.h"

#include "actiondata.h"
#include "configfile.h"
#include "editorslog.h"
#include "editortext.h"
#include "ovactioncanvaslabel.h"
#include "ovactionpropertyinspectorlabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>

namespace {

const QString kRoutine = QStringLiteral("com.verrow.orvane.multiactions.routine");
const QString kHotkey = QStringLiteral("com.verrow.orvane.system.hotkey");
constexpr int kPressOnly = 2;
constexpr int kReleaseOnly = 3;

// The entry that means no key. Entries written with an empty "VKeyCodes" list count as it too.
bool isBlank(QJsonObject entry)
{
    // Equality of JSON objects is exact: an entry with one differing value, one field more or one
    // field less is not blank and counts as a real hotkey.
    static const QJsonObject blank{{"KeyCmd", false},       {"KeyCtrl", false},  {"KeyModifiers", 65536},
                                   {"KeyOption", false},    {"KeyShift", false}, {"NativeCode", -1},
                                   {"QTKeyCode", -1},       {"RKeyCmd", false},  {"RKeyCtrl", false},
                                   {"RKeyOption", false},   {"RKeyShift", false}, {"VKeyCode", -1}};
    // A missing "VKeyCodes" also reads as an empty array, and removing it then does nothing. The
    // entry is a copy, so the caller's object keeps its field.
    if (entry.value("VKeyCodes").toArray().isEmpty())
        entry.remove("VKeyCodes");
    return entry == blank;
}

} // namespace

// The check box and the label are children of the widget, which deletes them; the inspector is
// borrowed. The action ID is set by showEvent and names the setting a toggle is stored under.
struct HotKeyChecker::PImpl
{
    QWidget *propertyInspector_;
    QCheckBox *checkBox_;
    QLabel *tips;
    QString actionId_;
};

HotKeyChecker::HotKeyChecker(QWidget *inspector, QWidget *parent)
    : QWidget(parent)
    , d(new PImpl{inspector, new QCheckBox(this), new QLabel(this), QString()})
{
    // Without an inspector there is no key to look up, so the row gets no layout and no
    // connection. The PImpl exists all the same, and showEvent tests the pointer again.
    if (!d->propertyInspector_) {
        qCCritical(lcEditors).noquote() << QStringLiteral("HotKeyChecker::PImpl propertyInspector_=%1; checkBox_=%2; tips=%3")
                                               .arg(quintptr(d->propertyInspector_), 0, 16)
                                               .arg(quintptr(d->checkBox_), 0, 16)
                                               .arg(quintptr(d->tips), 0, 16);
        return;
    }
    d->checkBox_->setCheckable(true);
    // Set before setupSignals connects toggled, so this starting value is not written to the
    // settings.
    d->checkBox_->setChecked(true);
    d->checkBox_->show();
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *label = new QLabel(editorText("SafeHotkey：", "SafeHotkey："), this);
    label->setContentsMargins(0, 0, 0, 0);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedSize(80, 24);
    d->tips->setFixedSize(16, 16);
    d->tips->setPixmap(QPixmap(":/images/question.png").scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    d->tips->setContentsMargins(0, 0, 0, 0);
    d->tips->setToolTip(editorText("SafeHotkey_tips", "SafeHotkey_tips"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(d->checkBox_);
    layout->addWidget(d->tips);
    layout->addStretch();
    setupSignals();
}

// Defaulted here because unique_ptr needs the complete PImpl to delete it, and the header only
// declares it.
HotKeyChecker::~HotKeyChecker() = default;

void HotKeyChecker::setupSignals() const
{
    // The action ID is read when the box toggles, not when the connection is made, so one
    // connection serves whichever key was loaded last.
    connect(d->checkBox_, &QCheckBox::toggled, this,
            [this](bool checked) { setPersistedCheckState(d->actionId_, checked); });
}

void HotKeyChecker::setVisible(bool)
{
    // QWidget's show() and hide() both go through this virtual, so show() ends up hiding the row
    // too.
    QWidget::setVisible(false);
}

void HotKeyChecker::showEvent(QShowEvent *event)
{
    const auto *preview = d->propertyInspector_ ? d->propertyInspector_->findChild<OVActionPropertyInspectorLabel *>()
                                                : nullptr;
    OVActionCanvasLabel *key = preview ? preview->getActionCanvasLabel() : nullptr;
    if (!key || !shouldShow(key)) {
        hide();
        return;
    }
    d->actionId_ = key->getActionID();
    // setChecked emits toggled when the value changes, which would write the state just read back
    // to the settings. The blocker lasts to the end of the method.
    const QSignalBlocker quiet(d->checkBox_);
    d->checkBox_->setChecked(getPersistedCheckState(d->actionId_));
    QWidget::showEvent(event);
}

bool HotKeyChecker::safe(OVActionCanvasLabel *)
{
    return true;
}

bool HotKeyChecker::allowsRoutineStart(OVActionCanvasLabel *key)
{
    if (safe(key))
        return true;
    showRoutineIncompleteWarning(key);
    return false;
}

bool HotKeyChecker::shouldShow(OVActionCanvasLabel *key)
{
    return key && key->getActionUUID() == kRoutine && leavesKeysHeld(key->getMultiActionData());
}

bool HotKeyChecker::leavesKeysHeld(const QJsonArray &items)
{
    // A list rather than a set, so that repeated presses count: press A, press A, release A leaves
    // one A held and the result is true.
    QList<QJsonObject> held;
    for (const QJsonValue &item : items) {
        const ActionData action(item.toObject());
        if (action.UUID != kHotkey)
            continue;
        // A missing mode reads as 0, which neither adds nor removes a hotkey below.
        const int mode = action.Settings.value("hotkeyRadioButtonIndex").toInt(0);
        for (const QJsonValue &value : action.Settings.value("Hotkeys").toArray()) {
            const QJsonObject entry = value.toObject();
            if (isBlank(entry))
                continue;
            // Items are taken in order, and a release removes one equal entry if there is one.
            // Press A then release A gives false; release A then press A gives true, because the
            // release found nothing to remove.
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

bool HotKeyChecker::GetPersistedCheckState(const QString &actionId)
{
    return getPersistedCheckState(actionId);
}

void HotKeyChecker::setPersistedCheckState(const QString &actionId, bool checked)
{
    ConfigFile::setValue(QStringLiteral("HotKeyChecker/%1").arg(actionId), checked);
}

void HotKeyChecker::showRoutineIncompleteWarning(QWidget *parent)
{
    auto *box = new QMessageBox(parent);
    // show() returns at once, so the box must outlive this method; it lives on the heap and
    // deletes itself when closed.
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
