/*
 * Builds account-site addresses and looks up display settings for an edition. Most methods start
 * from getInfo, which falls back to a default record, so an unknown key still yields a usable
 * result. Page names are appended straight to orlendaUrl, which therefore has to end with a slash.
 */
#include "customsoftwareinfofetcher.h"

#include "ovcoreconfiguration.h"
#include "softwareproviderregistry.h"
#include "utilities.h"

#include <QHash>

namespace {
// Interface language code to the account site's language.
const QHash<QString, QString> &languageMap()
{
    static const QHash<QString, QString> map = {{QStringLiteral("en"), QStringLiteral("en")},
                                                {QStringLiteral("zh_CN"), QStringLiteral("zh")},
                                                {QStringLiteral("ko"), QStringLiteral("ko")}};
    return map;
}

QString accountSiteLanguage(const QString &edition)
{
    // A language missing from the map falls back to English: "zh_CN" gives "zh", while "de" gives
    // "en".
    return languageMap().value(Utilities::getLanguageString(edition), QStringLiteral("en"));
}
}

CustomSoftwareInfo CustomSoftwareInfoFetcher::getInfo(const QString &key)
{
    const QSharedPointer<ICustomSoftwareProvider> provider = SoftwareProviderRegistry::getProvider(key);
    return provider ? provider->getInfo() : CustomSoftwareInfo::defaultInfo();
}

QString CustomSoftwareInfoFetcher::buildOrlendaHomeUrl(const QString &key)
{
    const QString token = Utilities::getUserToken();
    const QString language = accountSiteLanguage(OVCoreConfiguration::getSoftwareUUID());
    const CustomSoftwareInfo info = getInfo(key);
    // The user's token is part of this address, so the whole string must be kept out of logs and
    // messages.
    return info.orlendaUrl + "home?software=Orvane&client=" + OVCoreConfiguration::getSoftwareUrl() + "&lang="
           + language + "&token=" + token;
}

QString CustomSoftwareInfoFetcher::buildOrlendaUrl(const QString &page, const QString &key)
{
    const QString language = accountSiteLanguage(key);
    const QString client = OVCoreConfiguration::getSoftwareUrl();
    const CustomSoftwareInfo info = getInfo(key);
    // The comparison is exact; "Register" would lead to the sign-in page.
    const QString pageName = page == QLatin1String("register") ? info.registerPage : info.loginPage;
    return info.orlendaUrl + pageName + "?software=Orvane&client=" + client + "&redirect_uri=true&lang=" + language;
}

QString CustomSoftwareInfoFetcher::buildOrlendaContentUploadUrl(const QString &key)
{
    return getInfo(key).orlendaUrl + "contentUpload";
}

QSize CustomSoftwareInfoFetcher::buildMainWindowSize(const QString &key)
{
    return getInfo(key).mainWindowSize;
}

QString CustomSoftwareInfoFetcher::webPageBackground(const QString &key)
{
    // Edition keys are matched exactly, including case; an unlisted key gets the grey at the end.
    if (key == QLatin1String("VENDROSK_DECK"))
        return QStringLiteral("#2c2d31");
    if (key == QLatin1String("Cavrindo"))
        return QStringLiteral("#000000");
    return QStringLiteral("#2D2D2D");
}
