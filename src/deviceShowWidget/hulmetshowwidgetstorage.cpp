/*
 * Turns the active cards into one profile entry and fills the card slots from it again. Cards are
 * numbered by their place among the active ones, not by slot, and saveCardList and loadCardList
 * must agree on that number because it is part of each label's coordinates. Loading resets all
 * slots, fills them from 0 upward, lays the surface out once and saves only if it had to correct
 * something. m_loading keeps saves out while the slots are half filled.
 */
#include "hulmetshowwidget.h"

#include "actiondata.h"
#include "deviceshowwidgetlog.h"
#include "hulmetcardwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "utilities.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

// The scene in the main profile: the "cardList" entry of its "Actions", one object per active card
// with the actions of the card's labels; a label's action alone is stored through its coordinates
// "cardListSubitems,<card>,<label>".

namespace {
const QString entryKey = QStringLiteral("cardList");
const QString cardUUID = QStringLiteral("hulmetCard");

// For the second card's first label this gives "cardListSubitems,1,0".
QString labelCoordinates(int card, int label)
{
    return QStringLiteral("cardListSubitems,%1,%2").arg(card).arg(label);
}

// A stored number limited to its range; clamped tells whether it had to be.
int bounded(const QJsonObject &settings, const char *key, int fallback, int low, int high, bool &clamped)
{
    // A missing or non-numeric value becomes the fallback and does not count as clamped. A stored
    // opacity of 130 becomes 100 and sets clamped; a flag already set by an earlier call is kept.
    const int value = settings.value(QLatin1String(key)).toInt(fallback);
    const int kept = qBound(low, value, high);
    clamped = clamped || kept != value;
    return kept;
}
}

void HulmetShowWidget::saveCardList()
{
    if (m_loading || m_mainProfileName.isEmpty() || m_mainProfilePath.isEmpty())
        return;
    // Has to run before the entry is filled, which stores m_scheme.
    recomputeScheme();
    ActionData entry;
    entry.coordinates = entryKey;
    entry.UUID = entryKey;
    entry.Settings = QJsonObject{{QStringLiteral("displayScheme"), int(m_scheme)},
                                 {QStringLiteral("touchbarCount"), m_touchBarCount}};
    QJsonArray cards;
    for (HulmetCardWidget *card : std::as_const(m_cards)) {
        if (!card->isActive())
            continue;
        // With slots 0 and 2 active the ordinals are 0 and 1, so a removed card leaves no gap in
        // the stored list.
        const int ordinal = int(cards.size());
        ActionData record;
        record.UUID = cardUUID;
        record.Settings = QJsonObject{{QStringLiteral("cardId"), card->cardId()},
                                      {QStringLiteral("cardType"), int(card->type())},
                                      {QStringLiteral("opacity"), card->opacity()},
                                      {QStringLiteral("borderStyle"), int(card->borderStyle())},
                                      {QStringLiteral("borderWidth"), int(card->borderWidth())}};
        QJsonArray labels;
        const QList<OVActionCanvasLabel *> typeLabels = card->typeLabels();
        for (int j = 0; j < typeLabels.size(); ++j) {
            OVActionCanvasLabel *label = typeLabels.at(j);
            // Written anew at each save, since removing a card moves the later ones down by one;
            // otherwise a label's own save would go to the wrong card.
            label->setProfileStorageCoordinates(labelCoordinates(ordinal, j));
            labels.append(Utilities::getActionDataObject(label->getActionData()));
        }
        QJsonObject object = Utilities::getActionDataObject(record);
        object.insert(QStringLiteral("Actions"), labels);
        cards.append(object);
    }
    entry.Actions = cards;
    OVProfileManager::instance()->onInsertAction(m_mainProfileName, m_mainProfilePath, entry);
}

