#include "configfile.h"
#include "freeport.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "ovdebugger.h"
#include "ovuser.h"
#include "ovuserbutton.h"
#include "storefixture.h"
#include "testenvironment.h"
#include "urlrecorder.h"
#include "utilities.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QJsonDocument>
#include <QMenu>
#include <QMutex>
#include <QSignalSpy>
#include <QTextEdit>
#include <QWidgetAction>

namespace {
QStringList logged;
QMutex loggedMutex;
QtMessageHandler previousHandler = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker locker(&loggedMutex);
        logged.append(message);
    }
    previousHandler(type, context, message);
}

// The menu's entries as shown: the title entry's label text, the others' texts, "-" for a separator.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            texts << "-";
        else if (auto *title = qobject_cast<QWidgetAction *>(action))
            texts << "[" + qobject_cast<QLabel *>(title->defaultWidget())->text() + "]";
        else
            texts << action->text();
    }
    return texts;
}

QByteArray avatarPng()
{
    QImage picture(120, 120, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}
}

// The account button with the account object, against an account service and an avatar server of
// the test's own: the sign-in with a token, the menus of both states, the avatar with round corners,
// the sign-out; the token shows up in no log line.
class TestAccountButton : public QObject
{
    Q_OBJECT

    StoreContentServer m_service;
    std::unique_ptr<OVUser> m_user;
    std::unique_ptr<OVUserButton> m_button;
    QJsonObject m_account;
    int m_code = 200;

private slots:
    void initTestCase()
    {
        previousHandler = qInstallMessageHandler(keepMessage);
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        LanguageUtilities::instance()->setLanguageString("en");
        QVERIFY(m_service.start());
        m_service.serve("/avatar.png", avatarPng());
        m_service.fallback = [this](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            if (request.path == "/interface/user/info" && request.headers.value("authorization") == "T0K3N")
                response.body = QJsonDocument(QJsonObject{{"code", m_code}, {"data", m_account}}).toJson();
            else
                response.body = R"({"code": 401})";
            return response;
        };
        ConfigFile::setValue("Services/PortalBaseUrl", m_service.url("/interface"));
        // The sign-in's own token port, not one that another program on this machine may hold.
        ConfigFile::setValue("Account/LoginTokenPort", freeLoopbackPort());
        m_user = std::make_unique<OVUser>();
        m_button = std::make_unique<OVUserButton>(QPointer<OVUser>(m_user.get()));
        m_button->setFixedSize(32, 32);
    }

    void cleanupTestCase()
    {
        m_button.reset();
        m_user.reset();
        qInstallMessageHandler(previousHandler);
    }

    void signedOutMenu()
    {
        QCOMPARE(entries(m_button->menu()), (QStringList{"[Account]", "Create an account", "Login"}));
        QVERIFY(!OVUserButton::isLoginState);
    }

    // Signing in goes on in the web browser: the page goes there, and the user is told so and where
    // to go should no browser come up.
    void signInSaysWhereItGoesOn()
    {
        UrlRecorder browser;
        QDesktopServices::setUrlHandler("https", &browser, "open");
        QDesktopServices::setUrlHandler("http", &browser, "open");
        QSignalSpy told(m_user.get(), &OVUser::sigCreateTmpNotification);
        QAction *login = nullptr;
        for (QAction *entry : m_button->menu()->actions()) {
            if (entry->text() == QLatin1String("Login"))
                login = entry;
        }
        QVERIFY(login);
        login->trigger();
        QTRY_COMPARE(browser.urls().size(), 1);
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        QCOMPARE(told.size(), 1);
        const QString text = told.first().at(1).toString();
        QVERIFY2(text.contains(browser.urls().first().toString()) && text.contains(QStringLiteral("browser")),
                 qPrintable(text));
    }

