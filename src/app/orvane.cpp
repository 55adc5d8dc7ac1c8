#include "orvane.h"

#include "qcefcontext.h"

#include <QApplication>
#include <QDebug>
#include <QTimer>

namespace {
const QString backgroundArgument = QStringLiteral("--RunInBackground");
constexpr int backgroundHideDelayMs = 500;
}

Orvane::Orvane(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName("Orvane");
    resize(1280, 800);
}

Orvane::~Orvane() = default;

void Orvane::runInBackground(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        qInfo() << argument;
        if (argument == backgroundArgument) {
            QTimer::singleShot(backgroundHideDelayMs, this, &Orvane::hideToBackground);
            return;
        }
    }
}

void Orvane::hideToBackground()
{
    hide();
    setWindowOpacity(1.0);
}

void Orvane::restoreWindow(const QString &commandLine)
{
    qInfo() << "restoreWindow" << commandLine;
    showOrvane();
}

void Orvane::showOrvane()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void Orvane::quitApp()
{
    qInfo() << "quitApp - begin";
    QApplication::exit(0);
    qInfo() << "quitApp - end";
}

void Orvane::setGlobalCefContext(QCefContext *context)
{
    m_cefContext = context;
}
