/*
 * Opens the windows that act on a device's background and keeps one table that pairs a host with
 * its current editor. openLibrary and openFileEditor both go through replaceEditor, which retires
 * the previous editor and records the new one, and a later pick in a library finds it again
 * through editorOf. Handlers that outlast a call hold a guarded pointer to the view beside the raw
 * host pointer and test it before they touch the host.
 */
#include "backgrounddoors.h"

#include "backgroundhost.h"
#include "backgroundmodels.h"
#include "interactivepluginactionbackgrounddata.h"
#include "ovactioncanvaslabel.h"
#include "ovbackgroundlibrary.h"
#include "ovbackgroundlibrarykivvel.h"
#include "ovdevice.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovfrostelbackgroundstyle.h"
#include "ovprofilemanager.h"
#include "screentoolhost.h"
#include "selectionwindow.h"
#include "toolbarwindow.h"
#include "toolbarwindow_screenshot.h"

#include <QHash>
#include <QMessageBox>
#include <QPointer>

namespace {
// Both pointers clear themselves, so a slot may outlive either object; a null view marks the whole
// slot as stale.
struct EditorSlot
{
    QPointer<QObject> view;
    QPointer<OVFrostelBackGroundStyle> editor;
};

QHash<BackgroundHost *, EditorSlot> &editorSlots()
{
    static QHash<BackgroundHost *, EditorSlot> held;
    return held;
}

// BackgroundHost is no QObject, so the concrete view is reached by a cross-cast at run time; a
// null host gives null.
QObject *hostView(BackgroundHost *host) { return dynamic_cast<QObject *>(host); }

// The interactive background: the hidden key at location 100 takes the plugin's action under a new
// ActionID, stored in the device's main profile, and the view starts it.
void startInteractive(BackgroundHost *host, const InteractivePluginActionBackgroundData &entry,
                      const std::function<void()> &clearForInteractive)
{
    QPointer<OVActionCanvasLabel> hidden = host->getInteractiveBackgroundLabel();
    if (!hidden)
        return;
    // The callback runs before the new action is set, because a callback that removes the
    // interactive action, as the key's does, would otherwise take away the new one. It may also
    // destroy the hidden key, hence the second test after it.
    clearForInteractive();
    if (!hidden)
        return;
    hidden->setLocation(100);
    ActionData action(entry.actionObject);
    OVProfileManager *store = OVProfileManager::instance();
    // The ID has to be in place before setActionData, because onInsertAction stores what is read
    // back from the key.
    action.ActionID = store->getTheUniqueActionID();
    hidden->setActionData(action, false);
    store->onInsertAction(hidden->getCurrentMainProfileName(), hidden->getCurrentMainProfilePath(), hidden->getActionData());
    host->performActionInteractiveBackgroundLabel();
}

void showEditorWith(BackgroundHost *host, const QString &path)
{
    // The editor is looked up at the moment of the pick, since openLibrary creates it after
    // connecting the signal and another door may have replaced it since. Without an editor the
    // pick is dropped.
    if (OVFrostelBackGroundStyle *editor = BackgroundDoors::editorOf(host)) {
        editor->show();
        editor->InitImage(path);
    }
}
}

