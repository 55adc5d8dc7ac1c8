#pragma once

#include <QString>

#include <functional>

class QWidget;

// The open-file dialog of the media windows; tests install a chooser that answers without a screen.
class MediaFileChooser
{
public:
    using Chooser = std::function<QString(const QString &title, const QString &filter)>;

    // The chosen file, empty when cancelled; the dialog starts in the folder last used.
    static QString choose(QWidget *parent, const QString &title, const QString &filter);
    // Answers every later choice (an empty chooser shows the dialog again).
    static void setChooser(Chooser chooser);
    // Remembers the chosen file's folder for the next dialog.
    static void remember(const QString &path);
};
