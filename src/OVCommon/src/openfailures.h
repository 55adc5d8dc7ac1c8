#pragma once

#include <QObject>
#include <QString>

// Tells the window what the system would not open for the user (a web page with no browser to show
// it, a mail address with no mail program, a folder with no file manager), from whichever thread
// tried.
class OpenFailures : public QObject
{
    Q_OBJECT
public:
    // The one instance, living on the application's thread.
    static OpenFailures *instance();
    // Safe from any thread: receivers hear of it on their own, without the address's tokens.
    void reportWebPage(const QString &address);
    // The address without "mailto:".
    void reportMailAddress(const QString &address);
    void reportFile(const QString &path);

signals:
    void sigWebPageNotOpened(const QString &address);
    void sigMailNotOpened(const QString &address);
    void sigFileNotOpened(const QString &path);

private:
    OpenFailures() = default;
};
