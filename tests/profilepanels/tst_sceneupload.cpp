/*
 * Drives the sharing of a scene from the editor or a bare upload form through to the HTTP requests
 * it causes, with a local Python process acting as both the portal and the object storage.
 * Scripted prompts take the place of message boxes, file choosers and the modal dialog loop, so no
 * test stops for a user. The peer writes each request to a log file as a line of JSON, and the
 * tests read that file back to check number, order, headers and bodies. Settings, login state,
 * edition and log are shared by the tests, so init() puts them back before each data row.
 */
#include "configfile.h"
#include "devicedatasheet.h"
#include "devicefamilynames.h"
#include "freeport.h"
#include "modelsupport.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovprofileeditor.h"
#include "ovprofilelistwidget.h"
#include "ovprofilemanager.h"
#include "profilepanelprompts.h"
#include "profilepaneltext.h"
#include "qtaeshandler.h"
#include "scenefixture.h"
#include "sceneuploaddialog.h"
#include "testenvironment.h"
#include "urlrecorder.h"
#include "userloginstate.h"
#include "utilities.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTextEdit>

#include <functional>

namespace {
const QString serial = QStringLiteral("SHARE-1");
const QString token = QStringLiteral("tok-7Hq2-SECRET-user");
const QString storageSecret = QStringLiteral("StorageSecret0123456789abcdefXY");
// Sixteen characters, the length of an AES-128 key. initTestCase() stores the same value in the
// settings and encrypts the token with it, so both sides must change together.
const QString libraryKey = QStringLiteral("TestLibraryKey16");
// Ends in a slash because the expected links are this base followed directly by an object key that
// has no leading slash.
const QString cdn = QStringLiteral("https://cdn.test/");

// Every message the program logs, to look for secrets in.
QStringList &loggedLines()
{
    // Built on first use, so a message logged early still finds a constructed list.
    static QStringList lines;
    return lines;
}

// Global because a Qt message handler is a plain function pointer and carries no data of its own.
// It is null until initTestCase() installs recordMessage().
QtMessageHandler previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    loggedLines().append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// Answers the share flow's questions and drives the upload dialog as a user would.
struct UploadPrompts : ProfilePanelPrompts
{
    // The answer given to every confirmation; with the default, the share flow goes on to switch
    // scenes.
    bool yes = true;
    int questions = 0;
    int dialogs = 0;
    QStringList warnings;
    QStringList boxes;
    // Runs parallel to boxes: entry i is the text format of the box whose text is boxes[i].
    QList<Qt::TextFormat> formats;
    QString avatar;
    // Stands in for the dialog's event loop: runDialog() returns as soon as this does, so it has
    // to do all the filling, submitting and waiting itself. When unset, the dialog counts as run
    // but nothing happens in it.
    std::function<void(SceneUploadDialog &)> drive;

    bool confirm(QWidget *, const QString &, const QString &) override
    {
        ++questions;
        return yes;
    }
    void warn(const QString &, const QString &text) override { warnings.append(text); }
    // Only records the box and never executes it, since a modal box would block the test.
    void showMessage(QMessageBox &box) override
    {
        boxes.append(box.text());
        formats.append(box.textFormat());
    }
    // The path is read at the moment of the call, so a test can change or clear avatar between two
    // choices. Empty is also what QFileDialog returns when the user cancels.
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return avatar; }
    void runDialog(QDialog &dialog) override
    {
        ++dialogs;
        // Unchecked cast: it holds only while the upload dialog is the one dialog passed to these
        // prompts.
        if (drive)
            drive(static_cast<SceneUploadDialog &>(dialog));
    }
};

// The upload form on its own, for the archive "Name.OVProfile" at the given path.
struct UploadForm
{
    // Must be declared before the dialog. Members are destroyed in reverse order, so the dialog,
    // which is given a bare pointer to the prompts, goes first.
    UploadPrompts prompts;
    SceneUploadDialog dialog;
    explicit UploadForm(const QString &archive)
    {
        dialog.setPrompts(&prompts);
        dialog.setSceneName(QStringLiteral("Name.OVProfile"));
        // The tests using this form pass the test picture as the archive; none of them checks the
        // archive's content.
        dialog.setSceneAllName(archive);
    }
};

