/*
 * Finds the edition in an ordered table and turns the row's two choices into calls on the toolbar.
 * Keep makes no call, so that button stays as the toolbar already has it.
 */
#include "toolbareditionbuttons.h"

#include "ovtoolbarwidget.h"

#include <initializer_list>

namespace {
enum Choice { Keep, Hide, Show };

struct EditionRow
{
    std::initializer_list<const char *> editions;
    Choice tutorials;
    Choice store;
};

// In order; the first row that names the edition applies.
const EditionRow rows[] = {
    {{"Tiburno-Omvrek", "Tiburno-Ruvessa001", "Tiburno-Nestarin", "Tiburno-Dresmont", "KELVORN", "KELVORN_zh_CN",
      "KELVORN_ru", "PALLIMER", "Zorbel-ONE", "Cavrindo"},
     Hide, Keep},
    {{"VENDROSK_DECK", "KRELVISH", "ARDULEN", "Oskarven", "RUSMENDA"}, Show, Keep},
    {{"ORVANE_Morskal"}, Hide, Hide},
    {{"KALVETTI"}, Hide, Keep},
    {{"TindrowCR"}, Hide, Hide},
    {{"Lotvenna_Quandrel"}, Keep, Hide},
    {{"PLENVAR"}, Keep, Hide},
    {{"PlaskirWistel"}, Hide, Show},
    {{"PRENWICK", "Hulveth"}, Show, Keep},
    {{"orvaneMoskiv"}, Hide, Hide},
    {{"Nuvarek"}, Keep, Keep},
    {{"Selvarn"}, Keep, Hide},
    {{"Quilbar_Nebrisk", "NIMBREL_TM_GRID"}, Hide, Hide},
};
}

void applyEditionToolbarButtons(OVToolbarWidget *toolbar, const QString &edition)
{
    // These defaults stand when no row matches. "KALVETTI" matches a row with Hide and Keep, so
    // the tutorials button is hidden and the store button is not touched.
    Choice tutorials = Show;
    Choice store = Keep;
    for (const EditionRow &row : rows) {
        bool named = false;
        // The whole name must match, including upper and lower case.
        for (const char *name : row.editions)
            named = named || edition == QLatin1String(name);
        if (named) {
            tutorials = row.tutorials;
            store = row.store;
            break;
        }
    }
    if (tutorials != Keep)
        toolbar->setTutorialsButtonHidden(tutorials == Hide);
    if (store != Keep)
        toolbar->setStoreButtonHidden(store == Hide);
}
