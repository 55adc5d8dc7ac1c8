/*
 * Shows what a web page sends through its bridge, for trying the view by hand. createCefViewWidget
 * makes the view and connects its signals to the slots below; method calls, queries and script
 * results then each open a message box. Queries are also answered, with the request in upper case.
 * The boxes are modal and run their own event loop, so the view can change or vanish before a slot
 * continues.
 */
#include "qtceftestwidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QVBoxLayout>

QtCefTestWidget::QtCefTestWidget(QWidget *parent)
    : QWidget(parent)
{
    // The widget owns this layout, and createCefViewWidget gets it back through layout().
    new QVBoxLayout(this);
    resize(800, 600);
}

void QtCefTestWidget::createCefViewWidget(const QString &url)
{
    // Deletion waits for the event loop, so a view that is still emitting a signal is not
    // destroyed under it.
    if (m_view)
        m_view->deleteLater();
    m_view = new QtCefViewWidget(url, nullptr, this);
    // Connected right after construction; the view's creation signal is queued, so none of the
    // set-up here races with it.
    connect(m_view, &QCefView::invokeMethod, this, &QtCefTestWidget::onInvokeMethod);
    connect(m_view, &QCefView::cefQueryRequest, this, &QtCefTestWidget::onQCefQueryRequest);
    connect(m_view, &QCefView::reportJavascriptResult, this, &QtCefTestWidget::onJavascriptResult);
    connect(m_view, &QCefView::loadStart, this, &QtCefTestWidget::onLoadStart);
    connect(m_view, &QCefView::loadEnd, this, &QtCefTestWidget::onLoadEnd);
    connect(m_view, &QCefView::loadError, this, &QtCefTestWidget::onLoadError);
    layout()->addWidget(m_view);
}

void QtCefTestWidget::onInvokeMethod(const int &, const qint64 &frameId, const QString &method,
                                     const QList<QVariant> &arguments)
{
    // Calls to other method names are ignored without a box.
    if (method != QLatin1String("TestMethod"))
        return;
    QString text = QStringLiteral("================== Current Thread: QT_UI ==================\r\n"
                                  "Frame: %1\r\nMethod: %2\r\nArguments:\r\n")
                       .arg(frameId)
                       .arg(method);
    // For the arguments 5 and "a" this adds "0 Type:int, Value:5" and "1 Type:QString, Value:a",
    // each on its own line.
    for (int i = 0; i < arguments.size(); ++i)
        text += QStringLiteral("%1 Type:%2, Value:%3\r\n").arg(i).arg(arguments[i].typeName(), arguments[i].toString());
    const QJsonDocument json(QJsonArray::fromVariantList(arguments));
    text += QStringLiteral("\r\nArguments List in JSON format:\r\n%1").arg(QString::fromUtf8(json.toJson(QJsonDocument::Indented)));
    QMessageBox::information(window(), QStringLiteral("QCef InvokeMethod Notify"), text, QMessageBox::Ok);
}

void QtCefTestWidget::onQCefQueryRequest(const int &, const qint64 &, const QCefQuery &query)
{
    QMessageBox::information(window(), QStringLiteral("QCef Query Request"),
                             QStringLiteral("Current Thread: QT_UI\r\nQuery: %1").arg(query.request()));
    // The signal passes the query as const, so the answer is set on a copy, which keeps the id
    // that responseQCefQuery looks up. A request "ping" is answered with "PING".
    QCefQuery answer = query;
    answer.setResponseResult(true, query.request().toUpper(), 0);
    // The view may have gone while the box was open. If it was replaced or has begun a new load,
    // the id is no longer open there and the call returns false, which is ignored here.
    if (m_view)
        m_view->responseQCefQuery(answer);
}

// The context is the text given to executeJavascriptWithResult, shown so that a result can be told
// apart from others.
void QtCefTestWidget::onJavascriptResult(const int &, const qint64 &, const QString &context, const QVariant &result)
{
    const QJsonDocument json = QJsonDocument::fromVariant(result);
    QMessageBox::information(window(), QStringLiteral("Javascript result notification"),
                             QStringLiteral("Context: %1\r\nResult in JSON format:\r\n%2")
                                 .arg(context, QString::fromUtf8(json.toJson(QJsonDocument::Indented))));
}

void QtCefTestWidget::onLoadStart(const int &, const qint64 &, bool, int)
{
}

void QtCefTestWidget::onLoadEnd(const int &, const qint64 &, bool, int)
{
}

void QtCefTestWidget::onLoadError(const int &, const qint64 &, bool, int, const QString &, const QString &)
{
}

void QtCefTestWidget::onLoadingStateChanged(const int &, bool, bool, bool)
{
}
