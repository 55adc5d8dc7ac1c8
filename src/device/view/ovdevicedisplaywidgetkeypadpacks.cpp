#include "ovdevicedisplaywidget.h"

#include "custommessagebox.h"
#include "gorvatcustommessagebox.h"
#include "keypadpackprompts.h"
#include "keypadskinslots.h"
#include "languageutilities.h"
#include "okdialog.h"
#include "ovdevice.h"
#include "ovskintransferwidget.h"
#include "utilities.h"
#include "viewmodes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLoggingCategory>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QThreadPool>

namespace {
constexpr int keypadSkinMode = 187;

QString packText(const char *key, const char *defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromUtf8(key), QString::fromUtf8(defaultText));
}

// True when the pack's name is one plain component whose real path stays inside the keycap folder
// (a folder not there yet counts as inside).
bool packInsideKeycapFolder(const QString &keycapFolder, const QString &keypad)
{
    if (!OVSKinTransferWidget::isPlainFolderName(keypad))
        return false;
    const QFileInfo pack(QDir(keycapFolder).filePath(keypad));
    if (!pack.exists())
        return true;
    const QString root = QFileInfo(keycapFolder).canonicalFilePath();
    return !root.isEmpty() && pack.canonicalFilePath().startsWith(root + QLatin1Char('/'));
}
}

void OVDeviceDisplayWidget::tickMessageError(const QString &title, const QString &content)
{
    QMetaObject::invokeMethod(
        this,
        [this, title, content] {
            CustomMessageBox::showCritical(LanguageUtilities::instance(), this, title, content);
        },
        Qt::QueuedConnection);
}

void OVDeviceDisplayWidget::onAddKeyPadPack(const QString &keypad, const QString &name)
{
    if (!KeypadSkinSlots::isKeypadSkinModel(Utilities::getCurrentDevice())) {
        tickMessageError(packText("Tips", "提示"), packText("TransferNotConnTips", "当前设备不是Gorvat系列或者未连接"));
        return;
    }
    auto *panel = qobject_cast<OVSKinTransferWidget *>(m_modes->skinTransferPanel());
    // A pack name from outside names a folder in the keycap folder and nothing else.
    if (panel && !packInsideKeycapFolder(panel->keycapFolder(), keypad)) {
        tickMessageError(packText("TransferFailed", "传输失败"), packText("DirNotExist", "文件夹不存在"));
        return;
    }
    if (pictureMode() != keypadSkinMode) {
        changeDisplayMode(keypadSkinMode, 0);
        instructModeAfterConnected(keypadSkinMode);
    }
    if (!panel)
        return;
    if (panel->isRunning()) {
        tickMessageError(packText("Tips", "提示"), packText("ImageTrans", "正在替换中，请您耐心等待..."));
        return;
    }
    const QString settingsPath = panel->skinSettingsPath();
    const bool askNoMore =
        QSettings(settingsPath, QSettings::IniFormat).value(KeypadSkinSlots::askNoMoreKey(m_modelIdentifier), false).toBool();
    GorvatCustomMessageBox prompt(settingsPath, m_modelIdentifier, this);
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    const QPoint at(screen.left() + screen.width() / 2 - prompt.width(),
                    screen.top() + screen.height() / 2 - prompt.height());
    KeypadPackPrompts &prompts = KeypadPackPrompts::current();
    if (!askNoMore && !prompts.confirmReplace(prompt, at))
        return;

    QStringList names;
    for (int slot = 0; slot < KeypadSkinSlots::slotCount; ++slot) {
        const QString folder = panel->slotFolder(slot);
        names.append(folder.isEmpty() ? KeypadSkinSlots::defaultSlotName(slot)
                                      : OVSKinTransferWidget::getNameByManifestFile(
                                            QDir::toNativeSeparators(panel->keycapFolder() + "/" + folder)));
    }
    QInputDialog &dialog = panel->replaceDialog();
    dialog.setComboBoxItems(names);
    const int slot = prompts.chooseSlot(dialog, at);
    if (slot < 0 || slot >= KeypadSkinSlots::slotCount)
        return;
    QComboBox *styles = panel->styleList();
    // The slot being replaced is not the one shown while its images change.
    if (slot == styles->currentIndex()) {
        const int next = slot == KeypadSkinSlots::slotCount - 1 ? 0 : slot + 1;
        styles->setCurrentIndex(next);
        emit styles->activated(next);
    }
    if (!panel->beginRun())
        return;
    auto *note = new OkDialog(this);
    const QPointer<OVDevice> device = m_currentDevice;
    // Key presses on the device reach nothing while its styles change.
    if (device)
        disconnect(device, &OVDevice::sigHandleKeyEvents, nullptr, nullptr);
    QPushButton *button = panel->transferButton();
    const QPointer<OVSKinTransferWidget> guardedPanel(panel);
    QThreadPool::globalInstance()->start([this, panel, guardedPanel, styles, button, device, keypad, name, slot, note] {
        QMetaObject::invokeMethod(styles, "setEnabled", Qt::QueuedConnection, Q_ARG(bool, false));
        QMetaObject::invokeMethod(button, "setEnabled", Qt::QueuedConnection, Q_ARG(bool, false));
        const bool sent = panel->gorvatOrlendaTransferBtnCallback(keypad, slot);
        if (sent) {
            const QString model = m_modelIdentifier;
            QMetaObject::invokeMethod(
                this,
                [guardedPanel, styles, keypad, name, slot, model] {
                    if (!guardedPanel)
                        return;
                    styles->setItemText(slot, name);
                    guardedPanel->setSlotFolder(slot, keypad);
                    QSettings(guardedPanel->skinSettingsPath(), QSettings::IniFormat)
                        .setValue(KeypadSkinSlots::slotKey(model, slot), keypad);
                },
                Qt::QueuedConnection);
            QMetaObject::invokeMethod(
                note, [note] { KeypadPackPrompts::current().showSuccess(*note); }, Qt::QueuedConnection);
        } else {
            QProgressDialog *progress = panel->progressWindow();
            QMetaObject::invokeMethod(progress, "close", Qt::QueuedConnection);
            QMetaObject::invokeMethod(progress, "setValue", Qt::QueuedConnection, Q_ARG(int, 0));
        }
        QMetaObject::invokeMethod(
            this,
            [this, guardedPanel, styles, button, device, slot] {
                if (guardedPanel) {
                    styles->setCurrentIndex(slot);
                    emit styles->activated(slot);
                }
                if (device) {
                    const QPointer<OVDevice> self(device);
                    connect(device, &OVDevice::sigHandleKeyEvents, this,
                            [this, self](int code, int state) { emit sigHandleKeyEvents(self, code, state); });
                }
                if (guardedPanel) {
                    styles->setEnabled(true);
                    button->setEnabled(true);
                }
            },
            Qt::QueuedConnection);
        panel->endRun();
    });
}