namespace BackgroundDoors {
OVFrostelBackGroundStyle *editorOf(BackgroundHost *host)
{
    const auto found = editorSlots().constFind(host);
    // A dead view ends the test before hostView casts the host pointer. The comparison covers a
    // new view that was allocated at the address of an old one.
    if (found == editorSlots().constEnd() || !found->view || found->view != hostView(host))
        return nullptr;
    return found->editor;
}

OVFrostelBackGroundStyle *replaceEditor(BackgroundHost *host)
{
    if (OVFrostelBackGroundStyle *old = editorOf(host))
        old->deleteLater();
    QObject *view = hostView(host);
    OVDevice *device = host->getCurrentDevice();
    auto *editor = device ? new OVFrostelBackGroundStyle(device) : nullptr;
    if (editor)
        editor->setWindowModality(Qt::ApplicationModal);
    // The slot is written even when editor is null, so that editorOf stops returning the old
    // editor, which still exists until the event loop deletes it.
    editorSlots().insert(host, EditorSlot{view, editor});
    // The property marks a view that is already connected: ten replaced editors still leave one
    // destroyed handler.
    if (view && !view->property("backgroundEditorSlot").toBool()) {
        view->setProperty("backgroundEditorSlot", true);
        // When destroyed is emitted the view's derived parts are already gone, so host serves here
        // as a hash key and is not dereferenced.
        QObject::connect(view, &QObject::destroyed, [host] {
            if (OVFrostelBackGroundStyle *left = editorSlots().value(host).editor)
                left->deleteLater();
            editorSlots().remove(host);
        });
    }
    return editor;
}

void openLibrary(BackgroundHost *host, std::optional<int> area, const std::function<void()> &clearForInteractive)
{
    // The library window outlives nothing it points at: a pick after its view is gone does nothing.
    const QPointer<QObject> view = hostView(host);
    QWidget *library = nullptr;
    if (BackgroundModels::isPestowGroup(host->getCurrentDeviceUUID())) {
        auto *kivvel = new OVBackgroundLibraryKivvel(nullptr, 0);
        QObject::connect(kivvel, &OVBackgroundLibraryKivvel::sigSelectVideoPath, kivvel,
                         [host, view, clearForInteractive](const QString &path, int mode,
                                                           const InteractivePluginActionBackgroundData &entry) {
                             if (!view)
                                 return;
                             // Mode 0 brings a file for the editor and mode 1 an entry with an
                             // action; other values are ignored.
                             if (mode == 0)
                                 showEditorWith(host, path);
                             else if (mode == 1)
                                 startInteractive(host, entry, clearForInteractive);
                         });
        library = kivvel;
    } else {
        auto *videos = new OVBackgroundLibrary(nullptr, 0);
        QObject::connect(videos, &OVBackgroundLibrary::sigSelectVideoPath, videos, [host, view](const QString &path) {
            if (view)
                showEditorWith(host, path);
        });
        library = videos;
    }
    library->show();
    // The editor is made here but stays hidden until a pick shows it. Without a device there is
    // none, and the library still opens.
    if (OVFrostelBackGroundStyle *editor = replaceEditor(host); editor && area)
        editor->setSelectArea(*area);
}

void openFileEditor(BackgroundHost *host, std::optional<int> area)
{
    OVFrostelBackGroundStyle *editor = replaceEditor(host);
    if (!editor)
        return;
    if (area)
        editor->setSelectArea(*area);
    editor->show();
}

void openSelection(BackgroundHost *host, bool record, bool keyArea)
{
    auto *tools = dynamic_cast<ScreenToolHost *>(host);
    if (!tools)
        return;
    auto *window = new SelectionWindow(tools);
    window->recordMode = record;
    window->isTop = keyArea;
    QObject::connect(window, &SelectionWindow::selectionCompleted, window, &SelectionWindow::onSelectionCompleted);
    window->show();
}

void fullReset(BackgroundHost *host, int clearDelayMs)
{
    host->resetBackground(clearDelayMs);
    // The Teskar group's layer keeps the device picture the view gave it.
    OVDeviceBackGroundDisplayWidget *layer = host->getBackGroundDisplayWidget();
    // The layer is emptied at once; clearDelayMs holds back only the device's clear.
    if (layer && BackgroundModels::isPestowGroup(host->getCurrentDeviceUUID()))
        layer->clearImage();
}

void showMissingDevice(QWidget *parent)
{
    QMessageBox::information(parent, QStringLiteral("ERROR"), QStringLiteral("Cant not Create CapWindow"), QMessageBox::Ok);
}
}
