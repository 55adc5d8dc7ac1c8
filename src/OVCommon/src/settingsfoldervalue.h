#pragma once

#include "folderwatch.h"

#include <QMutex>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// A value of the settings file asked for on hot paths: read again only after something in the
// settings folder changed (or the data folder moved), so an unchanged file costs no disk access.
class SettingsFolderValue
{
public:
    explicit SettingsFolderValue(std::function<QVariant()> read);

    QVariant value();

private:
    std::function<QVariant()> m_read;
    FolderWatch m_watch;
    QMutex m_mutex;
    QString m_folder;
    std::optional<quint64> m_readAt;
    QVariant m_value;
};
