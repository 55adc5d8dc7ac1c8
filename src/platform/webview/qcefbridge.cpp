#include "qcefbridge.h"

#include "webviewlog.h"

#include <QFile>

namespace {
// Defines window.<name> at once; calls made before the channel is up wait for it.
const char *const kBootstrap = R"JS(
(function () {
  var name = %1;
  if (window[name]) return;
  var native = null, waiting = [], open = {}, nextId = 1;
  function whenReady(call) { if (native) call(); else waiting.push(call); }
  function query(arg) {
    var request = (arg && typeof arg === 'object') ? String(arg.request) : String(arg);
    var id = nextId++;
    var promise = new Promise(function (resolve, reject) { open[id] = { resolve: resolve, reject: reject }; });
    if (arg && typeof arg === 'object') {
      promise.then(function (r) { if (arg.onSuccess) arg.onSuccess(r); },
                   function (e) { if (arg.onFailure) arg.onFailure(e.code, e.message); });
    }
    whenReady(function () { native.query(id, request); });
    return promise;
  }
  window[name] = {
    invokeMethod: function (method) {
      var args = Array.prototype.slice.call(arguments, 1);
      whenReady(function () { native.invokeMethod(String(method), args); });
    },
    query: query
  };
  function connect() {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      native = channel.objects[name];
      native.queryAnswered.connect(function (id, success, response, error) {
        var entry = open[id];
        if (!entry) return;
        delete open[id];
        if (success) entry.resolve(response); else entry.reject({ code: error, message: response });
      });
      var calls = waiting; waiting = [];
      calls.forEach(function (call) { call(); });
    });
  }
  if (window.qt && qt.webChannelTransport) connect();
  else document.addEventListener('DOMContentLoaded', connect);
})();
)JS";

QString webChannelScript()
{
    static const QString source = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCCritical(lcWebView, "The web channel script is missing from the Qt resources.");
            return QString();
        }
        return QString::fromUtf8(file.readAll());
    }();
    return source;
}
}

QCefBridge::QCefBridge(QObject *parent)
    : QObject(parent)
{
}

QString QCefBridge::pageScript(const QString &objectName)
{
    QString quoted = objectName;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return webChannelScript() + QString::fromLatin1(kBootstrap).arg(QLatin1Char('\'') + quoted + QLatin1Char('\''));
}

void QCefBridge::invokeMethod(const QString &method, const QVariantList &arguments)
{
    emit methodInvoked(method, arguments);
}

void QCefBridge::query(int pageQueryId, const QString &request)
{
    emit queryReceived(pageQueryId, request);
}
