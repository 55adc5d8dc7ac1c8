#include "editionsoftwareproviders.h"

namespace {
const EditionPortalRow editionPortalRows[] = {
    {"NIMBREL_TM_GRID", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"KELVORN_zh_CN", "register_KELVORN", "login_KELVORN", "KELVORN", 1200, 800, 12},
    {"KELVORN_ru", "register_KELVORN", "login_KELVORN", "KELVORN", 1200, 800, 12},
    {"KELVORN", "register_KELVORN", "login_KELVORN", "KELVORN", 1200, 800, 12},
    {"Tolmund", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"Wendrik", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"SorquelHub", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"Vasklin", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"Hulveth", "register_hulveth", "login_hulveth", "Hulveth", 1120, 800, 0},
    {"PLENVAR", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"YENTRODeck", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"Falmuir", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"jorvesta", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"FIRE_GREVANTH", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"TindrowCR", "register_tindrowcr", "login_tindrowcr", nullptr, 1120, 800, 14},
    {"VEMLOST", nullptr, nullptr, nullptr, 1466, 980, 0},
    {"Verrow", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"VerrowQuelbry", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"ARDULEN", "register_ARDULEN", "login_ARDULEN", "ARDULEN", 1200, 800, 0},
    {"Tormalis", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"Drevask", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"VENDROSK_DECK", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"Zorbel-ONE", nullptr, nullptr, nullptr, 1200, 800, 12},
    {"KALVETTI", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"Gilvane", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"Ostreval", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"HEMBRAST", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"Fennoral", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"Voskelm", "register_voskelm", "login_voskelm", "Voskelm", 1200, 800, 0},
    {"Bellomar", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"OrvaneLunkett-1", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"ORVANE_Gastrel", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"Quilbar_Nebrisk", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"Oskarven", "register_oskarven", "login_oskarven", "Oskarven", 1200, 800, 0},
    {"PRENWICK", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"skarnol", nullptr, nullptr, nullptr, 1200, 800, 0},
    {"PlaskirWistel", "register_Plaskir", "login_Plaskir", "PlaskirWistel", 1200, 800, 0},
    {"Tiburno-Omvrek", nullptr, nullptr, nullptr, 1120, 800, 0},
    {"Tiburno-Ruvessa001", "register_pravind", "login_pravind", nullptr, 1200, 800, 0},
    {"Tiburno-Harbeck", "register_pravind", "login_pravind", nullptr, 1120, 800, 0},
    {"DUBRENK", nullptr, nullptr, nullptr, 1120, 800, 0},
};
}

EditionSoftwareProvider::EditionSoftwareProvider(const EditionPortalRow &row)
    : m_row(row)
{
}

CustomSoftwareInfo EditionSoftwareProvider::getInfo() const
{
    CustomSoftwareInfo info = CustomSoftwareInfo::defaultInfo();
    if (m_row.registerPage) {
        info.registerPage = QString::fromLatin1(m_row.registerPage);
        info.loginPage = QString::fromLatin1(m_row.loginPage);
    }
    if (m_row.ownSite)
        info.orlendaUrl = accountSiteUrl(QString::fromLatin1(m_row.ownSite));
    info.mainWindowSize = QSize(m_row.minimumWidth, m_row.minimumHeight);
    if (m_row.buttonsOff != 0)
        info.iconBtnInfo.setBtnState(m_row.buttonsOff, false);
    return info;
}

void registerEditionSoftwareProviders(QHash<QString, SoftwareProviderRegistry::Factory> *table)
{
    for (const EditionPortalRow &row : editionPortalRows) {
        table->insert(QString::fromLatin1(row.key), [&row]() -> QSharedPointer<ICustomSoftwareProvider> {
            return QSharedPointer<EditionSoftwareProvider>::create(row);
        });
    }
}
