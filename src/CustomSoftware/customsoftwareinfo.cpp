/*
 * Keeps an edition's icon-button mask and finds its account-site address, which the default record
 * takes from the settings with a built-in fallback.
 */
#include "customsoftwareinfo.h"

#include "configfile.h"

#include <QHash>

void CustomIconBtnInfo::setBtnState(int mask, bool on)
{
    // Other bits keep their value: from 31, switching off mask 4 leaves 27. The operators widen to
    // int, hence the cast back to quint8.
    if (on)
        btnStates = quint8(btnStates | mask);
    else
        btnStates = quint8(btnStates & ~mask);
}

bool CustomIconBtnInfo::getBtnState(CustomIconBtn button) const
{
    return (btnStates & button) != 0;
}

CustomSoftwareInfo CustomSoftwareInfo::defaultInfo()
{
    CustomSoftwareInfo info;
    info.orlendaUrl = accountSiteUrl();
    return info;
}

QString accountSiteUrl(const QString &site)
{
    // The real hosts are set per installation; these placeholders never resolve.
    static const QHash<QString, QString> defaults = {
        {QString(), QStringLiteral("https://account.orvane.invalid/")},
        {QStringLiteral("KELVORN"), QStringLiteral("https://account.kelvorn.invalid/")},
        {QStringLiteral("Hulveth"), QStringLiteral("https://account.hulveth.invalid/")},
        {QStringLiteral("ARDULEN"), QStringLiteral("https://account.ardulen.invalid/")},
        {QStringLiteral("Voskelm"), QStringLiteral("https://account.voskelm.invalid/")},
        {QStringLiteral("Oskarven"), QStringLiteral("https://account.oskarven.invalid/")},
        {QStringLiteral("PlaskirWistel"), QStringLiteral("https://account.plaskirwistel.invalid/")},
    };
    const QString key = site.isEmpty() ? QStringLiteral("AccountSites/Orvane") : "AccountSites/" + site;
    // The site name is matched case-sensitively. One missing from the table, such as "Kelvorn" for
    // "KELVORN", passes an empty fallback, so only a setting can give it an address.
    return ConfigFile::value(key, defaults.value(site)).toString();
}
