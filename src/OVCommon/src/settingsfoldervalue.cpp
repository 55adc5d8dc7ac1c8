/*
 * Caches one setting by folder path and the watch's generation.
 */
#include "settingsfoldervalue.h"

#include "datafolders.h"

#include <QMutexLocker>

SettingsFolderValue::SettingsFolderValue(std::function<QVariant()> read)
    : m_read(std::move(read))
{
}

QVariant SettingsFolderValue::value()
{
    const QString folder = DataFolders::config();
    m_watch.addFolder(folder);
    // Taken before the read: a change counted during it leaves m_readAt behind, so the next call
    // reads again.
    const quint64 generation = m_watch.generation();
    // Held during m_read, which must therefore not call value() on the same object.
    QMutexLocker locker(&m_mutex);
    if (m_readAt != generation || m_folder != folder) {
        m_value = m_read();
        m_readAt = generation;
        m_folder = folder;
    }
    return m_value;
}
