#pragma once

#include <QObject>
#include <QString>

#include <functional>

class LanguageUtilities;

// The device library's controller of the records it keeps for plugins outside their folders: the
// program registers the store that holds them, and a plugin's records go with the plugin.
class OVController : public QObject
{
    Q_OBJECT
public:
    // The process-wide controller; the arguments are kept for callers of the library's form and not used.
    static OVController *instance(LanguageUtilities *languageUtilities, QObject *parent);

    // The store that removes the record kept under a plugin's folder name; true when none is left.
    void setKeyStore(std::function<bool(const QString &)> remove);
    // Removes the record kept under the plugin's folder name; false when it is still there (or no
    // store was registered), which is logged.
    bool deleteKey(const QString &pluginFolderName);

private:
    OVController() = default;

    std::function<bool(const QString &)> m_remove;
};
