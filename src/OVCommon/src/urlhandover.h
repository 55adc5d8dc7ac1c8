#pragma once

#include <QObject>

class QUrl;

// Hands addresses to the desktop and waits, off the calling thread, on the outcome: web pages to its
// browser and files and folders to their programs through xdg-open, mail addresses to its mail
// program. What nothing took is told through OpenFailures (a started xdg-open alone would count as
// opened).
class UrlHandOver : public QObject
{
    Q_OBJECT
public:
    // From now on http, https, mailto and file addresses given to QDesktopServices::openUrl come here.
    static void install();

public slots:
    // Returns at once; any thread may call it.
    void open(const QUrl &url);

private:
    UrlHandOver() = default;
};
