/*
 * Keeps at most one icon library window and ties its signals to the main window and the key-icon
 * editor. The editor's request goes to the main window's slot, not straight to the method here.
 */
#include "iconlibrarywiring.h"

#include "orvane.h"
#include "ovactionpropertyinspectorlabel.h"
#include "oviconlibrary.h"

IconLibraryWiring::IconLibraryWiring(Orvane *window, OVActionPropertyInspectorLabel *editor)
    : QObject(window)
    , m_window(window)
    , m_editor(editor)
{
    connect(editor, &OVActionPropertyInspectorLabel::sigShowOrvaneIconLibrary, window, &Orvane::showIconLibraryWindow);
}

IconLibraryWiring::~IconLibraryWiring()
{
    // The window is created without a parent, so Qt's ownership does not delete it; with none open
    // this deletes null, which does nothing.
    delete m_library;
}

void IconLibraryWiring::showIconLibraryWindow()
{
    if (m_library) {
        m_library->showNormal();
        m_library->raise();
        m_library->activateWindow();
        return;
    }
    auto *library = new OVIconLibrary;
    m_library = library;
    connect(library, &OVIconLibrary::sigReleaseIconLibrary, this, [this, library] {
        // A late release from an earlier window must not clear the pointer to a newer one.
        if (m_library == library)
            m_library = nullptr;
        // Deferred, because the window is still inside its own signal.
        library->deleteLater();
    });
    connect(library, &OVIconLibrary::sigUninstallIconLibrary, m_window,
            &Orvane::onUninstallUpdateOrvaneStoreDownloadedData);
    if (m_editor)
        connect(library, &OVIconLibrary::sigUpdateActionIcon, m_editor.data(),
                &OVActionPropertyInspectorLabel::loadCustomImage);
    // Over the middle of the main window, as a dialog of it would be.
    library->move(m_window->frameGeometry().center() - library->rect().center());
    library->show();
}

OVIconLibrary *IconLibraryWiring::library() const
{
    return m_library;
}

void IconLibraryWiring::closeWindow()
{
    if (m_library)
        m_library->close();
}
