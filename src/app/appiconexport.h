#pragma once

#include <QString>

// Saves the installed applications' icons as <AppData>/images/appsImage/<md5 of path>.jpg, for
// pages that show application pictures. Icons are read on the calling (GUI) thread; the files are
// written on a worker thread the caller waits for. An existing file is never rewritten.
namespace AppIconExport {

QString folder();
QString fileFor(const QString &applicationPath);
void run();

} // namespace AppIconExport
