/*
 * Carries one package through a chain of callbacks: offer has it opened and described, puts the
 * question to the action library, has the file copied on agreement, and install passes the copy to
 * the library's importer. The description and the content agreed to travel along in the callbacks'
 * captures. The library can be destroyed between two steps, so a guarded pointer is tested when a
 * step resumes, and the chain ends silently without it. The importer's end signal is connected
 * before the import starts, because a refusal can come through that signal during the call.
 */
#include "handedoverpackage.h"

#include "applog.h"
#include "handedoverfile.h"
#include "ovactiontreewidget.h"
#include "packageimport.h"

#include <QDebug>
#include <QFileInfo>
#include <QObject>
#include <QPointer>

#include <memory>

namespace {
// Installs the copy the user agreed to; the user is told how it ended.
void install(OVActionTreeWidget *library, const HandedOverFile::Copy &copy, PackageImport::Kind kind,
             const PackageImport::Content &agreed, const HandedOverFile &file, QObject *context,
             const HandedOverPackage::Notice &notice)
{
    const QString name = QFileInfo(file.openedPath()).fileName();
    const bool plugin = kind == PackageImport::Kind::Plugin;
    // The copy stays until the installer is done with it.
    auto ended = std::make_shared<QMetaObject::Connection>();
    *ended = QObject::connect(library, &OVActionTreeWidget::sigPackageImportEnded, context,
                              [copy, name, plugin, ended, notice](const QString &package, const QString &failure) {
                                  // The signal names the package it is about; an end for another
                                  // path leaves this connection waiting for its own.
                                  if (package != copy.path())
                                      return;
                                  // Makes the notice a one-time matter. A second disconnect of the
                                  // same connection returns false, which is how the check after
                                  // the import call knows that the end has been told.
                                  QObject::disconnect(*ended);
                                  // A theme's end gives no notice; the connection is dropped all
                                  // the same.
                                  if (!plugin)
                                      return;
                                  if (failure.isEmpty())
                                      notice(QObject::tr("Plugin installed"), QObject::tr("%1 is installed.").arg(name));
                                  else
                                      notice(QObject::tr("Plugin not installed"),
                                             QObject::tr("%1 was not installed: %2.").arg(name, failure));
                              });
    // The installer unpacks the copy where it lies, on a worker, and asks nothing more; a refusal it
    // reported as an end has been told already.
    if (!library->importAgreedPackage(copy.path(), kind, agreed, file.openedPath()) && QObject::disconnect(*ended)) {
        qCWarning(lcApp).noquote() << "package not installed:" << file.handedPath();
        notice(QObject::tr("File not opened"),
               QObject::tr("%1 was not opened: %2.").arg(name, QObject::tr("it is no plugin package")));
    }
}
}

namespace HandedOverPackage {

void offer(const QString &path, bool theme, OVActionTreeWidget *library, const QString &copyFolder, QObject *context,
           const Notice &notice)
{
    const PackageImport::Kind kind = theme ? PackageImport::Kind::Theme : PackageImport::Kind::Plugin;
    const QString name = QFileInfo(path).fileName();
    // Shared by the callback that fills it and the one that asks with it, as both may run after
    // offer has returned.
    auto description = std::make_shared<PackageImport::Description>();
    const QPointer<OVActionTreeWidget> guarded(library);
    HandedOverFile::open(
        path, context,
        [description, kind, name](const QString &opened) { *description = PackageImport::describe(kind, opened, name); },
        [=](const HandedOverFile &file) {
            if (!guarded)
                return;
            const QString note = file.cameByLink() ? QObject::tr("It was handed over as %1.").arg(file.handedPath())
                                                   : QString();
            // Goes to the question by address and from there to the installer, so the import works
            // with the content of that question.
            PackageImport::Content agreed;
            const QString refusal = guarded->askAboutPackage(kind, *description, file.openedPath(), note, &agreed);
            const QString shownName = QFileInfo(file.openedPath()).fileName();
            // Must be tested before the general refusal below: a decline is a non-empty string too
            // and would otherwise be reported to the user as a failure.
            if (refusal == QLatin1String("declined")) {
                qCInfo(lcApp).noquote() << "The user declined the handed-over package" << file.openedPath();
                return;
            }
            if (!refusal.isEmpty()) {
                qCWarning(lcApp).noquote() << "Handed-over package not installed:" << file.openedPath() << refusal;
                notice(theme ? QObject::tr("File not opened") : QObject::tr("Plugin not installed"),
                       (theme ? QObject::tr("%1 was not opened: %2.") : QObject::tr("%1 was not installed: %2."))
                           .arg(shownName, refusal));
                return;
            }
            file.take(
                copyFolder, context,
                [=](const HandedOverFile::Copy &copy) {
                    // Copying takes its own time, so the library is tested again here and not just
                    // before the question.
                    if (guarded)
                        install(guarded, copy, kind, agreed, file, context, notice);
                },
                [notice, shownName](const QString &reason) {
                    notice(QObject::tr("File not opened"), QObject::tr("%1 was not opened: %2.").arg(shownName, reason));
                });
        },
        [notice, name](const QString &reason) {
            // The opening itself failed, so there is no opened path to name; the name comes from
            // the path handed in.
            notice(QObject::tr("File not opened"), QObject::tr("%1 was not opened: %2.").arg(name, reason));
        });
}
}
