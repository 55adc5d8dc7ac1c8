#pragma once

#include <QObject>

class QUrl;

// Opens web pages in the desktop's browser through xdg-open and waits, off the calling thread, on
// its exit: where xdg-open finds no browser and says so, the user is told through OpenFailures
// (a started xdg-open alone would count as opened).
class BrowserHandOver : public QObject
{
    Q_OBJECT
public:
    // From now on http and https addresses given to QDesktopServices::openUrl come here.
    static void install();

public slots:
    // Returns at once; any thread may call it.
    void open(const QUrl &url);

private:
    BrowserHandOver() = default;
};
