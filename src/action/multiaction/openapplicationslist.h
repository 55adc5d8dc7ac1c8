#pragma once

#include <QJsonArray>

// The "applications" list of an open-applications item: the installed applications by name with
// their icons written once per run to <AppData>/images/appsImage/<md5 of the path>.jpg.
namespace OpenApplicationsList {
QJsonArray entries();
}
