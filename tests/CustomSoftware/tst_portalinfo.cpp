/*
 * Checks the account-site addresses, window sizes and button masks that an edition key leads to. A
 * key is looked up in a registry of providers, and the resulting record gives page names, site,
 * size and mask; a key without a provider gets defaults. An address combines the record with
 * values from elsewhere: the client parameter follows the running build edition, the language
 * comes from a saved index and the token from the saved user token. The site settings are written
 * once before the tests, while edition and token are reset after each one.
 */
#include "customsoftwareinfofetcher.h"
#include "ovcoreconfiguration.h"
#include "settingsfixture.h"
#include "softwareproviderregistry.h"
#include "testenvironment.h"
#include "utilities.h"


// Account-site addresses and main-window sizes of the editions.
// The maker's account site is set to a known address; the HEMBRAST build's client key is "HEMBRAST".
class TestPortalInfo : public QObject
{
    Q_OBJECT

private:
    static const QString site;
    static const QString kelvornSite;

    // Index of a language in the "Verrow" edition's language list.
    static int verrowLanguageIndex(const QString &code)
    {
        // A saved language is a position in this list, so the order matters: zh_CN is 0, de is 5
        // and ko is 9. A code that is not listed gives -1.
        const QStringList codes = {"zh_CN", "en", "pt", "es", "it", "de", "fr", "ja", "ru", "ko", "zh_HK"};
        return int(codes.indexOf(code));
    }

private slots:
    void initTestCase()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        // The expected addresses are built from these two sites, so both are stored before the
        // first test. They differ, so that a mix-up of the two shows.
        SettingsFixture::writeRaw("AccountSites/Orvane", site);
        SettingsFixture::writeRaw("AccountSites/KELVORN", kelvornSite);
    }

    void cleanup()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        // A token left behind would turn up in the home addresses of later tests. The saved
        // language index is not reset and stays as the last test left it.
        Utilities::saveUserToken("");
    }

    void hembrastAddresses()
    {
        Utilities::saveLanguage(0);
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaUrl("login", "HEMBRAST"),
                 site + "login?software=Orvane&client=HEMBRAST&redirect_uri=true&lang=en");
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaUrl("register", "HEMBRAST"),
                 site + "register?software=Orvane&client=HEMBRAST&redirect_uri=true&lang=en");
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaContentUploadUrl("HEMBRAST"), site + "contentUpload");
        QCOMPARE(CustomSoftwareInfoFetcher::buildMainWindowSize("HEMBRAST"), QSize(1200, 800));

        QVERIFY(Utilities::saveUserToken("tok-123"));
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaHomeUrl("HEMBRAST"),
                 site + "home?software=Orvane&client=HEMBRAST&lang=en&token=tok-123");
        // An empty token does not drop the parameter: token= stays at the end with nothing after
        // it.
        QVERIFY(Utilities::saveUserToken(""));
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaHomeUrl("HEMBRAST"),
                 site + "home?software=Orvane&client=HEMBRAST&lang=en&token=");
    }

    void pageArgument_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("pageName");
        QTest::newRow("register") << "register" << "register_KELVORN";
        // Only the exact word register selects the register page; another case or an empty text
        // falls back to the login page.
        QTest::newRow("other case") << "Register" << "login_KELVORN";
        QTest::newRow("empty") << "" << "login_KELVORN";
        QTest::newRow("login") << "login" << "login_KELVORN";
    }

    void pageArgument()
    {
        QFETCH(QString, page);
        QFETCH(QString, pageName);
        // The comparison stops after lang=, so these rows hold whichever language index is saved
        // at the time.
        QVERIFY(CustomSoftwareInfoFetcher::buildOrlendaUrl(page, "KELVORN")
                    .startsWith(kelvornSite + pageName + "?software=Orvane&client=HEMBRAST&redirect_uri=true&lang="));
    }

    void language_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lang");
        QTest::newRow("en") << "en" << "en";
        QTest::newRow("zh_CN") << "zh_CN" << "zh";
        QTest::newRow("ko") << "ko" << "ko";
        // Among these rows only zh_CN and ko lead to a value other than en; zh_HK, ja and de are
        // all sent as en.
        QTest::newRow("zh_HK") << "zh_HK" << "en";
        QTest::newRow("ja") << "ja" << "en";
        QTest::newRow("de") << "de" << "en";
    }

    void language()
    {
        QFETCH(QString, code);
        QFETCH(QString, lang);
        Utilities::saveLanguage(verrowLanguageIndex(code));
        // Confirms that the list in verrowLanguageIndex() agrees with the one the program uses.
        // Otherwise a row would test another language than its name says.
        QCOMPARE(Utilities::getLanguageString("Verrow"), code);
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaUrl("login", "Verrow"),
                 site + "login?software=Orvane&client=HEMBRAST&redirect_uri=true&lang=" + lang);

        // The home address takes the language of the running edition, the sign-in address that of the key.
        OVCoreConfiguration::setBuildEdition("ORVANE");
        // In the ko row index 9 is saved: this address gets ko although its key is HEMBRAST, while
        // the sign-in address below gets en. Both carry Verrow as client, since that value follows
        // the running edition and not the key.
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaHomeUrl("HEMBRAST"),
                 site + "home?software=Orvane&client=Verrow&lang=" + lang + "&token=");
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaUrl("login", "HEMBRAST"),
                 site + "login?software=Orvane&client=Verrow&redirect_uri=true&lang=en");
    }

    void emptyClientKey()
    {
        OVCoreConfiguration::setBuildEdition("ORVANE_KELVORN_zh_CN");
        // The key HEMBRAST does not lend its client value: the running edition has none, so
        // client= stays in the address with nothing after it.
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaUrl("login", "HEMBRAST"),
                 site + "login?software=Orvane&client=&redirect_uri=true&lang=en");
    }

    void records_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("registerPage");
        QTest::addColumn<QString>("loginPage");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mask");
        // The mask has one bit for each button: 31 is all five on, 19 is 31 less 12 and has two
        // off, and 17 is 19 less 2, which takes off a third.
        QTest::newRow("no provider") << "Ketterin" << "register" << "login" << site << QSize(1120, 800) << 31;
        QTest::newRow("empty key") << "" << "register" << "login" << site << QSize(1120, 800) << 31;
        QTest::newRow("keys are exact") << "kelvorn" << "register" << "login" << site << QSize(1120, 800) << 31;
        QTest::newRow("HEMBRAST") << "HEMBRAST" << "register" << "login" << site << QSize(1200, 800) << 31;
        QTest::newRow("KELVORN zh_CN") << "KELVORN_zh_CN" << "register_KELVORN" << "login_KELVORN" << kelvornSite
                                       << QSize(1200, 800) << 19;
        QTest::newRow("KELVORN ru") << "KELVORN_ru" << "register_KELVORN" << "login_KELVORN" << kelvornSite
                                    << QSize(1200, 800) << 19;
        QTest::newRow("KELVORN") << "KELVORN" << "register_KELVORN" << "login_KELVORN" << kelvornSite
                                 << QSize(1200, 800) << 19;
        QTest::newRow("own pages, maker's site") << "TindrowCR" << "register_tindrowcr" << "login_tindrowcr" << site
                                                 << QSize(1120, 800) << 17;
        QTest::newRow("Tiburno Ruvessa") << "Tiburno-Ruvessa001" << "register_pravind" << "login_pravind" << site
                                         << QSize(1200, 800) << 31;
        QTest::newRow("Tiburno Harbeck") << "Tiburno-Harbeck" << "register_pravind" << "login_pravind" << site
                                         << QSize(1120, 800) << 31;
        QTest::newRow("buttons off only") << "Zorbel-ONE" << "register" << "login" << site << QSize(1200, 800) << 19;
        QTest::newRow("large window") << "VEMLOST" << "register" << "login" << site << QSize(1466, 980) << 31;
    }

    void records()
    {
        QFETCH(QString, key);
        QFETCH(QString, registerPage);
        QFETCH(QString, loginPage);
        QFETCH(QString, url);
        QFETCH(QSize, size);
        QFETCH(int, mask);
        const CustomSoftwareInfo info = CustomSoftwareInfoFetcher::getInfo(key);
        QCOMPARE(info.registerPage, registerPage);
        QCOMPARE(info.loginPage, loginPage);
        QCOMPARE(info.orlendaUrl, url);
        QCOMPARE(info.reservedText, QString());
        QCOMPARE(info.mainWindowSize, size);
        QCOMPARE(int(info.iconBtnInfo.btnStates), mask);
        // The size can be had from the record or from this shortcut, and the two must agree.
        QCOMPARE(CustomSoftwareInfoFetcher::buildMainWindowSize(key), size);
    }

    void ownSitesAreSeparateSettings()
    {
        // The tests store no address for this site, so only its form is checked, and that it
        // differs from both known sites.
        const QString hulveth = CustomSoftwareInfoFetcher::getInfo("Hulveth").orlendaUrl;
        QVERIFY(hulveth.startsWith("https://") && hulveth.endsWith("/"));
        QVERIFY(hulveth != site && hulveth != kelvornSite);
        QCOMPARE(CustomSoftwareInfoFetcher::buildOrlendaUrl("register", "TindrowCR"),
                 site + "register_tindrowcr?software=Orvane&client=HEMBRAST&redirect_uri=true&lang=en");
    }

    void registry()
    {
        // The count is taken before the test adds a key of its own to the shared registry.
        QCOMPARE(SoftwareProviderRegistry::getMap().size(), 41);
        QVERIFY(!SoftwareProviderRegistry::getProvider("Ketterin"));
        SoftwareProviderRegistry::registerProvider("Replaced", [] {
            return SoftwareProviderRegistry::getProvider("VEMLOST");
        });
        SoftwareProviderRegistry::registerProvider("Replaced", [] {
            return SoftwareProviderRegistry::getProvider("TindrowCR");
        });
        // This page can only come from the second registration, since VEMLOST uses the plain
        // register page. A later provider replaces an earlier one under the same key.
        QCOMPARE(CustomSoftwareInfoFetcher::getInfo("Replaced").registerPage, QString("register_tindrowcr"));
    }

    void iconButtons()
    {
        CustomIconBtnInfo buttons;
        QCOMPARE(int(buttons.btnStates), 31);
        // The argument is a mask, so one call can change several buttons: 31 without 12 leaves 19,
        // which turns off Notifications and Orlenda and leaves the other three on.
        buttons.setBtnState(12, false);
        QCOMPARE(int(buttons.btnStates), 19);
        QVERIFY(buttons.getBtnState(TutorialsIconBtn));
        QVERIFY(buttons.getBtnState(DownloadItemsIconBtn));
        QVERIFY(!buttons.getBtnState(NotificationsIconBtn));
        QVERIFY(!buttons.getBtnState(OrlendaIconBtn));
        QVERIFY(buttons.getBtnState(AccountIconBtn));
        buttons.setBtnState(4, true);
        QCOMPARE(int(buttons.btnStates), 23);
        // Bits outside the five buttons are ignored, so 23 stays 23 and does not become 791.
        buttons.setBtnState(0x300, true);
        QCOMPARE(int(buttons.btnStates), 23);
    }
};

// Both sites end in a slash because the page name is appended to them directly.
const QString TestPortalInfo::site = "https://accounts.example.test/";
const QString TestPortalInfo::kelvornSite = "https://kelvorn-accounts.example.test/";

ORVANE_TEST_MAIN(TestPortalInfo)
#include "tst_portalinfo.moc"
