/*
 * Keeps a reference count for each identifier print over a list of slots, so a look-up is a single
 * hash probe. A slot whose manifest brings prints is counted at once, another is queued, and the
 * next contains reads the queue before it answers. Between calls a slot is therefore either
 * counted in m_union or listed in m_unread, and replacing or removing it undoes whichever of the
 * two holds. Slots are known by their position in m_slots, so a removal renumbers the queued ones.
 */
#include "usedactionids.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonObject>
#include <QtConcurrent>

#include <algorithm>
#include <iterator>
#include <string>

namespace {
// The types whose items carry identifiers of their own.
constexpr std::string_view itemTypes[] = {
    "com.verrow.orvane.system.KnobOperatingGroup",    "com.verrow.orvane.multiactions.toggle",
    "com.verrow.orvane.multiactions.ActionTrigger",   "com.verrow.orvane.multiactions.ActionWheel",
    "com.verrow.orvane.multiactions.routine",         "com.verrow.orvane.multiactions.random",
};
}

bool UsedActionIds::holdsItems(std::string_view type)
{
    return std::find(std::begin(itemTypes), std::end(itemTypes), type) != std::end(itemTypes);
}

UsedActionIds::Print UsedActionIds::print(QStringView id)
{
    const QByteArray utf8 = id.toUtf8();
    return print(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// "ab-c" and "a-bc" both keep "abc" and so share a print. The seed is fixed at 0, so the same text
// gives the same print on every call.
UsedActionIds::Print UsedActionIds::print(std::string_view utf8)
{
    // The plugin context the identifier gives: its bytes without the dashes.
    char shortBuffer[64];
    std::string longBuffer;
    char *kept = shortBuffer;
    // Leaving out dashes can only shorten the text, so a buffer of its full size is enough.
    if (utf8.size() > sizeof shortBuffer) {
        longBuffer.resize(utf8.size());
        kept = longBuffer.data();
    }
    size_t length = 0;
    for (const char byte : utf8) {
        if (byte != '-')
            kept[length++] = byte;
    }
    return Print(qHashBits(kept, length, 0));
}

// The slot must lie between 0 and the number of slots; a larger one is neither appended nor valid
// to replace.
void UsedActionIds::set(qsizetype slot, const ProfileManifest &manifest)
{
    if (slot == m_slots.size()) {
        m_slots.append(Slot{manifest, std::nullopt});
    } else {
        // The old prints come off the union before the slot is overwritten, or their counts would
        // stay up for good and contains would go on answering true for them.
        Slot &old = m_slots[slot];
        if (old.prints)
            count(*old.prints, -1);
        else
            m_unread.removeOne(slot);
        old = Slot{manifest, std::nullopt};
    }
    Slot &current = m_slots[slot];
    if (const std::optional<QList<Print>> &scanned = manifest.actionIdPrints()) {
        current.prints = *scanned;
        count(*scanned, 1);
    } else {
        m_unread.append(slot);
    }
}

void UsedActionIds::remove(qsizetype slot)
{
    if (m_slots.at(slot).prints)
        count(*m_slots.at(slot).prints, -1);
    else
        m_unread.removeOne(slot);
    m_slots.removeAt(slot);
    // Later slots move down by one: after slot 2 is removed, a queued 5 has to become 4 or the
    // wrong slot would be read.
    for (qsizetype &unread : m_unread) {
        if (unread > slot)
            --unread;
    }
}

bool UsedActionIds::contains(const QString &id)
{
    readUnread();
    return m_union.contains(print(id));
}

void UsedActionIds::readUnread()
{
    if (m_unread.isEmpty())
        return;
    // The pointers are taken on the calling thread, where operator[] makes any detaching copy of
    // the list before the workers start. They hold because m_slots is not resized until the
    // reading is done, and each worker writes to its own slot only.
    QList<Slot *> unread;
    unread.reserve(m_unread.size());
    for (qsizetype slot : std::as_const(m_unread))
        unread.append(&m_slots[slot]);
    m_unread.clear();
    const auto read = [](Slot *slot) { slot->prints = printsOf(slot->manifest); };
    // One slot (a page just written) is read here: handing it to the pool costs more than reading it.
    // Several (after a load, each one parsing its manifest) are read side by side on the thread pool;
    // the calling thread takes part.
    if (unread.size() == 1)
        read(unread.constFirst());
    else
        QtConcurrent::blockingMap(unread, read);
    // Counting waits until all slots are read, because m_union is shared and has no lock.
    for (const Slot *slot : std::as_const(unread))
        count(*slot->prints, 1);
}

// A print held by two slots has count 2; removing one slot leaves 1 and the identifier still
// counts as used, removing the other erases the entry. A print listed twice in one slot is added
// twice and taken off twice.
void UsedActionIds::count(const QList<Print> &prints, int step)
{
    for (Print print : prints) {
        if (step > 0) {
            ++m_union[print];
            continue;
        }
        const auto it = m_union.find(print);
        if (it != m_union.end() && --it.value() <= 0)
            m_union.erase(it);
    }
}

QList<UsedActionIds::Print> UsedActionIds::printsOf(const ProfileManifest &manifest)
{
    if (const std::optional<QList<Print>> &scanned = manifest.actionIdPrints())
        return *scanned;
    // The records getActionDataList lists, with only the three fields read.
    const QJsonObject actions = manifest.object().value(QLatin1String("Actions")).toObject();
    QList<Print> prints;
    for (const QJsonValue &entry : actions) {
        const QJsonObject record = entry.toObject();
        const QByteArray type = record.value(QLatin1String("UUID")).toString().toUtf8();
        // The items' identifiers are taken besides the record's own, which is read below for every
        // type.
        if (holdsItems(std::string_view(type.constData(), size_t(type.size())))) {
            for (const QJsonValue &item : record.value(QLatin1String("Actions")).toArray()) {
                const QString id = item.toObject().value(QLatin1String("ActionID")).toString();
                if (!id.isEmpty())
                    prints.append(print(id));
            }
        }
        const QString id = record.value(QLatin1String("ActionID")).toString();
        if (!id.isEmpty())
            prints.append(print(id));
    }
    return prints;
}
