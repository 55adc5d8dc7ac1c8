/*
 * Forgets a plugin's stored records through one process-wide object, which calls the remover that
 * setKeyStore() must have registered before.
 */
#include "ovcontroller.h"

#include "ovlibrarylog.h"

#include <QDebug>

OVController *OVController::instance(LanguageUtilities *, QObject *)
{
    static OVController controller;
    return &controller;
}

void OVController::setKeyStore(std::function<bool(const QString &)> remove) { m_remove = std::move(remove); }

bool OVController::deleteKey(const QString &pluginFolderName)
{
    // An empty name stands for no plugin and is refused before the store sees it.
    if (pluginFolderName.isEmpty())
        return false;
    if (!m_remove) {
        qCWarning(lcOVLibrary) << "No store to remove the records of" << pluginFolderName << "from";
        return false;
    }
    if (!m_remove(pluginFolderName)) {
        qCWarning(lcOVLibrary) << "The records of" << pluginFolderName << "could not be removed";
        return false;
    }
    return true;
}
