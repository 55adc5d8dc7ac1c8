#include "qtcefviewwidget.h"
#include "testenvironment.h"
#include "webengineloader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// A program whose web engine module cannot be loaded says so once and shows empty views.
class TestWebEngineMissing : public QObject
{
    Q_OBJECT

private slots:
    // Without the tests' folder the program looks beside itself and in its library folder only:
    // no build folder is compiled in.
    void moduleIsLookedForBesideTheProgramOnly()
    {
        WebEngineLoader::setSearchFolders({});
        const QString program = QCoreApplication::applicationDirPath();
        QCOMPARE(WebEngineLoader::searchFolders(), (QStringList{program, program + "/../lib/orvane"}));
    }

    void viewsStayEmptyWithoutTheModule()
    {
        QTemporaryDir folder;
        QFile broken(folder.filePath(WebEngineLoader::moduleFileName()));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a library");
        broken.close();
        WebEngineLoader::setSearchFolders({folder.path()});

        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("^Web pages cannot be shown: the web engine module "
                                                "orvane-webengine.so could not be loaded from .*"));
        QtCefViewWidget view("http://127.0.0.1:9/", nullptr);
        view.show();
        QVERIFY(!view.engineWidget());
        QVERIFY(!WebEngineLoader::isLoaded());
        view.navigateToString("<p>nothing</p>");
        view.browserReload();
        view.browserStopLoad();
        QVERIFY(!view.browserIsLoading());
        QVERIFY(!view.executeJavascript(QCefView::MainFrameID, "1", QString()));
        QVERIFY(!view.executeJavascriptWithResult(QCefView::MainFrameID, "1", QString(), "context"));

        // Said once: a second view is as empty, without a second message.
        QtCefViewWidget second(QString(), nullptr);
        QVERIFY(!second.engineWidget());
    }
};

ORVANE_TEST_MAIN(TestWebEngineMissing)
#include "tst_webenginemissing.moc"
