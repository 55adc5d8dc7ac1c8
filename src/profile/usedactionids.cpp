#include "usedactionids.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtConcurrent>

void UsedActionIds::set(qsizetype slot, const ProfileManifest &manifest)
{
    if (slot == m_slots.size())
        m_slots.append(Slot{manifest, std::nullopt});
    else
        m_slots[slot] = Slot{manifest, std::nullopt};
}

void UsedActionIds::remove(qsizetype slot)
{
    m_slots.removeAt(slot);
}

bool UsedActionIds::contains(const QString &id)
{
    // A new identifier is looked up in every slot, so the slots not read yet (after a load, each one
    // parsing its manifest) are read side by side on the thread pool; the calling thread takes part.
    QList<Slot *> unread;
    for (Slot &slot : m_slots) {
        if (!slot.ids)
            unread.append(&slot);
    }
    const auto read = [](Slot *slot) { slot->ids = idsOf(slot->manifest); };
    // One slot (a page just written) is read here: handing it to the pool costs more than reading it.
    if (unread.size() == 1)
        read(unread.constFirst());
    else if (!unread.isEmpty())
        QtConcurrent::blockingMap(unread, read);
    for (const Slot &slot : std::as_const(m_slots)) {
        if (slot.ids->contains(id))
            return true;
    }
    return false;
}

QSet<QString> UsedActionIds::idsOf(const ProfileManifest &manifest)
{
    // The types whose items carry identifiers of their own.
    static const QSet<QString> itemTypes = {
        QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup"),
        QStringLiteral("com.verrow.orvane.multiactions.toggle"),
        QStringLiteral("com.verrow.orvane.multiactions.ActionTrigger"),
        QStringLiteral("com.verrow.orvane.multiactions.ActionWheel"),
        QStringLiteral("com.verrow.orvane.multiactions.routine"),
        QStringLiteral("com.verrow.orvane.multiactions.random"),
    };
    // The records getActionDataList lists, with only the three fields read.
    const QJsonObject actions = manifest.object().value(QLatin1String("Actions")).toObject();
    QSet<QString> ids;
    for (const QJsonValue &entry : actions) {
        const QJsonObject record = entry.toObject();
        if (itemTypes.contains(record.value(QLatin1String("UUID")).toString())) {
            for (const QJsonValue &item : record.value(QLatin1String("Actions")).toArray()) {
                const QString id = item.toObject().value(QLatin1String("ActionID")).toString();
                if (!id.isEmpty())
                    ids.insert(id);
            }
        }
        const QString id = record.value(QLatin1String("ActionID")).toString();
        if (!id.isEmpty())
            ids.insert(id);
    }
    return ids;
}
