#include "tabletranslator.h"

#include "languageutilities.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSet>

namespace {
// Qt's classes ("QLineEdit", "QPlatformTheme"...) name their context after themselves; QObject::tr
// called outside a class is the program's own.
bool isQtContext(const char *context)
{
    return context && context[0] == 'Q' && context[1] >= 'A' && context[1] <= 'Z' && qstrcmp(context, "QObject") != 0;
}

// Qt's translation of its own dialogs, buttons and key names. The reports of its files, sockets,
// processes, libraries and databases stay in English: they are read in the log, which is shared with
// whoever helps.
class QtInterfaceTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        return isReportContext(context) ? QString() : QTranslator::translate(context, sourceText, disambiguation, n);
    }

private:
    static bool isReportContext(const char *context)
    {
        static const QSet<QByteArray> reports = {
            "QAbstractSocket", "QDnsLookup", "QDnsLookupRunnable", "QDomParser", "QDtls", "QDtlsClientVerifier",
            "QFactoryLoader", "QFile", "QFileDevice", "QHostInfo", "QHostInfoAgent", "QHttp", "QHttpSocketEngine",
            "QIODevice", "QImageReader", "QImageWriter", "QJsonParseError", "QLibrary", "QLocalServer", "QLocalSocket",
            "QNativeSocketEngine", "QNetworkAccessCacheBackend", "QNetworkAccessDataBackend",
            "QNetworkAccessDebugPipeBackend", "QNetworkAccessFileBackend", "QNetworkReply", "QNetworkReplyHttpImpl",
            "QNetworkReplyImpl", "QPluginLoader", "QProcess", "QRegularExpression", "QSQLiteDriver", "QSQLiteResult",
            "QSaveFile", "QSctpSocket", "QSharedMemory", "QSocks5SocketEngine", "QSslDiffieHellmanParameter",
            "QSslSocket", "QStandardPaths", "QSystemSemaphore", "QTcpServer", "QTgaFile", "QUdpSocket", "QXmlStream",
        };
        return context && reports.contains(QByteArray::fromRawData(context, qstrlen(context)));
    }
};

// The name Qt's translation files give the language, where it differs from the table's code.
QString qtFileLanguage(const QString &code)
{
    if (code == QLatin1String("pt"))
        return QStringLiteral("pt_BR");
    if (code == QLatin1String("zh_HK"))
        return QStringLiteral("zh_TW");
    return code;
}
}

TableTranslator::TableTranslator(const LanguageUtilities *tables, QObject *parent)
    : QTranslator(parent)
    , m_tables(tables)
{
}

QString TableTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!sourceText || isQtContext(context))
        return QString();
    // An empty text tells Qt to show the source text.
    return m_tables->getTranslation(QString::fromUtf8(sourceText), QString());
}

bool TableTranslator::isEmpty() const
{
    return false;
}

void TableTranslator::installFor(const LanguageUtilities *tables)
{
    QCoreApplication *application = QCoreApplication::instance();
    const QString code = tables->languageString;
    if (code != QLatin1String("en")) {
        auto *qtTexts = new QtInterfaceTranslator(application);
        if (qtTexts->load(QStringLiteral("qtbase_") + qtFileLanguage(code),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTexts);
        else
            delete qtTexts;
    }
    QCoreApplication::installTranslator(new TableTranslator(tables, application));
}
