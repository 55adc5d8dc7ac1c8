#include "supportlinks.h"

#include <QHash>
#include <QPair>

namespace {
struct Row
{
    const char *element;
    const char *edition; // empty: every edition without a row of its own
    const char *address;
};

// Placeholders: maker's links on orvane.invalid, an edition's on <edition>.invalid.
const Row rows[] = {
    {"forum", "KALVETTI", "https://x.kalvetti.invalid/profile"},
    {"forum", "PLENVAR", "https://www.plenvar.invalid/"},
    {"forum", "YENTRODeck", "www.yentrodeck.invalid"},
    {"forum", "skarnol", "https://youtube.skarnol.invalid/channel"},
    {"forum", "NIMBREL_TM_GRID", "https://whatsapp.nimbrel.invalid/chat"},
    {"forum", "", "https://forum.orvane.invalid/"},
    {"reddit", "PlaskirWistel", "https://reddit.plaskirwistel.invalid/community"},
    {"reddit", "skarnol", "www.skarnol.invalid"},
    {"reddit", "Vasklin", "https://www.vasklin.invalid/"},
    {"reddit", "NIMBREL_TM_GRID", "https://www.nimbrel.invalid/"},
    {"reddit", "", "https://reddit.orvane.invalid/community"},
    {"discord", "PlaskirWistel", "https://discord.plaskirwistel.invalid/invite"},
    {"discord", "PLENVAR", "https://discord.plenvar.invalid/invite"},
    {"discord", "YENTRODeck", "https://discord.yentrodeck.invalid/invite"},
    {"discord", "Tiburno-Ruvessa001", "messenger.tiburno.invalid/chat"},
    {"discord", "skarnol", "https://x.skarnol.invalid/profile"},
    {"discord", "", "https://discord.orvane.invalid/server"},
    {"facebook", "PLENVAR", "https://facebook.plenvar.invalid/page"},
    {"facebook", "Tiburno-Ruvessa001", "https://facebook.tiburno.invalid/page"},
    {"facebook", "Vasklin", "https://facebook.vasklin.invalid/page"},
    {"facebook", "NIMBREL_TM_GRID", "https://facebook.nimbrel.invalid/page"},
    {"facebook", "skarnol", "https://facebook.skarnol.invalid/profile"},
    {"facebook", "Oskarven", "https://facebook.oskarven.invalid/profile"},
    {"facebook", "YENTRODeck", "x.yentrodeck.invalid/profile"},
    {"facebook", "", "https://facebook.orvane.invalid/group"},
    {"instagram", "PLENVAR", "https://instagram.plenvar.invalid/profile"},
    {"instagram", "YENTRODeck", "https://instagram.yentrodeck.invalid/profile"},
    {"instagram", "skarnol", "https://instagram.skarnol.invalid/profile"},
    {"instagram", "Vasklin", "https://instagram.vasklin.invalid/profile"},
    {"tiktok", "skarnol", "https://tiktok.skarnol.invalid/profile"},
    {"titlePicture", "Selvarn", "https://www.selvarn.invalid/driver-download"},
    {"emailCard", "PlaskirWistel", "support@plaskirwistel.invalid"},
    {"emailCard", "PLENVAR", "support@plenvar.invalid"},
    {"emailCard", "Oskarven", "support@oskarven.invalid"},
    {"emailCard", "SorquelHub", "contact@sorquelhub.invalid"},
    {"emailCard", "Vasklin", "contact@vasklin.invalid"},
    {"emailCard", "YENTRODeck", "https://x.yentrodeck.invalid/profile"},
    {"emailCard", "NIMBREL_TM_GRID", "mailto:support@nimbrel.invalid"},
    {"emailCard", "", "support@orvane.invalid"},
    {"mailbox", "Oskarven", "support@oskarven.invalid"},
    {"mailbox", "SorquelHub", "support@sorquelhub.invalid"},
    {"mailbox", "PlaskirWistel", "support@plaskirwistel.invalid"},
    {"mailbox", "Vasklin", "support@vasklin.invalid"},
    {"mailbox", "NIMBREL_TM_GRID", "support@nimbrel.invalid"},
    {"mailbox", "", "service@orvane.invalid"},
    {"website", "HEMBRAST", "www.hembrast.invalid"},
    {"pageThree", "PlaskirWistel", "https://www.plaskirwistel.invalid/"},
    {"pageThree", "Verrow", "https://www.orvane.invalid/linux"},
    {"messenger", "Oskarven", "https://messenger.oskarven.invalid/chat"},
    {"whatsappNumber", "Oskarven", "+00 000 000 0000"},
};

const QHash<QPair<QString, QString>, QString> &table()
{
    static const QHash<QPair<QString, QString>, QString> built = [] {
        QHash<QPair<QString, QString>, QString> rowsByKey;
        for (const Row &row : rows)
            rowsByKey.insert({QLatin1String(row.element), QLatin1String(row.edition)}, QLatin1String(row.address));
        return rowsByKey;
    }();
    return built;
}
}

QString SupportLinks::address(const QString &element, const QString &edition)
{
    const auto own = table().constFind({element, edition});
    if (own != table().constEnd())
        return *own;
    return table().value({element, QString()});
}

QString SupportLinks::standardEmail()
{
    return address(QStringLiteral("emailCard"), QString());
}

QString SupportLinks::alternateEmail()
{
    return QStringLiteral("support-plaskir@orvane.invalid");
}
