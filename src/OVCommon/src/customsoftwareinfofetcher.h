#pragma once

#include "customsoftwareinfo.h"

#include <QSize>
#include <QString>

// The running edition's portal information and the account-site addresses built from it.
class CustomSoftwareInfoFetcher
{
public:
    // The provider's record for the edition identifier, or the default record.
    static CustomSoftwareInfo getInfo(const QString &key);
    static QString buildOrlendaHomeUrl(const QString &key);
    // The sign-up page for "register", the sign-in page for anything else.
    static QString buildOrlendaUrl(const QString &page, const QString &key);
    static QString buildOrlendaContentUploadUrl(const QString &key);
    static QSize buildMainWindowSize(const QString &key);
    // The background colour of the edition's web pages (plugin pages, inspectors, the preload page).
    static QString webPageBackground(const QString &key);
};
