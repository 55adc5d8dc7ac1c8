#pragma once

// Starting the built program as a benchmark does: a fresh HOME of its own, and the times of its log
// lines.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

namespace {
QProcessEnvironment environmentFor(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
    if (!environment.contains("QT_QPA_PLATFORM"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(home + "/runtime");
    QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
}

// The wall-clock time of the log line holding the text, in ms since the epoch; -1 before it exists.
qint64 loggedAt(const QString &home, const QString &text)
{
    const QString folder = home + "/.local/share/Verrow/Orvane/logs";
    for (const QString &name : QDir(folder).entryList({"log-*.txt"})) {
        QFile file(folder + '/' + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.contains(text.toUtf8()) && line.startsWith('['))
                return QDateTime::fromString(QString::fromUtf8(line.mid(1, 23)), "yyyy-MM-dd hh:mm:ss.zzz")
                    .toMSecsSinceEpoch();
        }
    }
    return -1;
}
}
