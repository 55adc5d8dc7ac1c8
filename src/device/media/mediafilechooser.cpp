/*
 * Asks the user for a media file, or lets an installed function answer in place of the dialog. The
 * starting folder comes from Utilities and changes only when a caller passes the accepted path to
 * remember.
 */
#include "mediafilechooser.h"

#include "utilities.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
MediaFileChooser::Chooser &installed()
{
    // Empty until setChooser fills it, and an empty std::function tests false, so choose then
    // opens the dialog.
    static MediaFileChooser::Chooser chooser;
    return chooser;
}
}

QString MediaFileChooser::choose(QWidget *parent, const QString &title, const QString &filter)
{
    if (installed())
        return installed()(title, filter);
    return QFileDialog::getOpenFileName(parent, title, Utilities::getOpenFilePath(), filter);
}

void MediaFileChooser::setChooser(Chooser chooser)
{
    installed() = std::move(chooser);
}

void MediaFileChooser::remember(const QString &path)
{
    Utilities::saveOpenFilePath(QFileInfo(path).absolutePath());
}
