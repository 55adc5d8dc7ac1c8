/*
 * Writes small desktop entry files and checks what DesktopEntry reads from them. One table pairs
 * an Exec line and a list of URLs with the expected argument list, where field codes are replaced,
 * quotes resolved and no shell is involved. The other test reads the remaining keys and covers
 * entries that are missing, of another type or without the main group.
 */
#include "desktopentry.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QTemporaryDir>

class TestDesktopEntry : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString write(const QByteArray &content)
    {
        // One name serves all entries, so each call replaces the entry written before it.
        const QString path = m_dir.filePath("entry.desktop");
        writeFile(path, content);
        return path;
    }

private slots:
    void commandLine_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("single url") << "browser --new %u" << QStringList{"https://a.test"}
                                    << QStringList{"browser", "--new", "https://a.test"};
        // The code vanishes altogether; no empty argument stays behind.
        QTest::newRow("no url drops the code") << "browser %u" << QStringList{} << QStringList{"browser"};
        QTest::newRow("url list") << "app %U" << QStringList{"a", "b"} << QStringList{"app", "a", "b"};
        // %F stands for paths: the file URL is decoded, so %20 becomes a blank, which does not
        // split the argument. A plain path passes unchanged.
        QTest::newRow("file list from urls") << "app %F" << QStringList{"file:///tmp/a%20b", "/tmp/c"}
                                             << QStringList{"app", "/tmp/a b", "/tmp/c"};
        QTest::newRow("quoted program with a blank") << "\"/opt/my app/run\" %f" << QStringList{"/x"}
                                                     << QStringList{"/opt/my app/run", "/x"};
        // Without the C++ escapes the line reads echo "a \"b\" \$HOME". The backslashes go, and
        // $HOME stays as text instead of being expanded.
        QTest::newRow("escaped quote and dollar") << "echo \"a \\\"b\\\" \\$HOME\"" << QStringList{}
                                                  << QStringList{"echo", "a \"b\" $HOME"};
        QTest::newRow("percent sign") << "printf 100%%" << QStringList{} << QStringList{"printf", "100%"};
        // %c becomes the entry's Name, which commandLine() sets to Example; %d and %n leave
        // nothing behind.
        QTest::newRow("name and deprecated codes") << "app --title=%c %d %n" << QStringList{}
                                                   << QStringList{"app", "--title=Example"};
        QTest::newRow("no code still gets the files") << "app" << QStringList{"/x"} << QStringList{"app", "/x"};
        QTest::newRow("shell text stays one argument") << "app %u" << QStringList{"$(rm -rf ~); x"}
                                                        << QStringList{"app", "$(rm -rf ~); x"};
        // An empty list is how a refused line shows.
        QTest::newRow("unclosed quote is refused") << "app \"oops" << QStringList{} << QStringList{};
    }

    void commandLine()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, urls);
        QFETCH(QStringList, command);
        const DesktopEntry entry(write("[Desktop Entry]\nType=Application\nName=Example\nExec=" + exec.toUtf8() + "\n"));
        QVERIFY(entry.isApplication());
        QCOMPARE(entry.commandLine(urls), command);
    }

    void fields()
    {
        const DesktopEntry entry(write("# comment\n[Desktop Entry]\nType=Application\nName=Plain\nName[de]=Deutsch\n"
                                       "Icon=web-browser\nExec=/bin/true\nNoDisplay=true\nCategories=Network;WebBrowser;\n"
                                       "[Desktop Action new]\nName=Other\nExec=/bin/false\n"));
        QVERIFY(entry.isValid());
        // Neither the German name nor the Name=Other of the later action group replaces this one.
        QCOMPARE(entry.name(), QString("Plain"));
        QCOMPARE(entry.icon(), QString("web-browser"));
        QCOMPARE(entry.exec(), QString("/bin/true"));
        // The closing semicolon adds no empty third category.
        QCOMPARE(entry.categories(), (QStringList{"Network", "WebBrowser"}));
        QVERIFY(entry.isHidden());
        QCOMPARE(entry.executablePath(), QString("/bin/true"));

        QVERIFY(!DesktopEntry(write("[Other Group]\nName=x\n")).isValid());
        QVERIFY(!DesktopEntry(m_dir.filePath("missing.desktop")).isValid());
        QVERIFY(!DesktopEntry(write("[Desktop Entry]\nType=Link\nName=x\n")).isApplication());
    }
};

ORVANE_TEST_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
