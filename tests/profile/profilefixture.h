#pragma once


#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// Profile trees for the store tests: fixture folders copied into the test's profile root.
namespace ProfileFixture {
// The main profile folder name every fixture tree uses, and its page.
inline const QString mainName = QStringLiteral("MAINAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA.ovProfile");
inline const QString pageName = QStringLiteral("PAGEBBBB-BBBB-BBBB-BBBB-BBBBBBBBBBBB.ovProfile");

// Empties the profile root and the settings file, and drops the store.
void reset();
// Copies tests/profile/fixtures/<tree> into the profile root.
void install(const QString &tree);
QString mainPath();
// The archive fixture profile (fixtures/archive): its folder name, and a zip of a copy of it whose
// manifest took the changes, written to archive.
inline const QString archiveProfileName = QStringLiteral("FIXTURE0-0000-0000-0000-000000000000.ovProfile");
void zipArchiveProfile(const QString &archive, const QJsonObject &changes = {});
// The folder's manifest.json as it is on disk once the store wrote what it holds back.
QJsonObject manifestOnDisk(const QString &folder);
// Every file below the folder with its bytes, by path relative to it.
QMap<QString, QByteArray> snapshot(const QString &folder);
}

