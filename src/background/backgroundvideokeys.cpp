/*
 * Reads three named values from the settings, with a bundled defaults file behind them, and checks
 * their form. No value is kept here: each getter asks the defaults file and the settings again.
 */
#include "backgroundvideokeys.h"

#include "backgroundlog.h"
#include "backgroundresources.h"
#include "configfile.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSettings>

#include <atomic>

QString BackgroundVideoKeys::defaultsFile()
{
    return BackgroundResources::folder() + QStringLiteral("/background/videokeys.conf");
}

QString BackgroundVideoKeys::value(const char *name)
{
    const QString key = QStringLiteral("BackgroundVideo/") + QLatin1String(name);
    const QString fallback = QSettings(defaultsFile(), QSettings::IniFormat).value(key).toString();
    // Trimming and lowercasing come before the check in valid(), so a value typed in capitals or
    // with a trailing space still passes.
    return ConfigFile::value(key, fallback).toString().trimmed().toLower();
}

QString BackgroundVideoKeys::contentKey() { return value("ContentKey"); }
QString BackgroundVideoKeys::keyId() { return value("KeyId"); }
QString BackgroundVideoKeys::cropKeyId() { return value("CropKeyId"); }

QString BackgroundVideoKeys::readingKey() { return valid() ? contentKey() : QString(); }

bool BackgroundVideoKeys::valid()
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    const bool ok = hex.match(contentKey()).hasMatch() && hex.match(keyId()).hasMatch()
                    && hex.match(cropKeyId()).hasMatch();
    static std::atomic_bool told{false};
    // exchange returns the old flag, so of several threads that find bad values only the first one
    // logs, once per run.
    if (!ok && !told.exchange(true))
        qCWarning(lcBackground) << "Background videos are written unencrypted: the BackgroundVideo keys are not 32 hexadecimal"
                      " digits each";
    return ok;
}
