#include "profilefixture.h"

#include "ovprofilemanager.h"
#include "utilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace ProfileFixture {

void reset()
{
    OVProfileManager::release();
    QDir(Utilities::getOrvaneProfilePath()).removeRecursively();
    QFile::remove(Utilities::getOrvaneConfigFilePath());
    QDir().mkpath(Utilities::getOrvaneProfilePath());
}

void install(const QString &tree)
{
    const QString source = QStringLiteral(ORVANE_TEST_SOURCE_DIR) + "/profile/fixtures/" + tree;
    QVERIFY2(Utilities::copyDirectoryFiles(source, Utilities::getOrvaneProfilePath(), true), qPrintable(source));
}

QString mainPath()
{
    return QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + mainName);
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}
}
