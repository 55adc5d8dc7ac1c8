/*
 * Drives the AI painting page from end to end: a key-icon editor opens it, and a local peer plays
 * the service and records the requests it gets. init() builds a new key page, editor and painting
 * page for each test, and cleanup() takes them down in reverse order. Most tests go through
 * generate(), which fills in the keys, presses the button and returns the recorded request, and
 * then check its body, the picture or the message shown. The log is collected across the whole
 * run, so the test that searches it has to come after the tests that send requests.
 */
#include "airequestsigner.h"
#include "boundedreply.h"
#include "configfile.h"
#include "doubaoaifeaturepage.h"
#include "endlessanswers.h"
#include "keypage.h"
#include "languageutilities.h"
#include "menudriver.h"
#include "messageboxanswer.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "paintingrequest.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "tlstestpeer.h"
#include "utilities.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>

namespace {
// The peer is started with this same pair and generate() types it into the form, so both sides
// sign with equal keys. noLogHoldsTheKeys searches the log for both texts.
const QString accessKey = QStringLiteral("AKLTtestaccesskey");
const QString secretKey = QStringLiteral("c2MzatK3QAPsb7Wjh4C0RE2gkAh=");
// Names the key in the stored actions; key(1, 0) is the same key as a canvas label. The two have
// to be changed together.
const QString keyPlace = QStringLiteral("1,0");

// Never cleared between tests, so it holds the messages of every test run so far.
QStringList s_log;
QMutex s_logMutex;
// Takes the place of the previous handler and does not call it, so messages are kept here instead
// of printed. Qt may call a handler from any thread that logs, hence the lock.
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&s_logMutex);
    s_log << message;
}
}

// The AI painting page opened from a key-icon editor bound to a key of a recording device, against a
// local TLS fake of the service whose handler checks every signature on its own.
class TestAiPaintingPage : public QObject
{
    Q_OBJECT
    TlsTestPeer m_service;
    // Declared before the editor, which is given a label of this page; the editor therefore has to
    // go first, here and in cleanup().
    std::unique_ptr<KeyPage> m_page;
    std::unique_ptr<OVActionPropertyInspectorLabel> m_editor;
    // A QPointer, because the page goes away by itself after Confirm. It then turns null, which
    // confirmBecomesTheKeysIcon waits for.
    QPointer<douBaoAIFeaturePage> m_ai;

    OVActionCanvasLabel *key() const { return m_page->key(1, 0); }
    // Goes through the stored action rather than the label. A missing step on the way gives an
    // empty string, since QJson returns undefined values instead of failing.
    QString storedImage() const
    {
        return m_page->actionOnDisk(keyPlace).value("States").toArray().at(0).toObject().value("Image").toString();
    }
    // Searches the whole page and gives null when no child has this name and type. The callers use
    // the result unchecked, so the names here must match the page's object names.
    template<typename T> T *child(const char *name) const { return m_ai->findChild<T *>(QLatin1String(name)); }
    void click(const char *name) const { child<QPushButton>(name)->click(); }
    // A widget of the form now shown.
    template<typename T> T *field(const char *name) const
    {
        // Starting at the stack's current widget keeps fields of the other models' forms out of
        // the search, so the model's button has to be clicked before this is used.
        return m_ai->findChild<QStackedWidget *>()->currentWidget()->findChild<T *>(QLatin1String(name));
    }

    // Chooses the model, types the keys and presses Generate; the request the service got.
    QJsonObject generate(const char *model)
    {
        // Some tests have already chosen this model and typed values into its form; they rely on a
        // second click leaving those values alone.
        click(model);
        child<QLineEdit>("AKInputObj")->setText(accessKey);
        child<QLineEdit>("SKInputObj")->setText(secretKey);
        // Counted before the click, so requests of earlier steps cannot end the wait below.
        const qsizetype before = m_service.requests().size();
        click("generateBtnObj");
        // After ten seconds without a request the caller gets an empty object, and its own
        // comparisons then fail.
        if (!QTest::qWaitFor([&] { return m_service.requests().size() > before; }, 10000))
            return {};
        return m_service.requests().constLast();
    }

