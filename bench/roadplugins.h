#pragma once

// The road plugin installed many times in a fresh HOME, each under a folder and action UUID of its
// own, as a user who collected plugins has them.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace {
bool installRoadPlugins(const QString &home, int count, const QString &script)
{
    for (int n = 0; n < count; ++n) {
        const QString name = QStringLiteral("com.bench.many%1").arg(n);
        const QString folder = home + "/.local/share/Verrow/Orvane/plugins/" + name + ".ovPlugin";
        if (!QDir().mkpath(folder) || !QFile::copy(script, folder + "/plugin.js"))
            return false;
        const QJsonObject action{{"UUID", name + ".action"},
                                 {"Name", "Bench"},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}}}},
                                 {"Controllers", QJsonArray{"Keypad"}}};
        const QJsonObject manifest{{"Name", name}, {"Version", "1.0"}, {"CodePath", "plugin.js"},
                                   {"Actions", QJsonArray{action}}, {"SDKVersion", 2}, {"OS", QJsonArray{}}};
        QFile file(folder + "/manifest.json");
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(manifest).toJson()) <= 0)
            return false;
    }
    return true;
}
}