void HulmetShowWidget::loadCardList()
{
    const ProfileData profile = OVProfileManager::instance()->getProfileData(m_mainProfileName, m_mainProfilePath);
    // Without a usable manifest the scene on screen stays as it is.
    if (profile.manifest.isEmpty() || !profile.manifest.isObject())
        return;
    m_loading = true;
    for (HulmetCardWidget *card : std::as_const(m_cards))
        card->resetCard(true);
    m_cardCount = 0;
    const QJsonObject actions = profile.manifest.object().value(QLatin1String("Actions")).toObject();
    // One of the two entries is enough for both strips. The stored touchbarCount is not consulted.
    m_touchBarCount = actions.contains(QLatin1String("touchbar")) || actions.contains(QLatin1String("touchbar2")) ? 2 : 0;

    // Whether the stored list differs from what is now shown: it is written once to match.
    bool repaired = false;
    ActionData stored;
    bool found = false;
    for (const ActionData &action : profile.getActionDataList()) {
        if (action.coordinates == entryKey) {
            stored = action;
            found = true;
            break;
        }
    }
    if (found) {
        // A number outside the enum leaves m_scheme unchanged; the next save derives it from the
        // containers anyway.
        const int scheme = stored.Settings.value(QLatin1String("displayScheme")).toInt(1);
        if (scheme >= TouchBarOnly && scheme <= FourCards)
            m_scheme = DisplayScheme(scheme);
        // Three stored cards beside strips give two read, five without strips give four; the
        // shortened list is then written back.
        const int limit = m_touchBarCount == 2 ? 2 : cardSlots;
        const qsizetype read = qMin<qsizetype>(stored.Actions.size(), limit);
        repaired = read < stored.Actions.size();
        for (qsizetype index = 0; index < read; ++index) {
            const QJsonObject object = stored.Actions.at(index).toObject();
            const QJsonObject settings = object.value(QLatin1String("Settings")).toObject();
            const int type = settings.value(QLatin1String("cardType")).toInt(0);
            if (type < 0 || type > 3) {
                repaired = true;
                continue;
            }
            // Slots are filled by the number of cards accepted, not by index: stored types 0, 7
            // and 2 without strips end up in slots 0 and 1.
            HulmetCardWidget *card = m_cards.at(m_cardCount);
            card->setCardType(InformationCardType(type));
            const QString id = settings.value(QLatin1String("cardId")).toString();
            // A new id is made for a card without one, and saving it keeps the id the same at the
            // next load.
            repaired = repaired || id.isEmpty();
            card->setCardId(id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : id);
            card->setOpacity(bounded(settings, "opacity", 100, 0, 100, repaired));
            card->applyCardStyle();
            card->setBorderStyle(CardBorderStyle(bounded(settings, "borderStyle", 3, 0, 3, repaired)));
            card->setBorderWidth(CardBorderWidth(bounded(settings, "borderWidth", 2, 0, 2, repaired)));
            card->applyCardStyle();
            const QJsonArray labelActions = object.value(QLatin1String("Actions")).toArray();
            const QList<OVActionCanvasLabel *> labels = card->typeLabels();
            // Goes by the labels of the card's type: surplus stored actions are ignored, and
            // labels without one are reset so that nothing from an earlier scene remains.
            for (int j = 0; j < labels.size(); ++j) {
                OVActionCanvasLabel *label = labels.at(j);
                giveProfileNames(label);
                label->setProfileStorageCoordinates(labelCoordinates(m_cardCount, j));
                if (j < labelActions.size())
                    label->setActionData(Utilities::QJsonObjectToActionData(labelActions.at(j).toObject()), false);
                else
                    label->resetActionData(false);
            }
            ++m_cardCount;
        }
    }
    // Must be cleared before the save below, which would otherwise return without writing.
    m_loading = false;
    rebuildDisplay();
    if (repaired) {
        qCInfo(lcDeviceShowWidget).noquote() << "loadCardList: the stored card list is written again to match the scene";
        saveCardList();
    }
}