    // Polls for up to ten seconds. The data starts out null because init() opens a new page for
    // each test; a second call within one test would return at once.
    bool pictureArrives()
    {
        return QTest::qWaitFor([&] { return !m_ai->getDoubaoImageData().isNull(); }, 10000);
    }

    void shot(const QString &name) const
    {
        m_ai->grab().save(QStringLiteral(EDITORS_SCREENSHOT_DIR "/") + name + ".png");
    }

    // The actions of the editor's menu, by object name, as the user opens it.
    QStringList menuEntries()
    {
        QStringList names;
        // Set up before showMenu(), as the timer has to fire while the menu is open. The lambda
        // writes to a local by reference, so this works only because showMenu() does not return
        // until the menu is closed, which the step does itself.
        MenuDriver::whenMenuOpens([&](QMenu *menu) {
            for (QAction *action : menu->actions())
                names << action->objectName();
            menu->close();
        });
        m_editor->showMenu();
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_service.start("aipaintingpeer.py", true, {accessKey, secretKey}), qPrintable(m_service.error()));
        // The page's messages as an English-speaking user reads them.
        LanguageUtilities::instance()->initLanguage(OVCoreConfiguration::getSoftwareUUID());
        // Several tests compare the page's messages word for word in English and depend on this
        // setting.
        LanguageUtilities::instance()->setLanguageString("en");
        m_service.trustCertificate();
        KeyPage::selectModel();
        // Installed last, so what the setup above logs is not collected.
        qInstallMessageHandler(keepMessage);
    }

    void cleanupTestCase() { qInstallMessageHandler(nullptr); }

    void init()
    {
        // Set again for each test, because some tests empty the endpoint or point it at another
        // peer, and others change the peer's state.
        QVERIFY(ConfigFile::setValue("AIPainting/Endpoint", m_service.baseUrl().toString()));
        m_service.setState({});
        Utilities::saveCurrentDevice(KeyPage::model);
        m_page = std::make_unique<KeyPage>();
        // One state with an empty image: storedImage() starts out empty, so a name found there
        // later was put there by the test.
        const QJsonObject action{{"UUID", "com.verrow.orvane.system.text"}, {"Settings", QJsonObject{}}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
        QVERIFY(m_page->create(QJsonObject{{keyPlace, action}}));
        m_page->load();
        m_editor = std::make_unique<OVActionPropertyInspectorLabel>();
        m_editor->setActionCanvasLabel(key());
        // Drops whatever loading the page sent to the device, so the records checked later come
        // from the test's own actions.
        m_page->backend()->clear();
        m_editor->doubaoGenerateImageFeature();
        // The call above hands back no pointer, so the page is looked up among the top-level
        // windows. cleanup() has deleted the page of the test before, which leaves just the new
        // one to find.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *page = qobject_cast<douBaoAIFeaturePage *>(window))
                m_ai = page;
        }
        QVERIFY(m_ai);
        QVERIFY(m_ai->isVisible());
    }

    void cleanup()
    {
        // Goes first because the editor opened it. Deleting a null pointer does nothing, which
        // covers the test where Confirm has already closed the page.
        delete m_ai;
        m_editor.reset();
        m_page.reset();
    }

    // The same editor is asked twice, so the endpoint has to be read when the menu opens, not when
    // the editor is made. Finding "screenCapture" shows that the second menu did open; an empty
    // list would lack "aiFeature" as well.
    void menuOffersThePageOnlyWithAnEndpoint()
    {
        QVERIFY(menuEntries().contains("aiFeature"));
        QVERIFY(ConfigFile::setValue("AIPainting/Endpoint", QString()));
        const QStringList names = menuEntries();
        QVERIFY(names.contains("screenCapture"));
        QVERIFY(!names.contains("aiFeature"));
    }

    // The text-to-image defaults, in the service's order, signed so that the service's own check passes.
    void textToImageDefaults()
    {
        // Nothing is chosen or typed yet. A click on a disabled button has no effect, which is why
        // generate() fills in the keys before it clicks.
        QVERIFY(!child<QPushButton>("generateBtnObj")->isEnabled());
        click("common2L");
        shot("aipainting-texttoimage");
        field<QLineEdit>("promptInputObj")->setText(QStringLiteral("a \"blue\" key"));
        const QJsonObject request = generate("common2L");
        QCOMPARE(request.value("signature_ok").toBool(), true);
        QCOMPARE(request.value("path").toString(), QStringLiteral("/?Action=CVProcess&Version=2022-08-31"));
        // Compared as text and not as parsed JSON, so the order of the fields, the spelling of the
        // numbers and the escaped quotes of the prompt all count.
        QCOMPARE(request.value("body").toString(),
                 QStringLiteral("{\"req_key\":\"high_aes_general_v20_L\",\"prompt\":\"a \\\"blue\\\" key\","
                                "\"req_schedule_conf\":\"general_v20_9B_rephraser\",\"seed\":-1,\"ddim_steps\":16,"
                                "\"scale\":3.5,\"return_url\":false}"));
        QVERIFY(pictureArrives());
        shot("aipainting-picture");
    }

    // Two decimals reach the service as typed.
    void floatsAreSentExactly()
    {
        click("common2L");
        // 0.45 has no exact binary form: as a float widened to double it reads about 0.449999988.
        // The comma in the text searched for below rules out extra digits.
        field<QDoubleSpinBox>("scaleInputObj")->setValue(0.45);
        const QJsonObject request = generate("common2L");
        QVERIFY2(request.value("body").toString().contains("\"scale\":0.45,"), qPrintable(request.value("body").toString()));
        QVERIFY(request.value("signature_ok").toBool());
    }

    // The service checks the body against the signature: one changed byte is refused.
    void changedBodyFailsTheCheck()
    {
        const QJsonObject sent = generate("common2L");
        QVERIFY(sent.value("signature_ok").toBool());
        QByteArray body = sent.value("body").toString().toUtf8();
        // In the default body the only "-1" is the seed. Replacing its minus sign turns -1 into
        // 71, which keeps the length and the JSON valid, so nothing but the content differs from
        // what was signed.
        body[body.indexOf("-1")] = '7';
        QNetworkRequest request(QUrl(m_service.baseUrl().toString() + sent.value("path").toString()));
        const QJsonObject headers = sent.value("headers").toObject();
        // Copied unchanged from the accepted request, so the hash and the signature still belong
        // to the old body.
        for (const char *name : {"Content-Type", "X-Date", "X-Content-Sha256", "Authorization"})
            request.setRawHeader(name, headers.value(QLatin1String(name)).toString().toLatin1());
        QNetworkAccessManager network;
        QNetworkReply *reply = network.post(request, body);
        // Connected before the event loop runs again, so the finished signal cannot be missed.
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
        // The peer records refused requests too, so the last one is the altered copy.
        QVERIFY(!m_service.requests().constLast().value("signature_ok").toBool());
        reply->deleteLater();
    }

    void pictureByAddress_data()
    {
        // The word handed to the peer through setState(), which selects how it answers.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("told"); // the start of the message; empty: the picture is shown
        QTest::newRow("https address") << "url" << QString();
        QTest::newRow("file address") << "file"
                                      << "The picture is not fetched: the AI painting service named it at file:";
        QTest::newRow("no data") << "nodata" << "The AI painting service's answer holds no \"data\"";
    }

    // An https picture address is fetched; any other is not, and the page says why it shows nothing.
    void pictureByAddress()
    {
        QFETCH(QString, answer);
        QFETCH(QString, told);
        m_service.setState({{"answer", answer}});
        QString message;
        // Arranged before generate(), since the message box may open while generate() is still
        // waiting for the request.
        if (!told.isEmpty())
            answerNextMessageBox(QMessageBox::Ok, &message);
        generate("common2L");
        if (told.isEmpty()) {
            QVERIFY(pictureArrives());
            QCOMPARE(m_service.requests("/picture.png").size(), 1);
        } else {
            QVERIFY(QTest::qWaitFor([&] { return !message.isEmpty(); }, 10000));
            QVERIFY2(message.startsWith(told), qPrintable(message));
            QVERIFY(m_ai->getDoubaoImageData().isNull());
        }
    }

    // An answer or a picture that never ends stops at the picture limit (16 MiB): the answer is
    // said to be too large, the picture is dropped, and memory stays within bounds.
    void endlessAnswerAndPictureStop()
    {
        TlsTestPeer endless;
        QVERIFY2(endless.start("endlesspeer.py", true), qPrintable(endless.error()));
        endless.trustCertificate();
        // The usual peer gives a complete answer that names a picture on the endless one, so the
        // picture limit is tested first and by itself.
        m_service.setState({{"answer", "given"}, {"pictureUrl", endless.baseUrl().toString() + "/chunked/picture.png"}});
        generate("common2L");
        // Shows that the fetch began; without this, the null picture checked next would prove
        // nothing.
        QVERIFY(QTest::qWaitFor([&] { return !endless.requests("/chunked/picture.png").isEmpty(); }, 20000));
        QVERIFY(m_ai->getDoubaoImageData().isNull());
        QString overrun = EndlessAnswers::overrun(endless, "/chunked/picture.png");
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));

        // Now the endless peer is the endpoint and the answer itself never ends. generate() cannot
        // be used, because it waits for a request at m_service, so its steps are repeated here.
        QVERIFY(ConfigFile::setValue("AIPainting/Endpoint", endless.baseUrl().toString()));
        QString message;
        answerNextMessageBox(QMessageBox::Ok, &message);
        click("common2L");
        child<QLineEdit>("AKInputObj")->setText(accessKey);
        child<QLineEdit>("SKInputObj")->setText(secretKey);
        click("generateBtnObj");
        QVERIFY(QTest::qWaitFor([&] { return !message.isEmpty(); }, 20000));
        // Taken from the program, so the expected message follows a change of the limit; 16 MiB
        // reads as 16777216.
        const qint64 limit = BoundedReply::limit(BoundedReply::Kind::Picture);
        QVERIFY2(message.contains(QString("larger than the %1 bytes it may hold").arg(limit)), qPrintable(message));
        QVERIFY(m_ai->getDoubaoImageData().isNull());
        overrun = EndlessAnswers::overrun(endless, "/?");
        QVERIFY2(overrun.isEmpty(), qPrintable(overrun));
    }

    void editWithoutPictureSendsNothing()
    {
        click("seedEdit");
        shot("aipainting-edit");
        QString message;
        answerNextMessageBox(QMessageBox::Ok, &message);
        const qsizetype before = m_service.requests().size();
        click("generateBtnObj");
        // Compared without waiting: the box has to open and be answered within the click. The
        // unchanged count then shows that nothing was sent.
        QCOMPARE(message, QStringLiteral("Please select an image first: this model changes a picture you choose."));
        QCOMPARE(m_service.requests().size(), before);
    }

    void imageToImageGroups()
    {
        click("commonXLpro");
        auto *controlNet = child<QCheckBox>("controlnetArgsCheckboxObj");
        auto *strength = child<QDoubleSpinBox>("strengthLabelInputObj");
        // isHidden() reads the widget's own state, whatever its parents are doing, so it tells
        // exactly whether the checkbox hides the field.
        QVERIFY(strength->isHidden());
        controlNet->setChecked(true);
        QVERIFY(!strength->isHidden());
        child<QCheckBox>("styleReferenceArgsCheckboxObj")->setChecked(true);
        shot("aipainting-imagetoimage");
        const QJsonObject request = generate("commonXLpro");
        // Each ticked group adds its own part: controlnet_args is an array with one object,
        // style_reference_args a plain object. Whole values of float fields keep one decimal, as
        // in 7.0 and 0.0.
        QCOMPARE(request.value("body").toString(),
                 QStringLiteral("{\"req_key\":\"i2i_xl_sft\",\"prompt\":\"\",\"seed\":-1,\"ddim_steps\":20,\"scale\":7.0,"
                                "\"controlnet_args\":[{\"type\":\"depth\",\"strength\":0.4,\"binary_data_index\":0}],"
                                "\"style_reference_args\":{\"id_weight\":0.2,\"style_weight\":0.0,"
                                "\"binary_data_index\":0},\"return_url\":false}"));
        controlNet->setChecked(false);
        QVERIFY(strength->isHidden());
    }

    // Confirm stores the picture as the key's icon in the page's Images folder and sends the key.
    void confirmBecomesTheKeysIcon()
    {
        generate("common2L");
        QVERIFY(pictureArrives());
        const QString before = storedImage();
        click("confirmBtnObj");
        const QString name = storedImage();
        QVERIFY(name != before);
        QVERIFY2(OVProfileManager::isCustomImagesName(name) && name.endsWith(".png"), qPrintable(name));
        const QImage stored(m_page->profile().profilePath + "/Images/" + name);
        QVERIFY(!stored.isNull());
        // Both the type and the location have to match, so a picture sent for another key does not
        // count.
        bool sent = false;
        for (const ImageStruct &record : m_page->backend()->records())
            sent = sent || (record.type == ImageStruct::KeyImage && record.location == key()->getLocation());
        QVERIFY(sent);
        // The page is not gone as soon as the click returns; its deletion needs the event loop to
        // run.
        QVERIFY(QTest::qWaitFor([&] { return m_ai.isNull(); }, 5000));
    }

    // QtTest runs the slots in the order they are declared, so the log already holds the messages
    // of all the request tests above. Moved up, or run alone, this test would check far less.
    void noLogHoldsTheKeys()
    {
        QMutexLocker locker(&s_logMutex);
        const QString log = s_log.join('\n');
        QVERIFY(!log.contains(accessKey));
        QVERIFY(!log.contains(secretKey));
    }

    void requestBody_data()
    {
        // The column is a float, so each row keeps the single precision floatText() works with:
        // 99.99f is really about 99.989998 and still has to read 99.99.
        QTest::addColumn<float>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("whole") << 7.f << QByteArray("7.0");
        QTest::newRow("one decimal") << 3.5f << QByteArray("3.5");
        QTest::newRow("two decimals") << 0.45f << QByteArray("0.45");
        QTest::newRow("two decimals, larger") << 99.99f << QByteArray("99.99");
        QTest::newRow("zero") << 0.f << QByteArray("0.0");
    }

    void requestBody()
    {
        QFETCH(float, value);
        QFETCH(QByteArray, text);
        QCOMPARE(PaintingRequest::floatText(value), text);
    }

    void leadingTextBeforeTheObject()
    {
        // The text in front holds a closing brace of its own, so the parser has to look for the
        // first opening brace.
        QCOMPARE(douBaoAIFeaturePage::parseJsonFromResponse(")]}'\n{\"data\":{}}").keys(), QStringList{"data"});
        QVERIFY(douBaoAIFeaturePage::parseJsonFromResponse("no object").isEmpty());
        QVERIFY(douBaoAIFeaturePage::parseJsonFromResponse("{broken").isEmpty());
        // An empty key or an empty text gives an empty result, not a digest.
        QVERIFY(douBaoAIFeaturePage::hmacSha256(QByteArray(), "x").isEmpty());
        QVERIFY(douBaoAIFeaturePage::hashSha256(QString()).isEmpty());
    }
};

ORVANE_TEST_MAIN(TestAiPaintingPage)
#include "tst_aipaintingpage.moc"
