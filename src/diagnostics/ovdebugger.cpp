/*
 * Shows incoming diagnostic texts in a length-limited text window, one time-stamped paragraph per
 * call. The show, hide and close handlers keep one flag that onPrintLog reads first, so a text is
 * kept only while the window is showing.
 */
#include "ovdebugger.h"

#include <QDateTime>
#include <QTextEdit>

namespace {
constexpr int maxLines = 1000;
}

OVDebugger::OVDebugger(QWidget *parent)
    : QMainWindow(parent)
    , m_text(new QTextEdit(this))
{
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The text edit drops its oldest blocks beyond 1000: after 1003 single-line texts, the first
    // three are gone.
    m_text->document()->setMaximumBlockCount(maxLines);
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(m_text);
    setWindowTitle(QStringLiteral("Debugger"));
    setMinimumSize(800, 400);
    setStyleSheet(QStringLiteral("QMainWindow { background-color: rgb(255, 255, 255); }"
                                 "QTextEdit { color: rgb(0, 0, 0); }"));
}

void OVDebugger::onPrintLog(const QString &text)
{
    if (m_hidden)
        return;
    m_text->append(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz")) + ' ' + text);
}

void OVDebugger::showEvent(QShowEvent *event)
{
    m_hidden = false;
    QMainWindow::showEvent(event);
}

void OVDebugger::hideEvent(QHideEvent *event)
{
    m_hidden = true;
    QMainWindow::hideEvent(event);
}

void OVDebugger::closeEvent(QCloseEvent *event)
{
    m_hidden = true;
    QMainWindow::closeEvent(event);
}
