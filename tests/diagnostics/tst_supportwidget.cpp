/*
 * Builds the support strip inside a small window for a given edition and language, then checks its
 * row of elements and the popups that its buttons open. The language is stored through Utilities
 * before the strip is made, so speak comes before Window in the cases that build one. Mouse
 * movement is imitated by sending enter and leave events straight to the widgets. Popup positions
 * are compared in the window's coordinates, which is why the button's corner is mapped to the
 * window first.
 */
#include "ovemilybutton.h"
#include "ovemilywidget.h"
#include "ovsupportwidget.h"
#include "ovwechatbutton.h"
#include "ovwechatqrcode.h"
#include "supportlinks.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"

#include <QClipboard>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The support strip of each edition and language: what it shows, in row order; the e-mail card
// and the code pictures over it, and the card's address following the current device.
class TestSupportWidget : public QObject
{
    Q_OBJECT

private:
    // The language index that makes the edition speak the locale code.
    static bool speak(const QString &edition, const QString &code)
    {
        // Tries the indices in turn because the same index can mean another language in another
        // edition. The first one that fits stays stored for the strip to read. If none of the 20
        // fits, the last one tried stays stored and the result is false.
        for (int index = 0; index < 20; ++index) {
            Utilities::saveLanguage(index);
            if (Utilities::getLanguageString(edition) == code)
                return true;
        }
        return false;
    }

    // The strip at the bottom of a window, as the main window's right column holds it.
    struct Window
    {
        QWidget window;
        OVSupportWidget *strip = nullptr;
        explicit Window(const QString &edition)
        {
            window.resize(300, 260);
            auto *column = new QVBoxLayout(&window);
            column->setContentsMargins(0, 0, 0, 0);
            // The stretch takes the free height and pushes the strip to the bottom, which leaves
            // room above it for the popups.
            column->addStretch(1);
            // The window is the strip's parent and deletes it, so the pointer is valid as long as
            // this struct lives.
            strip = new OVSupportWidget(&window, edition);
            column->addWidget(strip);
            window.show();
        }
    };

    // Walks the layout and not the list of children, so the result is the order on screen. Spacers
    // have no widget and are passed over, as are hidden elements. A widget that is not in the
    // table is listed under its object name, so an unexpected one makes the comparison fail
    // instead of going unnoticed.
    static QStringList shownInRowOrder(OVSupportWidget *strip)
    {
        static const QHash<QString, QString> names = {
            {"supportTitle", "title"},       {"supportReddit", "Reddit"},     {"supportDiscord", "Discord"},
            {"supportFacebook", "Facebook"}, {"supportForum", "forum"},       {"supportEmail", "e-mail"},
            {"supportFirstCode", "first QR"}, {"supportSecondCode", "second QR"}, {"supportInstagram", "Instagram"},
            {"supportTikTok", "TikTok"},     {"supportMessenger", "Messenger"}, {"supportWhatsApp", "WhatsApp"}};
        QStringList shown;
        QLayout *row = strip->layout();
        for (int i = 0; row && i < row->count(); ++i) {
            QWidget *widget = row->itemAt(i)->widget();
            if (widget && widget->isVisibleTo(strip))
                shown << names.value(widget->objectName(), widget->objectName());
        }
        return shown;
    }

    // sendEvent delivers the event before it returns, so the widget has already reacted when the
    // next line of a case runs.
    static void hover(QWidget *widget)
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &enter);
    }

    static void leave(QWidget *widget)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