    // The token goes to the account service in the Authorization header; its answer signs in, with
    // the avatar's corners cut round and a numeric id kept as its text.
    void tokenSignsIn()
    {
        m_account = {{"avatar", m_service.url("/avatar.png")}, {"nickName", "Tester"}, {"id", 12345}};
        QSignalSpy state(m_user.get(), &OVUser::sigUpdateLoginState);
        m_user->loginWidthToken("T0K3N");
        QTRY_COMPARE_WITH_TIMEOUT(state.size(), 1, 10000);
        QTRY_COMPARE(entries(m_button->menu()), (QStringList{"[Tester]", "View account", "-", "Logout"}));
        QVERIFY(m_user->isLogin());
        QVERIFY(OVUserButton::isLoginState);
        QCOMPARE(OVUserButton::loginName, QString("Tester"));
        QCOMPARE(OVUserButton::loginID, QString("12345"));
        QCOMPARE(OVUserButton::loginImageUrl, m_service.url("/avatar.png"));
        QCOMPARE(Utilities::getUserToken(), QString("T0K3N"));
        const QImage avatar = m_button->pixmap().toImage();
        QCOMPARE(avatar.size(), QSize(120, 120));
        QCOMPARE(qAlpha(avatar.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(avatar.pixel(119, 119)), 0);
        QCOMPARE(qAlpha(avatar.pixel(60, 60)), 255);
        QVERIFY(QFileInfo(Utilities::getAppDataLocation() + "/orlenda/avatar.png").isFile());
        m_button->menu()->adjustSize();
        m_button->menu()->grab().save(QStringLiteral(ACCOUNT_SCREENSHOT_DIR "/account-menu.png"));
    }

    // While signed in, the pointer over the button changes nothing.
    void hoverKeepsTheAvatar()
    {
        const QImage before = m_button->pixmap().toImage();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(m_button.get(), &enter);
        QCOMPARE(m_button->pixmap().toImage(), before);
    }

    // Signing out empties the shared values and brings the signed-out menu and picture back.
    void logoutRestoresTheMenu()
    {
        m_user->logout();
        QCOMPARE(entries(m_button->menu()), (QStringList{"[Account]", "Create an account", "Login"}));
        QVERIFY(!OVUserButton::isLoginState);
        QVERIFY(OVUserButton::loginName.isEmpty() && OVUserButton::loginID.isEmpty());
        QVERIFY(Utilities::getUserToken().isEmpty());
        const QImage signedOut = m_button->pixmap().toImage();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(m_button.get(), &enter);
        QVERIFY(m_button->pixmap().toImage() != signedOut);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_button.get(), &leave);
        QCOMPARE(m_button->pixmap().toImage(), signedOut);
    }

    // An answer with another code signs nobody in; an avatar not on https is not fetched.
    void refusalsChangeNothing()
    {
        m_code = 401;
        QSignalSpy state(m_user.get(), &OVUser::sigUpdateLoginState);
        QSignalSpy told(m_user.get(), &OVUser::sigPrintLog);
        m_user->loginWidthToken("T0K3N");
        QTRY_VERIFY_WITH_TIMEOUT(told.size() == 1, 10000);
        QCOMPARE(state.size(), 0);
        QVERIFY(!m_user->isLogin());
        m_code = 200;
        m_account = {{"avatar", "http://127.0.0.1:1/avatar.png"}, {"nickName", "Plain"}, {"id", "a7"}};
        m_user->loginWidthToken("T0K3N");
        QTRY_COMPARE_WITH_TIMEOUT(state.size(), 1, 10000);
        QCOMPARE(OVUserButton::loginID, QString("a7"));
        QCOMPARE(m_button->pixmap().toImage().size(), QSize(96, 96));
        m_user->logout();
    }

    // The account service's nickname titles the menu as written, on one line and cut: never read as
    // markup.
    void nicknameIsShownPlainAndCut()
    {
        const QString markup = R"(<b>Big</b><img src="https://h/p.png">)" + QString(200, 'n');
        m_account = {{"avatar", ""}, {"nickName", markup}, {"id", 7}};
        QSignalSpy state(m_user.get(), &OVUser::sigUpdateLoginState);
        m_user->loginWidthToken("T0K3N");
        QTRY_COMPARE_WITH_TIMEOUT(state.size(), 1, 10000);
        const auto *title = qobject_cast<QWidgetAction *>(m_button->menu()->actions().value(0));
        QVERIFY(title);
        const auto *label = qobject_cast<QLabel *>(title->defaultWidget());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), markup.left(119) + "…");
        // The plugins are told the name as the service gave it.
        QCOMPARE(OVUserButton::loginName, markup);
        m_user->logout();
    }

    // The token never appears in a log line or in the debug window.
    void tokenIsNeverLogged()
    {
        OVDebugger debugger;
        debugger.show();
        connect(m_user.get(), &OVUser::sigPrintLog, &debugger, &OVDebugger::onPrintLog);
        m_user->loginWidthToken("T0K3N");
        QTRY_VERIFY(m_user->isLogin());
        m_user->logout();
        QVERIFY(!debugger.findChild<QTextEdit *>()->toPlainText().isEmpty());
        QVERIFY(!debugger.findChild<QTextEdit *>()->toPlainText().contains("T0K3N"));
        QMutexLocker locker(&loggedMutex);
        for (const QString &line : std::as_const(logged))
            QVERIFY2(!line.contains("T0K3N"), qPrintable(line));
    }
};

ORVANE_TEST_MAIN(TestAccountButton)
#include "tst_accountbutton.moc"
