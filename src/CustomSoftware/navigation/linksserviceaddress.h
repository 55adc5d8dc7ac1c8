#pragma once

#include <QString>

// The links service address of one content list for a language.
QString linksServiceAddress(const QString &servicePath, const QString &language);
