#pragma once

#include <QMainWindow>
#include <QPointer>

class QCefContext;

// The main window: creates the components and wires their signals.
class Orvane : public QMainWindow
{
    Q_OBJECT
public:
    explicit Orvane(QWidget *parent = nullptr);
    ~Orvane() override;

    // Logs the arguments up to "--RunInBackground"; with it, puts the window away 500 ms later.
    void runInBackground(const QStringList &arguments);
    // Acts on a command line joined by ";" sent by a later start: shows the window.
    void restoreWindow(const QString &commandLine);
    void showOrvane();
    // The normal quit path: ends the event loop with code 0.
    void quitApp();
    // The browser context the window's web views use; null when there is none.
    void setGlobalCefContext(QCefContext *context);

private:
    void hideToBackground();

    QPointer<QCefContext> m_cefContext;
};