// The marketplace peer (tests/tools/marketplacepeer.py) as portal and object storage.
class MarketplacePeer
{
public:
    // Returns true only once the port accepts a connection, because a started process is not yet a
    // listening one. False means that the program could not be started or never began to listen.
    bool start(const QString &folder)
    {
        m_log = folder + QStringLiteral("/requests.jsonl");
        m_saveReply = folder + QStringLiteral("/save-reply.json");
        // Written before the process starts, so the reply file exists whenever the peer looks for
        // it.
        setSaveReply(R"({"code":200,"message":"ok"})");
        m_port = freeLoopbackPort();
        m_process.start(QStringLiteral("python3"), {QStringLiteral(ORVANE_TEST_SOURCE_DIR "/tools/marketplacepeer.py"),
                                                     QString::number(m_port), m_log, m_saveReply});
        if (!m_process.waitForStarted(10000))
            return false;
        // Up to 100 tries. A refused connection fails at once and costs just the 100 ms pause,
        // about 10 seconds in all; if each probe also uses up its own 100 ms, it is about 20.
        for (int i = 0; i < 100; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            if (probe.waitForConnected(100))
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    void stop()
    {
        // The wait after the kill lets the process end before its QProcess is destroyed, which
        // would otherwise warn about a process still running.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // WriteOnly truncates, so the new reply replaces the old one whole. Tests call this while the
    // peer is running and rely on it reading the file again for a later save.
    void setSaveReply(const QByteArray &reply)
    {
        QFile file(m_saveReply);
        if (file.open(QIODevice::WriteOnly))
            file.write(reply);
    }
    // Removes the file instead of emptying it; requests() treats a missing log as no requests.
    void clear() { QFile::remove(m_log); }
    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> list;
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return list;
        for (const QByteArray &line : file.readAll().split('\n')) {
            // The log ends in a newline, so split() yields an empty last piece that must be
            // skipped. A line that does not parse becomes an empty object, which the filtering
            // overload drops because its method is empty.
            if (!line.isEmpty())
                list.append(QJsonDocument::fromJson(line).object());
        }
        return list;
    }
    // Keeps the order of the log. The path is matched by its beginning, so a query such as
    // "?type=8" may follow, and "/" matches every request of the method.
    QList<QJsonObject> requests(const QString &method, const QString &pathStart) const
    {
        QList<QJsonObject> list;
        for (const QJsonObject &request : requests()) {
            if (request.value("method").toString() == method && request.value("path").toString().startsWith(pathStart))
                list.append(request);
        }
        return list;
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_log;
    QString m_saveReply;
};

// HTTP header names are case-insensitive, so the spelling used by the client must not matter. A
// missing header gives an empty string, which fails a comparison with the token but would pass a
// "does not contain" check.
QString header(const QJsonObject &request, const QString &name)
{
    const QJsonObject headers = request.value("headers").toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return QString();
}

// Writes everything but the endpoint, which depends on the peer's port. With complete false the
// endpoint is removed, leaving the storage half configured; with true it is left as it is, so the
// caller has to set it, as init() does.
void setStorage(bool complete)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Marketplace"));
    settings.setValue("StorageRegion", "test-region");
    settings.setValue("StorageBucket", "scenes");
    settings.setValue("StorageAccessKeyId", "TESTKEYID0123456789ABCDE");
    settings.setValue("StorageAccessKeySecret", storageSecret);
    settings.setValue("ContentCdnBaseUrl", cdn);
    if (!complete)
        settings.remove("StorageEndpoint");
}
}

// Sharing a scene to the marketplace against a local portal and object storage: the lists the form
// asks for, the two uploads and the one save request of a Submit, the refusals before anything is
// sent, and the scene panel's sharing page.
class TestSceneUpload : public QObject
{
    Q_OBJECT

private:
    // Holds the request log, the save reply and the test picture. Declared before the peer so that
    // the folder is deleted after the peer's process object is gone.
    QTemporaryDir m_folder;
    MarketplacePeer m_peer;
    // Receives the http and https addresses the program opens, so no browser starts.
    UrlRecorder m_urls;
    QString m_avatar;

