#include "viewkeypadpacks.h"

#include "custommessagebox.h"
#include "gorvatcustommessagebox.h"
#include "keypadpackprompts.h"
#include "keypadskinslots.h"
#include "languageutilities.h"
#include "okdialog.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovskintransferwidget.h"
#include "utilities.h"
#include "viewdevices.h"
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

ViewKeypadPacks::ViewKeypadPacks(OVDeviceDisplayWidget &view, ViewDevices &device, ViewModes &modes)
    : m_view(view)
    , m_device(device)
    , m_modes(modes)
{
}

void ViewKeypadPacks::showError(const QString &title, const QString &content)
{
    OVDeviceDisplayWidget *view = &m_view;
    QMetaObject::invokeMethod(
        view,
        [view, title, content] { CustomMessageBox::showCritical(LanguageUtilities::instance(), view, title, content); },
        Qt::QueuedConnection);
}

void ViewKeypadPacks::add(const QString &keypad, const QString &name)
{
    const QString model = m_view.getCurrentDeviceUUID();
    if (!KeypadSkinSlots::isKeypadSkinModel(Utilities::getCurrentDevice())) {
        showError(packText("Tips", "提示"), packText("TransferNotConnTips", "当前设备不是Gorvat系列或者未连接"));
        return;
    }
    auto *panel = qobject_cast<OVSKinTransferWidget *>(m_modes.skinTransferPanel());
    // A pack name from outside names a folder in the keycap folder and nothing else.
    if (panel && !packInsideKeycapFolder(panel->keycapFolder(), keypad)) {
        showError(packText("TransferFailed", "传输失败"), packText("DirNotExist", "文件夹不存在"));
        return;
    }
    if (m_modes.pictureMode() != keypadSkinMode) {
        m_modes.changeDisplayMode(keypadSkinMode);
        m_modes.instructModeAfterConnected(keypadSkinMode);
    }
    if (!panel)
        return;
    if (panel->isRunning()) {
        showError(packText("Tips", "提示"), packText("ImageTrans", "正在替换中，请您耐心等待..."));
        return;
    }
    const QString settingsPath = panel->skinSettingsPath();
    const bool askNoMore =
        QSettings(settingsPath, QSettings::IniFormat).value(KeypadSkinSlots::askNoMoreKey(model), false).toBool();
    GorvatCustomMessageBox prompt(settingsPath, model, &m_view);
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
    auto *note = new OkDialog(&m_view);
    const QPointer<OVDevice> device = m_device.current();
    // Key presses on the device reach nothing while its styles change.
    if (device)
        QObject::disconnect(device, &OVDevice::sigHandleKeyEvents, nullptr, nullptr);
    QPushButton *button = panel->transferButton();
    const QPointer<OVSKinTransferWidget> guardedPanel(panel);
    OVDeviceDisplayWidget *view = &m_view;
    QThreadPool::globalInstance()->start([this, view, model, panel, guardedPanel, styles, button, device, keypad, name,
                                          slot, note] {
        QMetaObject::invokeMethod(styles, "setEnabled", Qt::QueuedConnection, Q_ARG(bool, false));
        QMetaObject::invokeMethod(button, "setEnabled", Qt::QueuedConnection, Q_ARG(bool, false));
        const bool sent = panel->gorvatOrlendaTransferBtnCallback(keypad, slot);
        if (sent) {
            QMetaObject::invokeMethod(
                view,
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
            view,
            [this, guardedPanel, styles, button, device, slot] {
                if (guardedPanel) {
                    styles->setCurrentIndex(slot);
                    emit styles->activated(slot);
                }
                if (device)
                    m_device.connectKeyEvents(device);
                if (guardedPanel) {
                    styles->setEnabled(true);
                    button->setEnabled(true);
                }
            },
            Qt::QueuedConnection);
        panel->endRun();
    });
}