private slots:
    // The current device is stored outside the strip. Resetting it after each case keeps one
    // case's device from deciding what the next one shows.
    void cleanup() { Utilities::saveCurrentDevice("UnknownDevice"); }

    void elementsOfEachEdition_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown");
        // Names each row after its two inputs, such as "Fennoral, en", and passes the same inputs
        // on as data.
        const auto row = [](const char *edition, const char *language, const QStringList &shown) {
            QTest::addRow("%s, %s", edition, language) << edition << language << shown;
        };
        row("Fennoral", "en", {"title", "Reddit", "Discord", "Facebook", "forum", "e-mail"});
        row("Fennoral", "zh_CN", {"title", "forum", "first QR", "second QR"});
        row("Lotvenna_Quandrel", "en", {"title", "Reddit", "forum", "second QR"});
        row("Lotvenna_Quandrel", "zh_CN", {"title", "forum", "second QR"});
        row("PLENVAR", "en", {"title", "Reddit", "Discord", "Facebook", "forum", "e-mail", "Instagram"});
        // In this edition zh_CN drops Reddit alone, whereas Fennoral swaps most of its row for
        // code pictures and Vasklin still shows Reddit in zh_CN.
        row("PLENVAR", "zh_CN", {"title", "Discord", "Facebook", "forum", "e-mail", "Instagram"});
        row("YENTRODeck", "tr", {"title", "Discord", "Facebook", "forum", "Instagram"});
        row("skarnol", "en", {"Reddit", "Discord", "Facebook", "forum", "Instagram", "TikTok"});
        row("NIMBREL_TM_GRID", "en", {"title", "Reddit", "Facebook", "forum", "e-mail"});
        row("Vasklin", "zh_CN", {"title", "Reddit", "Facebook", "e-mail", "Instagram"});
        row("Tiburno-Ruvessa001", "en", {"title", "Reddit", "Discord", "Facebook", "first QR"});
        row("Tiburno-Ruvessa001", "zh_CN", {"title", "Discord", "Facebook", "first QR"});
        // The order is part of the check: here Messenger and WhatsApp stand before Facebook.
        row("Oskarven", "en", {"title", "Messenger", "WhatsApp", "Facebook", "e-mail"});
        row("PlaskirWistel", "zh_CN", {"title", "Reddit", "Discord", "forum", "e-mail"});
        row("SorquelHub", "en", {"title", "Reddit", "e-mail"});
        row("Hulveth", "zh_CN", {"title", "e-mail"});
        row("ARDULEN", "en", {"title", "Reddit", "first QR", "second QR"});
        row("ARDULEN", "zh_CN", {"title", "first QR", "second QR"});
        row("HEMBRAST", "en", {"title"});
        row("Selvarn", "en", {"title"});
    }

    void elementsOfEachEdition()
    {
        QFETCH(QString, edition);
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        // A language that the edition can't speak ends the case here, before a strip in the wrong
        // language is compared.
        QVERIFY(speak(edition, language));
        Window window(edition);
        QCOMPARE(shownInRowOrder(window.strip), shown);
        QCOMPARE(window.strip->height(), 50);
        // The strip must need no more than 260 pixels although the window offers 300.
        QVERIFY(window.strip->width() <= 260);
        auto *title = window.strip->findChild<QLabel *>("supportTitle");
        // Two editions have a special title: HEMBRAST shows its website address as text, and
        // Selvarn shows a picture.
        if (edition == QLatin1String("HEMBRAST"))
            QCOMPARE(title->text(), SupportLinks::address("website", edition));
        if (edition == QLatin1String("Selvarn"))
            QVERIFY(!title->pixmap().isNull());
        window.window.grab().save(QStringLiteral(SUPPORT_SCREENSHOT_DIR "/support-%1-%2.png").arg(edition, language));
    }

    void emailCardCopiesItsAddress()
    {
        QVERIFY(speak("Fennoral", "en"));
        Window window("Fennoral");
        auto *email = window.strip->findChild<OVEmilyButton *>("supportEmail");
        OVEmilyWidget *card = email->card();
        // The card belongs to the window, not to the strip, because a child is clipped to its
        // parent and the strip is just 50 high.
        QCOMPARE(card->parentWidget(), &window.window);
        hover(email);
        QVERIFY(card->isVisible());
        // The card's right edge meets the button's, its two lowest rows over the button's top.
        const QRect button(email->mapTo(&window.window, QPoint(0, 0)), email->size());
        QCOMPARE(card->geometry().right(), button.right());
        // bottom() of a QRect is its last row, top + height - 1. With the button's top at 215 the
        // card's bottom is 216, so rows 215 and 216 overlap. That overlap lets the mouse pass from
        // button to card without a gap.
        QCOMPARE(card->geometry().bottom() - 1, button.top());
        window.window.grab().save(SUPPORT_SCREENSHOT_DIR "/support-email-card.png");

        card->findChild<QPushButton *>("emailCopyButton")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), SupportLinks::standardEmail());
        QCOMPARE(card->address(), SupportLinks::standardEmail());

        // Into the card in time: it stays; off both: it goes 100 ms later.
        leave(email);
        hover(card);
        // The wait is longer than the 100 ms hiding delay, so a hide that entering the card had
        // failed to stop would have happened by now.
        QTest::qWait(testTime(250));
        QVERIFY(card->isVisible());
        leave(card);
        QVERIFY(QTest::qWaitFor([&] { return !card->isVisible(); }, testTime(2000)));
    }

    void wideAddressWidensTheCard()
    {
        OVEmilyWidget narrow(nullptr, "Fennoral");
        // The card is 150 wide until the address needs more than 120, and from there on it is the
        // address width plus 30: 120 gives 150 and 121 gives 151. The text width depends on the
        // installed font, so the expected value is worked out from the label's own font on either
        // side of that limit.
        QCOMPARE(narrow.width(), QFontMetrics(narrow.findChild<QLabel *>("emailAddress")->font())
                                             .horizontalAdvance(SupportLinks::standardEmail())
                                         > 120
                                     ? QFontMetrics(narrow.findChild<QLabel *>("emailAddress")->font())
                                               .horizontalAdvance(SupportLinks::standardEmail())
                                           + 30
                                     : 150);
        OVEmilyWidget wide(nullptr, "YENTRODeck");
        const int advance = QFontMetrics(wide.findChild<QLabel *>("emailAddress")->font())
                                .horizontalAdvance(SupportLinks::address("emailCard", "YENTRODeck"));
        // Makes sure that this address really passes the limit; otherwise the next check would not
        // be testing the widened card.
        QVERIFY(advance > 120);
        QCOMPARE(wide.width(), advance + 30);
    }

    void codePictureOverItsButton()
    {
        QVERIFY(speak("Fennoral", "zh_CN"));
        Window window("Fennoral");
        auto *code = window.strip->findChild<OVWeChatButton *>("supportSecondCode");
        hover(code);
        OVWeChatQRCode *popup = code->popup();
        QVERIFY(popup->isVisible());
        // The pictures, read at the first show, are on the popup.
        const QPixmap qr = popup->findChild<QLabel *>("qrPicture")->pixmap();
        QCOMPARE(qr.size(), QSize(100, 100));
        QCOMPARE(popup->size(), QSize(120, 144));
        const QRect button(code->mapTo(&window.window, QPoint(0, 0)), code->size());
        QCOMPARE(popup->geometry().right(), button.right());
        // Two rows stay free between popup and button: with the button's top at 210 the popup ends
        // at 207, leaving 208 and 209.
        QCOMPARE(popup->geometry().bottom() + 3, button.top());
        QCOMPARE(popup->findChild<QLabel *>("qrCaption")->text(), QString("微信小助手"));
        window.window.grab().save(SUPPORT_SCREENSHOT_DIR "/support-code-picture.png");
        leave(code);
        // The code picture goes as soon as the mouse leaves the button, with no delay like that of
        // the e-mail card.
        QVERIFY(!popup->isVisible());
    }

    void verrowCardFollowsTheDevice()
    {
        QVERIFY(speak("Verrow", "en"));
        Window window("Verrow");
        OVEmilyWidget *card = window.strip->findChild<OVEmilyButton *>("supportEmail")->card();
        // The size is taken before the address changes, to show at the end that switching to
        // another address and back leaves the card's size as it was.
        const QSize size = card->size();
        QCOMPARE(card->address(), SupportLinks::standardEmail());
        // The address depends on the device name passed in: this one selects the alternate
        // mailbox, and the next call must bring the standard one back.
        window.strip->updateSupportWidget("PlaskirKivvel");
        QCOMPARE(card->address(), SupportLinks::alternateEmail());
        window.strip->updateSupportWidget("Teskar");
        QCOMPARE(card->address(), SupportLinks::standardEmail());
        QCOMPARE(card->size(), size);
    }

    void forumLanguage_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::newRow("Chinese") << "Fennoral" << 0 << "zh";
        // An index has no fixed language: 0 gives "zh" in Fennoral but "en", "ar" and "ko" in the
        // next three editions, so the edition has to be passed along with it.
        QTest::newRow("Chinese index in KRELVISH") << "KRELVISH" << 0 << "en";
        QTest::newRow("Chinese index in Threndol") << "Threndol" << 0 << "ar";
        QTest::newRow("Chinese index in VENDROSK_DECK") << "VENDROSK_DECK" << 0 << "ko";
        QTest::newRow("Portuguese") << "Fennoral" << 2 << "pt";
        QTest::newRow("German") << "Fennoral" << 5 << "de";
        QTest::newRow("French") << "Fennoral" << 6 << "fr";
        QTest::newRow("Japanese") << "Fennoral" << 7 << "ja";
        // Spanish gets no forum code of its own, and index 3 falls back to "en".
        QTest::newRow("Spanish reads English") << "Fennoral" << 3 << "en";
    }

    void forumLanguage()
    {
        QFETCH(QString, edition);
        QFETCH(int, index);
        QFETCH(QString, code);
        // The function is static and takes both inputs as arguments, so neither a strip nor a
        // stored language is needed here.
        QCOMPARE(OVSupportWidget::forumLanguage(edition, index), code);
    }
};

ORVANE_TEST_MAIN(TestSupportWidget)
#include "tst_supportwidget.moc"
