/*
 * Checks what FileInformation::getFileInformation reports for a path, using files, links and a
 * desktop entry that exist on disk. initTestCase fills one temporary folder before the first data
 * row is built, and the rows and the test address it through path(). Names, the path as chosen and
 * the link target are compared apart, because a link makes them differ.
 */
#include "fileinformation.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>

// Describing a file or application chosen for an action, in a folder of real files and links.
class TestFileInformation : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    QString path(const QString &name) const { return m_folder.path() + "/" + name; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        writeFile(path("notes.v1.txt"), "text");
        writeFile(path("real-tool"), "#!/bin/sh\n", true);
        QVERIFY(QFile::link(path("real-tool"), path("tool-link")));
        QVERIFY(QFile::link(path("gone.txt"), path("dangling-link")));
        writeFile(path("editor.desktop"), "[Desktop Entry]\nType=Application\nName=Fixture Editor\nExec=true\n");
    }

    void describesTheChosenPath_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("target");
        // The base name ends at the first dot: notes.v1.txt gives notes, not notes.v1.
        QTest::newRow("plain file") << "notes.v1.txt" << "notes" << "notes.v1.txt" << path("notes.v1.txt");
        // File name and target come from the file behind the link. canonicalFilePath is empty for
        // a missing file, so real-tool must exist before this row is built.
        QTest::newRow("link to an executable") << "tool-link" << "tool-link" << "real-tool"
                                               << QFileInfo(path("real-tool")).canonicalFilePath();
        // With nothing behind the link, file name and target stay those of the link itself.
        QTest::newRow("link to a missing file") << "dangling-link" << "dangling-link" << "dangling-link"
                                                << path("dangling-link");
        // Both names come from the entry's Name line, not from the name on disk.
        QTest::newRow("application entry") << "editor.desktop" << "Fixture Editor" << "Fixture Editor"
                                           << path("editor.desktop");
    }
    void describesTheChosenPath()
    {
        QFETCH(QString, chosen);
        const QString chosenPath = path(chosen);
        const FileInformation information = FileInformation::getFileInformation(chosenPath);
        QTEST(information.baseName, "baseName");
        QTEST(information.fileName, "fileName");
        QCOMPARE(information.filePath, chosenPath);
        QCOMPARE(information.sourcePath, chosenPath);
        QTEST(information.targetPath, "target");
        QCOMPARE(information.directory, m_folder.path());
    }
};

ORVANE_TEST_MAIN(TestFileInformation)
#include "tst_fileinformation.moc"
