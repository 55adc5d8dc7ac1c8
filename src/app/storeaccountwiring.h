#pragma once

#include <QObject>
#include <QPointer>

class OVActionCanvasWidget;
class OVActionTreeWidget;
class OVDebugger;
class OVStore;
class OVUser;
class Orvane;
struct ActivationMessage;

// Creates the account object with its button in the right toolbar, the login-token server and the
// hidden store window, and connects them to the main window, its panels, the action library, the
// canvas and the settings window. The store window is deleted with this object.
class StoreAccountWiring : public QObject
{
    Q_OBJECT
public:
    StoreAccountWiring(Orvane *window, OVDebugger *debugger, OVActionTreeWidget *library, OVActionCanvasWidget *canvas);
    // Cancels the downloads, deletes the store window and releases the login-token server.
    ~StoreAccountWiring() override;

    OVStore *store() const;
    OVUser *user() const;

    // Brings a shown store window forward, then loads the page at the section.
    void showStoreWindow(const QString &section);
    // A device change: a shown store page is loaded again.
    void reloadShownStore();
    // At quit: the downloads stop, the page is released and the window closes.
    void closeStoreWindow();
    // A link's account event (sign-in after the user agreed, a product), as the window's debug log
    // names it.
    void runDeepLink(const ActivationMessage &message);

private:
    void connectStore(Orvane *window, OVDebugger *debugger, OVActionTreeWidget *library);
    void connectUser(Orvane *window, OVDebugger *debugger, OVActionTreeWidget *library, OVActionCanvasWidget *canvas);
    void connectPanels(Orvane *window);

    QPointer<OVDebugger> m_debugger;
    OVStore *m_store = nullptr;
    QPointer<OVUser> m_user;
};
