/*
 * Turns the program's browser configuration into the environment variables that Qt WebEngine reads
 * at start-up, and keeps a copy of it for later lookups. The constructor first sets the fixed
 * defaults, then appends the accepted switches, so it has to run before the engine starts.
 * File-level s_instance points to the newest context and is what the static lookups use.
 */
#include "qcefcontext.h"

#include "webviewlog.h"

#include <QCoreApplication>
#include <QDir>

#include <unistd.h>

namespace {
QCefContext *s_instance = nullptr;
}

QCefContext::QCefContext(QCoreApplication *application, int, char **, const QCefConfig *config)
    : QObject(application)
{
    if (config)
        m_config = *config;
    prepareEnvironment();
    const QByteArray flags = chromiumFlags(m_config);
    // Appended, not assigned, because prepareEnvironment has already put the inherited flags and
    // --disable-gpu in this variable.
    if (!flags.isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + ' ' + flags);
    if (!m_config.cachePath().isEmpty())
        QDir().mkpath(m_config.cachePath());
    s_instance = this;
}

QCefContext::~QCefContext()
{
    // A later context may have taken the slot, and destroying the older one must not clear it.
    if (s_instance == this)
        s_instance = nullptr;
}

QCefContext *QCefContext::instance()
{
    return s_instance;
}

const QCefConfig *QCefContext::cefConfig() const
{
    // Points into this context, so it is valid only while the context lives.
    return &m_config;
}

QString QCefContext::bridgeObjectName()
{
    if (s_instance && !s_instance->m_config.bridgeObjectName().isEmpty())
        return s_instance->m_config.bridgeObjectName();
    return QStringLiteral("CallBridge");
}

void QCefContext::prepareEnvironment()
{
    static bool prepared = false;
    if (prepared)
        return;
    // Set before the work, so the variables are prepared once per process however many callers
    // there are.
    prepared = true;
    // Chromium's sandbox cannot start as root; everyone else keeps it.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        flags = (flags + " --disable-gpu").trimmed();
    // Inherited flags come first: "--foo" becomes "--foo --disable-gpu", and an empty variable
    // becomes "--disable-gpu" without a leading space.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

QByteArray QCefContext::chromiumFlags(const QCefConfig &config)
{
    if (config.commandLinePassthroughDisabled())
        return QByteArray();
    static const QStringList refused = {QStringLiteral("disable-web-security"),
                                        QStringLiteral("auto-accept-camera-and-microphone-capture")};
    QByteArrayList flags;
    for (const auto &[name, value] : config.commandLineSwitches()) {
        // Refused names must match exactly, while "gpu" and "webgl" match anywhere in a name, so
        // even a configured "disable-gpu" is dropped here; prepareEnvironment supplies that one.
        if (name.isEmpty() || refused.contains(name) || name.contains(QLatin1String("gpu"))
            || name.contains(QLatin1String("webgl"))) {
            qCInfo(lcWebView).noquote() << "Browser switch left out:" << name;
            continue;
        }
        // The engine splits its flags at spaces.
        if (name.contains(QLatin1Char(' ')) || value.contains(QLatin1Char(' '))) {
            qCInfo(lcWebView).noquote() << "Browser switch left out (space in it):" << name << value;
            continue;
        }
        // Name "lang" with value "de" gives "--lang=de"; with an empty value just "--lang".
        flags << ("--" + name + (value.isEmpty() ? QString() : QLatin1Char('=') + value)).toUtf8();
    }
    return flags.join(' ');
}
