#include "inputbackend.h"
#include "keypage.h"
#include "languageutilities.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "recordinginputbackend.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace {
const QString password = QStringLiteral("com.verrow.orvane.system.password");
const QString secret = QStringLiteral("s3cret wörd");

// Every message the process logs, to look for the secret in.
QStringList &messages()
{
    static QStringList lines;
    return lines;
}

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    messages().append(text);
}

// The entry the secret store holds for the account, through the store's own command-line tool.
QString lookup(const QString &account)
{
    QProcess tool;
    tool.start("secret-tool", {"lookup", "server", "Orvane", "user", account});
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QJsonObject passwordAction(const QString &actionID, bool paste)
{
    return QJsonObject{{"UUID", password},
                       {"ActionID", actionID},
                       {"Settings", QJsonObject{{"pastedText", secret}, {"useCopyAndPaste", paste}}},
                       {"State", 0},
                       {"States", QJsonArray{QJsonObject{}}}};
}
}

// Password actions on a private session bus with an unlocked keyring: the text lives in the secret
// store, never in the manifest or the log; a press enters it and the clipboard does not keep it.
class TestPasswordActions : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KeyPage> m_page;
    RecordingInputBackend m_input;
    const QString m_actionID = QStringLiteral("0a1b2c3d-0000-4000-8000-0000000000aa");

    QString account() const { return QFileInfo(m_page->profile().profilePath).fileName() + "/" + m_actionID; }

    // Loads the page again from its file, as a new run would.
    void reloadFromDisk()
    {
        OVProfileManager *store = OVProfileManager::instance();
        store->removeTemporaryProfileData(m_page->profile().profileName, m_page->profile().profilePath);
        store->loadProfile(m_page->profile().profileName);
        m_page->load();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QFAIL("This test needs the private session bus and keyring of with_keyring.sh");
        qputenv("ORVANE_PLUGIN_PORT", "0");
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        Utilities::saveCurrentDevice(KeyPage::model);
        const QDir folder(ORVANE_TEST_SOURCE_DIR "/../resources/plugins");
        for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            OVPluginManager::instance()->addPrivatePlugin(
                name, QJsonDocument::fromJson(readFile(folder.filePath(name + "/manifest.json"))).object());
        InputBackend::setCurrent(&m_input);
        qInstallMessageHandler(recordMessage);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(nullptr);
        InputBackend::setCurrent(nullptr);
        for (const QString &line : std::as_const(messages()))
            QVERIFY2(!line.contains(secret), "the secret was logged");
    }

    void init()
    {
        m_page = std::make_unique<KeyPage>();
        m_input.clear();
    }

    void savedPasswordIsOnlyInTheStore()
    {
        QVERIFY(m_page->create(QJsonObject{{"0,0", passwordAction(m_actionID, false)}}));
        QVERIFY(!QJsonDocument(m_page->manifestOnDisk()).toJson().contains("pastedText"));
        QCOMPARE(lookup(account()), secret);

        reloadFromDisk();
        OVActionCanvasLabel *key = m_page->key(0, 0);
        QVERIFY(!key->getThisSettings().contains("pastedText"));
        QCOMPARE(key->getTextActionText(), secret);
        key->performActionKeyDown();
        QCOMPARE(m_input.steps().first(), QString("type s"));
        QCOMPARE(m_input.steps().size(), secret.size());
    }

    // Pasted, the password is on the clipboard for the paste only.
    void pastedPasswordLeavesTheClipboard()
    {
        QGuiApplication::clipboard()->setText("before");
        QVERIFY(m_page->create(QJsonObject{{"0,0", passwordAction(m_actionID, true)}}));
        m_page->load();
        m_page->key(0, 0)->performActionKeyDown();
        QTRY_COMPARE(m_input.steps(), (QStringList{"press Control_L", "press v", "release v", "release Control_L"}));
        // Read here as a window pasting it would: the password is not typed after it.
        QCOMPARE(QGuiApplication::clipboard()->text(), secret);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QString("before"), 3000);
        QCOMPARE(m_input.steps().size(), 4);
    }

    // A profile written before keeps its clear text until the next save, which moves it.
    void clearTextOfOlderProfilesMovesAtTheNextSave()
    {
        QVERIFY(m_page->create({}));
        const QString manifestPath = m_page->profile().profilePath + "/manifest.json";
        QJsonObject manifest = m_page->manifestOnDisk();
        manifest.insert("Actions", QJsonObject{{"0,0", passwordAction(m_actionID, false)}});
        writeFile(manifestPath, QJsonDocument(manifest).toJson());
        reloadFromDisk();
        OVActionCanvasLabel *key = m_page->key(0, 0);
        QCOMPARE(key->getTextActionText(), secret);
        key->setTitle("saved");
        QVERIFY(!QJsonDocument(m_page->manifestOnDisk()).toJson().contains("pastedText"));
        QCOMPARE(lookup(account()), secret);
    }

    void removedActionTakesItsEntry()
    {
        QVERIFY(m_page->create(QJsonObject{{"0,0", passwordAction(m_actionID, false)}}));
        QCOMPARE(lookup(account()), secret);
        QVERIFY(OVProfileManager::instance()->onRemoveAction(m_page->profile().profileName,
                                                             m_page->profile().profilePath, 0, 0));
        QCOMPARE(lookup(account()), QString());
    }
};

ORVANE_TEST_MAIN(TestPasswordActions)
#include "tst_passwordactions.moc"
