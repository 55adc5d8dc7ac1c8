#pragma once

#include <QString>

class QUrl;

// Hands a file or an address to the desktop's handler of its type through xdg-open, whose exit status says
// whether a handler took it. xdg-open may wait for the handler it starts: one still running when
// the wait ends counts as taken. Mail addresses go to the mail program itself: xdg-open would try
// the web browsers when there is none. The handler outlives this program.
class DesktopHandOver
{
public:
    struct Result
    {
        bool opened = false;
        QString failure; // why not, when not opened
    };

    // Blocks the calling thread for at most waitMs; call it off the GUI thread.
    static Result openFile(const QString &path, int waitMs);
    // The same for an address (a web page to the browser), logged as shownAs (without its tokens).
    static Result openUrl(const QUrl &url, const QString &shownAs, int waitMs);
    // Starts the desktop's mail program on a "mailto:" address; not opened when no program handles
    // such addresses or it cannot be started. Never a web browser in its place.
    static Result openMail(const QUrl &address);

private:
    static Result handOver(const QByteArray &address, const QString &shown, int waitMs);
};
