#pragma once

#include <QObject>
#include <QPointer>

class Orvane;
class OVActionPropertyInspectorLabel;
class OVIconLibrary;

// Opens the icon library window when the key-icon editor asks for it and connects it: a picked icon
// goes to the editor's bound key, a pack uninstalled there to the store records, its close to its
// deletion. One window at a time; asking again brings it to the front.
class IconLibraryWiring : public QObject
{
    Q_OBJECT
public:
    IconLibraryWiring(Orvane *window, OVActionPropertyInspectorLabel *editor);
    // Deletes the window if it is open.
    ~IconLibraryWiring() override;

    void showIconLibraryWindow();
    // The open window; null while none is.
    OVIconLibrary *library() const;
    void closeWindow();

private:
    Orvane *m_window;
    QPointer<OVActionPropertyInspectorLabel> m_editor;
    QPointer<OVIconLibrary> m_library;
};