    // An editor of the model's scenes with the scripted prompts; the shown device's current scene is current.
    static std::unique_ptr<OVProfileEditor> editorOf(const QString &deviceModel, const ProfileInformation &current,
                                                     UploadPrompts **prompts)
    {
        // Device, serial number and current scene are stored before the editor is built, so that
        // it finds them from the start.
        Utilities::saveCurrentDevice(deviceModel);
        Utilities::saveCurrentSerialNumber(serial);
        Utilities::saveDeviceConfig(deviceModel, current.profileName, current.profilePath, serial, QString());
        auto editor = std::make_unique<OVProfileEditor>();
        auto scripted = std::make_unique<UploadPrompts>();
        *prompts = scripted.get();
        // The editor takes over the prompts; the pointer handed to the caller is valid only while
        // the editor lives. They are set before the list is filled, so a question asked then would
        // already reach the script.
        editor->setPrompts(std::move(scripted));
        editor->initProfileListWidget(deviceModel, serial);
        return editor;
    }
    // Fills the form once the type list is there, submits with a double click and a second call,
    // and waits for the dialog to close.
    void fillAndSubmit(SceneUploadDialog &dialog, UploadPrompts *prompts)
    {
        dialog.show();
        if (!prompts->avatar.isEmpty())
            dialog.selectAvatarFile();
        auto *types = dialog.findChild<QComboBox *>("sceneTypeComboBox");
        // The list comes from the peer's reply, so it fills only after the event loop has run. A
        // failed check in this helper returns from the helper alone; the calling test goes on.
        QTRY_COMPARE_WITH_TIMEOUT(types->count(), 2, 10000);
        // The tags are deliberate: shareRoad() expects them to arrive in the saved record
        // character for character.
        dialog.findChild<QTextEdit *>("sceneIntroductionTextEdit")->setPlainText(QStringLiteral("Keys for <b>office</b> work"));
        if (!qEnvironmentVariableIsEmpty("ORVANE_SCREENSHOT_DIR"))
            dialog.grab().save(qEnvironmentVariable("ORVANE_SCREENSHOT_DIR") + "/sceneupload.png");
        auto *submit = dialog.findChild<QPushButton *>("submitButton");
        // The double click goes through the button, the call after it goes round it. A disabled
        // button alone would therefore not stop the last attempt; the dialog itself must ignore
        // it.
        QTest::mouseDClick(submit, Qt::LeftButton);
        dialog.submit();
        // The dialog closes after a refused save as well as after a successful one;
        // serverMessageIsPlainText() uses this helper for the refusal.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 10000);
        QVERIFY(!submit->isEnabled());
    }

private slots:
    void initTestCase()
    {
        // Installed first, so that later setup messages are recorded too. The handler it replaces
        // is kept and still gets each message.
        previousHandler = qInstallMessageHandler(recordMessage);
        // The edition comes before the language, because the language is loaded for the software
        // id that follows from the edition.
        OVCoreConfiguration::setBuildEdition(QStringLiteral("ORVANE"));
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        // With no texts loaded, later checks would compare one empty string with another and prove
        // nothing.
        QVERIFY(!ProfilePanelText::text("SceneUploadTips", {}).isEmpty());
        QVERIFY(m_folder.isValid());
        QVERIFY2(m_peer.start(m_folder.path()), "python3 is needed for the marketplace peer");
        // The remembered devices of the edition, as the program's database holds them.
        QVERIFY(QDir().mkpath(Utilities::getOrvaneConfigPath()));
        QProcess sqlite;
        // The table name equals the software id that init() checks for this edition. The folder is
        // created first because sqlite3 does not create missing directories.
        sqlite.start("sqlite3", {Utilities::getOrvaneConfigPath() + "/DataCache.db",
                                 "CREATE TABLE IF NOT EXISTS \"Verrow\" (Device TEXT, serialNumber TEXT)"});
        QVERIFY(sqlite.waitForFinished(10000) && sqlite.exitCode() == 0);
        // Possible only after the peer has started, since its port is chosen there.
        ConfigFile::setValue(QStringLiteral("Services/PortalBaseUrl"), m_peer.address());
        QSettings().setValue(QStringLiteral("OVLibrary/AESKey"), libraryKey);
        QVERIFY(Utilities::saveUserToken(QtAESHandler::encryptECB(token, libraryKey)));
        // Checks the round trip through the program's own decryption; if it failed, every later
        // header check would fail for an unrelated reason.
        QCOMPARE(Utilities::getUserTokenDecryptECB(), token);
        QSettings().setValue(QStringLiteral("Marketplace/StorageEndpoint"), m_peer.address());
        setStorage(true);
        // The name and picture address come back as "author" and "avatar" in the record
        // shareRoad() expects.
        UserLoginState::loginName = QStringLiteral("Tester");
        UserLoginState::loginImageUrl = QStringLiteral("https://avatars.test/tester.png");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        m_avatar = m_folder.filePath(QStringLiteral("mine.png"));
        QVERIFY(picture.save(m_avatar));
        for (const QString &scheme : QStringList{"http", "https"})
            QDesktopServices::setUrlHandler(scheme, &m_urls, "open");
    }
    void cleanupTestCase()
    {
        // The handlers point to a member of this object, so they are removed before it is
        // destroyed.
        for (const QString &scheme : QStringList{"http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
        m_peer.stop();
    }
    void init()
    {
        // Runs before each data row. shareNeedsEditionAndSignIn() changes the edition and login
        // state, and refusedBeforeUpload() removes the endpoint, so all of them are restored here.
        OVCoreConfiguration::setBuildEdition(QStringLiteral("ORVANE"));
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QStringLiteral("Verrow"));
        UserLoginState::isLoginState = true;
        setStorage(true);
        QSettings().setValue(QStringLiteral("Marketplace/StorageEndpoint"), m_peer.address());
        m_peer.setSaveReply(R"({"code":200,"message":"ok"})");
        // Emptying the log makes the request counts in each row start from zero.
        m_peer.clear();
        m_urls.clear();
    }

    // Share → the lists with the token in both headers → two uploads under one date and ms → one save
    // request with the full record, however often Submit is pressed; the token is never logged.
    void shareRoad_data()
    {
        QTest::addColumn<QString>("deviceModel");
        QTest::addColumn<bool>("alreadyCurrent");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("device");
        // In this row another scene is current, so sharing asks one question and switches once; in
        // the next the scene is already current and neither happens.
        QTest::newRow("other scene current, type 5") << "Orvane[TavrikSV3]" << false << "5" << "18";
        QTest::newRow("keyboard family, type 8") << "SibrowPro" << true << "8" << "264,265";
    }
    void shareRoad()
    {
        QFETCH(QString, deviceModel);
        QFETCH(bool, alreadyCurrent);
        QFETCH(QString, type);
        QFETCH(QString, device);
        const ProfileInformation shared = makeScene(deviceModel, QStringLiteral("Shared scene"), serial);
        const ProfileInformation other = makeScene(deviceModel, QStringLiteral("Other"), serial);
        UploadPrompts *prompts = nullptr;
        auto editor = editorOf(deviceModel, alreadyCurrent ? shared : other, &prompts);
        // Created after the editor has been set up, so a switch during setup would not be counted.
        QSignalSpy switches(editor.get(), &OVProfileEditor::sigSwitchProfile);
        prompts->avatar = m_avatar;
        prompts->drive = [&](SceneUploadDialog &dialog) {
            const QString archive = dialog.findChild<QLineEdit *>("sceneNameLineEdit")->text();
            QCOMPARE(archive, QStringLiteral("Shared scene"));
            fillAndSubmit(dialog, prompts);
        };
        // A settings file others could read is narrowed before the storage secret is read from it.
        const QString settingsFile = QSettings().fileName();
        QVERIFY(QFile::setPermissions(settingsFile, QFile::permissions(settingsFile) | QFile::ReadGroup | QFile::ReadOther));
        // Limits the later search for secrets to what the share itself logs.
        loggedLines().clear();
        editor->shareProfile(shared);
        QTRY_COMPARE_WITH_TIMEOUT(prompts->dialogs, 1, 10000);
        QCOMPARE(prompts->questions, alreadyCurrent ? 0 : 1);
        QCOMPARE(switches.size(), alreadyCurrent ? 0 : 1);
        if (!alreadyCurrent)
            QCOMPARE(switches.first(), QVariantList({deviceModel, shared.profileName, serial}));

        for (const QString &path : QStringList{"/user/productInfo/productDeviceList?type=", "/user/productInfo/productTypeList?type="}) {
            const QList<QJsonObject> lists = m_peer.requests("POST", path);
            QCOMPARE(lists.size(), 1);
            // For the first row the device list path is exactly
            // "/user/productInfo/productDeviceList?type=5".
            QCOMPARE(lists.first().value("path").toString(), path + type);
            QCOMPARE(header(lists.first(), "Authorization"), token);
            QCOMPARE(header(lists.first(), "satoken"), token);
            QCOMPARE(lists.first().value("size").toInt(), 0);
        }

        // The path starts with the bucket name "scenes", followed by the object key. The archive
        // is expected first and the avatar second.
        const QList<QJsonObject> puts = m_peer.requests("PUT", "/scenes/marketplace/orvane/scene/");
        QCOMPARE(puts.size(), 2);
        // Group 1 is the object key without the bucket, 2 the kind, 3 the date, 4 the number and 5
        // the file name. Group 1 is reused below to build the expected download links.
        const QRegularExpression key(QStringLiteral("^/scenes/(marketplace/orvane/scene/(product|avatar)/"
                                                    "(\\d{4}-\\d\\d-\\d\\d)/(\\d+)/(.+))$"));
        // Decoded first, because the space in "Shared scene.OVProfile" is percent-encoded in the
        // request path.
        const QRegularExpressionMatch product = key.match(QUrl::fromPercentEncoding(puts.at(0).value("path").toString().toUtf8()));
        const QRegularExpressionMatch avatar = key.match(QUrl::fromPercentEncoding(puts.at(1).value("path").toString().toUtf8()));
        QVERIFY(product.hasMatch() && avatar.hasMatch());
        QCOMPARE(product.captured(2), QStringLiteral("product"));
        QCOMPARE(avatar.captured(2), QStringLiteral("avatar"));
        QCOMPARE(product.captured(3), avatar.captured(3));
        QCOMPARE(product.captured(4), avatar.captured(4));
        QCOMPARE(product.captured(3), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(product.captured(5), QStringLiteral("Shared scene.OVProfile"));
        QCOMPARE(avatar.captured(5), QStringLiteral("mine.png"));
        QVERIFY(puts.at(0).value("size").toInt() > 0);
        QCOMPARE(puts.at(1).value("size").toInt(), int(QFileInfo(m_avatar).size()));
        // Finding the key id first proves that the header is present; without that, the next check
        // would pass on an empty string.
        QVERIFY(header(puts.at(0), "Authorization").contains("TESTKEYID0123456789ABCDE"));
        QVERIFY(!header(puts.at(0), "Authorization").contains(storageSecret));

        QCOMPARE(QFile::permissions(settingsFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        const QList<QJsonObject> saves = m_peer.requests("POST", "/user/productInfo/save");
        QCOMPARE(saves.size(), 1);
        QCOMPARE(header(saves.first(), "Authorization"), token);
        QCOMPARE(header(saves.first(), "satoken"), token);
        const QJsonObject record = QJsonDocument::fromJson(saves.first().value("body").toString().toUtf8()).object();
        // The whole objects are compared, so a missing or an additional field fails too. JSON
        // types count as well: "state" is the string "0", while "reply" is the number 0.
        const QJsonObject expected{
            {"additionalLinks", ""}, {"author", "Tester"}, {"avatar", "https://avatars.test/tester.png"}, {"cartId", 0},
            {"collection", 0}, {"device", device}, {"dialSupport", 0}, {"discountPrice", 0}, {"discountPriceRmb", 0},
            {"download", cdn + product.captured(1)}, {"freeMembership", ""}, {"frequency", 0}, {"frontPlugin", ""},
            {"gallery", ""}, {"headUrl", cdn + avatar.captured(1)}, {"isAudio", 0}, {"isCollection", ""},
            {"isRecommend", ""}, {"isThumbUp", ""}, {"language", ""}, {"mac", 1}, {"name", "Shared scene"},
            {"news", ""}, {"overview", "Keys for <b>office</b> work"}, {"owned", ""}, {"price", 0}, {"priceRmb", 0},
            {"productType", type.toInt()}, {"profiles", ""}, {"reason", ""}, {"reply", 0}, {"seniorFrequency", 0},
            {"size", puts.at(0).value("size").toInt()}, {"state", "0"}, {"superFrequency", 0}, {"thumbUp", 0},
            {"type", "3"}, {"userId", 0}, {"version", "1.0.0"}, {"vipFrequency", 0}, {"win", 0},
        };
        QCOMPARE(record, expected);

        // The success box, shown as plain text.
        QCOMPARE(prompts->boxes.size(), 1);
        QCOMPARE(prompts->boxes.first(), ProfilePanelText::text("SceneUploadSuccessfulTips", {}));
        QCOMPARE(prompts->formats.first(), Qt::PlainText);
        for (const QString &line : std::as_const(loggedLines())) {
            QVERIFY2(!line.contains(token), qPrintable(line));
            QVERIFY2(!line.contains(storageSecret), qPrintable(line));
        }
        // Proves that messages were captured at all; with an empty list the loop above would pass
        // without checking anything.
        QVERIFY(loggedLines().join('\n').contains("onHttpRequestReturn:"));
    }

    // Nothing reaches the storage or the portal's save before the form is complete and the storage
    // is set up; the form stays open and Submit usable.
    void refusedBeforeUpload_data()
    {
        QTest::addColumn<bool>("introduction");
        QTest::addColumn<bool>("storage");
        QTest::addColumn<QString>("message");
        // Each row leaves out exactly one condition, so the message shows which check refused.
        QTest::newRow("no introduction") << false << true << ProfilePanelText::text("SceneUploadTips", {});
        QTest::newRow("storage not set up") << true << false << ProfilePanelText::text("SceneUploadNotConfigured", {});
    }
    void refusedBeforeUpload()
    {
        QFETCH(bool, introduction);
        QFETCH(bool, storage);
        QFETCH(QString, message);
        setStorage(storage);
        Utilities::saveCurrentDevice(QStringLiteral("Orvane[TavrikSV3]"));
        UploadForm form(m_avatar);
        UploadPrompts &prompts = form.prompts;
        SceneUploadDialog &dialog = form.dialog;
        auto *types = dialog.findChild<QComboBox *>("sceneTypeComboBox");
        // Waiting for the types rules out an unfilled list as the cause of the refusal.
        QTRY_COMPARE_WITH_TIMEOUT(types->count(), 2, 10000);
        if (introduction)
            dialog.findChild<QTextEdit *>("sceneIntroductionTextEdit")->setPlainText("Text");
        dialog.submit();
        QCOMPARE(prompts.boxes, QStringList{message});
        QVERIFY(dialog.findChild<QPushButton *>("submitButton")->isEnabled());
        // Gives a request sent by mistake time to reach the log before the counts of zero are
        // checked.
        QTest::qWait(200);
        QCOMPARE(m_peer.requests("PUT", "/").size(), 0);
        QCOMPARE(m_peer.requests("POST", "/user/productInfo/save").size(), 0);
    }

    // A refusal of the save request shows the server's message as plain text, never as markup.
    void serverMessageIsPlainText()
    {
        // The refusal is in the JSON body, as a code other than 200 with its own message.
        m_peer.setSaveReply(R"({"code":500,"message":"<a href='https://elsewhere.test'>Rejected</a>"})");
        Utilities::saveCurrentDevice(QStringLiteral("Orvane[TavrikSV3]"));
        UploadForm form(m_avatar);
        UploadPrompts &prompts = form.prompts;
        SceneUploadDialog &dialog = form.dialog;
        prompts.avatar = m_avatar;
        fillAndSubmit(dialog, &prompts);
        QCOMPARE(prompts.boxes, QStringList{"<a href='https://elsewhere.test'>Rejected</a>"});
        // With PlainText the box shows the tags as characters; a rich-text format would turn them
        // into a clickable link.
        QCOMPARE(prompts.formats, QList<Qt::TextFormat>{Qt::PlainText});
        QCOMPARE(m_peer.requests("POST", "/user/productInfo/save").size(), 1);
    }

    // The default avatar is cut from the shown device view, unless the user picked one first.
    void avatarOfTheUpload_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("default from the device view") << false << "^avatar_\\w{6}\\.png$";
        QTest::newRow("picked before the default") << true << "^mine\\.png$";
    }
    void avatarOfTheUpload()
    {
        QFETCH(bool, picked);
        QFETCH(QString, fileName);
        const QString deviceModel = QStringLiteral("TavrikV3");
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
        Utilities::saveCurrentDevice(deviceModel);
        OVActionCanvasWidget canvas;
        canvas.resize(800, 600);
        canvas.updateCurrentWidgetDisplay(deviceModel, serial, true);
        canvas.show();
        // The default avatar is cut from this image, so the row without a picked file depends on
        // it being there before the form is created.
        QVERIFY(!OVActionCanvasWidget::getCurrShowImage().isNull());
        UploadForm form(m_avatar);
        UploadPrompts &prompts = form.prompts;
        SceneUploadDialog &dialog = form.dialog;
        prompts.avatar = m_avatar;
        if (picked)
            dialog.selectAvatarFile();
        // Leaves time for the default avatar to be made. In the picked row this is the point: a
        // default arriving late must not replace the chosen file.
        QTest::qWait(700);
        // Keeps fillAndSubmit() from choosing a file itself, which would overwrite the default
        // that the first row tests.
        prompts.avatar.clear();
        fillAndSubmit(dialog, &prompts);
        const QList<QJsonObject> puts = m_peer.requests("PUT", "/scenes/marketplace/orvane/scene/avatar/");
        QCOMPARE(puts.size(), 1);
        const QString key = QUrl::fromPercentEncoding(puts.first().value("path").toString().toUtf8());
        // Only the last part of the object key is matched, for example "mine.png".
        QVERIFY2(QRegularExpression(fileName).match(key.section('/', -1)).hasMatch(), qPrintable(key));
        if (!picked) {
            // A 200 by 200 PNG.
            QVERIFY(puts.first().value("size").toInt() > 0);
        }
    }

    // Sharing is offered in the edition "Verrow" to a signed-in user only.
    void shareNeedsEditionAndSignIn_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QStringList>("warnings");
        // The two rows show that the number of entries follows the edition: signed out, the third
        // entry is still there, and the refusal comes as a warning when sharing is tried.
        QTest::newRow("other edition") << "VEMLOST" << true << 2 << QStringList();
        QTest::newRow("signed out") << "ORVANE" << false << 3 << QStringList{ProfilePanelText::text("PleaseLogin", {})};
    }
    void shareNeedsEditionAndSignIn()
    {
        QFETCH(QString, edition);
        QFETCH(bool, signedIn);
        QFETCH(int, entries);
        QFETCH(QStringList, warnings);
        OVCoreConfiguration::setBuildEdition(edition);
        UserLoginState::isLoginState = signedIn;
        const ProfileInformation shared = makeScene(QStringLiteral("Orvane[TavrikSV3]"), QStringLiteral("Gated"), serial);
        UploadPrompts *prompts = nullptr;
        auto editor = editorOf(QStringLiteral("Orvane[TavrikSV3]"), shared, &prompts);
        QCOMPARE(editor->findChild<QComboBox *>("exportComboBox")->count(), entries);
        // Called directly instead of through the combo box, so the refusal has to come from the
        // method and not just from a missing entry.
        editor->shareProfile(shared);
        // Sharing may act only after a delay, so the counts of zero are checked after a pause.
        QTest::qWait(300);
        QCOMPARE(prompts->warnings, warnings);
        QCOMPARE(prompts->dialogs, 0);
        QCOMPARE(prompts->questions, 0);
    }

    // The share button of a keyboard family opens the sharing page with the ids the marketplace gave
    // for the family when they are digits and commas, else with the defaults; always percent-encoded.
    void sharingPage_data()
    {
        QTest::addColumn<QString>("deviceModel");
        QTest::addColumn<QString>("ids");
        // "%2C" is the encoded comma, so this row expects the ids 264 and 265.
        QTest::newRow("family 9, ids from the marketplace") << "SibrowPro" << "264%2C265";
        QTest::newRow("family 14, a reply that is no id list") << "Tovrin75" << "290%2C291%2C292";
    }
    void sharingPage()
    {
        QFETCH(QString, deviceModel);
        QFETCH(QString, ids);
        OVProfileManager *store = OVProfileManager::instance();
        ProfileInformation keyboard = makeScene(deviceModel, deviceModel == "SibrowPro" ? "Keyboard" : "TimeTheme", serial);
        ProfileData data = store->getProfileData(keyboard.profileName, keyboard.profilePath);
        // object() returns a copy, so the changed manifest has to be put back with setObject()
        // before it is saved.
        QJsonObject manifest = data.manifest.object();
        manifest.insert("IsKeyBoard", true);
        data.manifest.setObject(manifest);
        QVERIFY(store->saveProfileData(data));
        // Saving and flushing come before the panel is built, so that it finds the scene marked as
        // a keyboard one.
        QVERIFY(store->flushManifests());
        Utilities::saveCurrentDevice(deviceModel);
        Utilities::saveCurrentSerialNumber(serial);
        Utilities::saveDeviceConfig(deviceModel, keyboard.profileName, keyboard.profilePath, serial, QString());
        OVDeviceProfileManageWidget panel;
        panel.initProfileWidgetDisplay(deviceModel);
        const QString family = getDeviceFamilyNames().value(DeviceDatasheet::getOriginType(deviceModel));
        QTRY_COMPARE_WITH_TIMEOUT(m_peer.requests("POST", "/user/productInfo/productDeviceList").size(), 1, 10000);
        QCOMPARE(m_peer.requests("POST", "/user/productInfo/productDeviceList").first().value("path").toString(),
                 "/user/productInfo/productDeviceList?type=8");
        QVERIFY(family == "Sibrow" || family == "Tovrin75");
        // The log shows that the request arrived, not that the panel has handled the reply. The
        // pause lets the ids be taken in before the click uses them.
        QTest::qWait(300);
        auto *share = panel.findChild<QPushButton *>("sceneShareButton");
        QVERIFY(share);
        share->click();
        QTRY_COMPARE(m_urls.urls().size(), 1);
        // Compared in encoded form: a plain comma in the address would stay a comma and not match
        // "%2C".
        QCOMPARE(m_urls.urls().first().toString(QUrl::FullyEncoded), m_peer.address() + "/gruvel/scene?deviceIds=" + ids);
    }
};

ORVANE_TEST_MAIN(TestSceneUpload)
#include "tst_sceneupload.moc"
