#pragma once

#include "monitordisplayfrontapplicationtool.h"

#include <QByteArray>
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
// Every file below the folder with its bytes, by path relative to it.
QMap<QString, QByteArray> snapshot(const QString &folder);
}

// A front-application monitor that records what it is told.
class RecordingFrontApplicationMonitor : public MonitorDisplayFrontApplicationTool
{
public:
    void addMonitorApplication(const ProfileInformation &binding) override { added.append(binding); }
    void removeMonitorApplication(const ProfileInformation &binding) override { removed.append(binding); }

    QList<ProfileInformation> added;
    QList<ProfileInformation> removed;
};
