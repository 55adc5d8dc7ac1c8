/*
 * Decides whether this start should set up the plugins shipped with an edition, and does so from
 * the default data folder. isDue and install are separate steps: install does not ask isDue, and
 * neither of them writes the copy flags that isDue reads.
 */
#include "defaultplugininstall.h"

#include "applog.h"
#include "configfile.h"
#include "ovstorecachehandler.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QSet>

namespace {
const QSet<QString> &shippingEditions()
{
    // Names match whole and by case, so a variant with a suffix such as _ru needs an entry of its
    // own.
    static const QSet<QString> editions{
        "BRAZZEL", "Bellomar", "Dwimmel", "KELVORN", "Gilvane", "jorvesta", "Drevask", "KRELVISH", "DUBRENK",
        "Verrow", "KELVORN_ru", "Voskelm", "PlaskirWistel", "Ostreval", "QeltraMoskivTC", "VerrowQuelbry",
        "Zorbel-ONE", "orvaneMoskiv", "PRENWICK", "VEMLOST", "TindrowCR", "KALVETTI", "RUSMENDA", "OrvaneLunkett-1",
        "PALLIMER", "OrvanePom-drel", "Tiburno-Dresmont", "YENTRODeck", "SorquelHub", "HEMBRAST", "ARDULEN", "skarnol",
        "Oskarven", "Hulveth", "PLENVAR", "Selvarn", "Fennoral", "Vasklin", "Quilbar_Nebrisk", "Nuvarek",
        "NIMBREL_TM_GRID", "Lotvenna_Quandrel", "KELVORN_zh_CN", "Cavrindo", "VENDROSK_DECK", "FIRE_GREVANTH",
        "Tiburno-Ruvessa001", "ORVANE_Morskal", "ORVANE_Gastrel", "Tiburno-Nestarin",
    };
    return editions;
}
}

bool DefaultPluginInstall::isDue(const QString &edition, bool versionChanged)
{
    // After a version change the list alone decides, even if the flag below is already set.
    // Without one, the flag decides for any edition.
    if (!Utilities::isCopyDefaultProfile() || versionChanged)
        return shippingEditions().contains(edition);
    return !ConfigFile::value(QStringLiteral("DefaultLuntraProfileCopyState/copyState"), false).toBool();
}

void DefaultPluginInstall::install(const QString &defaultData)
{
    const QString plugins = QDir::toNativeSeparators(defaultData + "/defaultPlugins");
    if (!QDir(plugins).exists())
        return;
    if (Utilities::copyDirectoryFiles(plugins, Utilities::getOrvanePluginsPath(), true))
        qCInfo(lcApp) << "Default plugin data set up!";
    else
        qCWarning(lcApp) << "Cannot set up the default plugin data!";
    // Runs whether or not the copy succeeded; only a missing plugin folder skips it.
    OVStoreCacheHandler::mergeStoreCacheData(QDir::toNativeSeparators(defaultData + "/defaultPluginsCache.json"));
}
