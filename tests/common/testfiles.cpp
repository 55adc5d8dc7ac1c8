/*
 * Writes, reads and searches files for tests, and runs the tools that make some of them.
 * writeFile() reports a failure to the running test; the other functions tell their caller through
 * the result.
 */
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

void writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure this returns from writeFile() only: the failure is recorded, but the calling test
    // runs on.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
    file.close();
    if (executable)
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner));
}

bool writeSparsePicture(const QString &path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // resize() lengthens the file without writing data, and the added part reads as zeros.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("\x89PNG\r\n\x1a\n") == 8
           && file.resize(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesHolding(const QString &folder, const QByteArray &text)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (readFile(path).contains(text))
            found.append(path);
    }
    return found;
}

bool runTool(const QString &program, const QStringList &arguments, const QString &output)
{
    QProcess process;
    // The redirection only takes effect when it is set before the start.
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    process.start(program, arguments);
    // A tool still running after 30 s is killed when process is destroyed.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
