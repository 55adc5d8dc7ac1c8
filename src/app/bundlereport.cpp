#include "bundlereport.h"

#include <QStringList>

#include <algorithm>

void BundleReport::add(BundleContents::Kind kind, const QString &name, const QString &failure)
{
    m_outcomes.append({kind, name, failure});
}

qsizetype BundleReport::installedCount() const
{
    return std::count_if(m_outcomes.cbegin(), m_outcomes.cend(),
                         [](const Outcome &outcome) { return outcome.failure.isEmpty(); });
}

QString BundleReport::title() const
{
    const qsizetype installed = installedCount();
    if (installed == m_outcomes.size())
        return tr("Bundle installed");
    return installed > 0 ? tr("Bundle installed in part") : tr("Bundle not installed");
}

QString BundleReport::text(const QString &bundle) const
{
    const qsizetype installed = installedCount();
    if (installed == m_outcomes.size())
        return tr("%1 is installed: %2.").arg(bundle, installedList());
    if (installed == 0)
        return tr("%1 was not installed: %2.").arg(bundle, failedList());
    return tr("%1 was installed in part.").arg(bundle) + QLatin1Char(' ') + inPart();
}

QString BundleReport::inPart() const
{
    return tr("Installed: %1. Not installed: %2.").arg(installedList(), failedList());
}

QString BundleReport::failures() const
{
    return installedCount() == m_outcomes.size() ? QString() : failedList();
}

QString BundleReport::log() const
{
    QStringList parts;
    for (const Outcome &outcome : m_outcomes)
        parts.append(named(outcome) + QStringLiteral(": ")
                     + (outcome.failure.isEmpty() ? QStringLiteral("installed") : outcome.failure));
    return parts.join(QStringLiteral("; "));
}

QString BundleReport::holds(const BundleContents &contents)
{
    return tr("Scenes: %1, plugins: %2, icon packs: %3.")
        .arg(contents.count(BundleContents::Kind::Scene))
        .arg(contents.count(BundleContents::Kind::Plugin))
        .arg(contents.count(BundleContents::Kind::IconPack));
}

QString BundleReport::named(const Outcome &outcome)
{
    switch (outcome.kind) {
    case BundleContents::Kind::Scene:
        return tr("scene “%1”").arg(outcome.name);
    case BundleContents::Kind::Plugin:
        return tr("plugin “%1”").arg(outcome.name);
    case BundleContents::Kind::IconPack:
        break;
    }
    return tr("icon pack “%1”").arg(outcome.name);
}

QString BundleReport::installedList() const
{
    QStringList named;
    QList<qsizetype> counts(3, 0);
    for (const Outcome &outcome : m_outcomes) {
        if (!outcome.failure.isEmpty())
            continue;
        named.append(BundleReport::named(outcome));
        ++counts[qsizetype(outcome.kind)];
    }
    if (named.size() <= listedParts)
        return named.join(QStringLiteral(", "));
    QStringList counted;
    if (const qsizetype scenes = counts.at(qsizetype(BundleContents::Kind::Scene)))
        counted.append(tr("scenes: %1").arg(scenes));
    if (const qsizetype plugins = counts.at(qsizetype(BundleContents::Kind::Plugin)))
        counted.append(tr("plugins: %1").arg(plugins));
    if (const qsizetype packs = counts.at(qsizetype(BundleContents::Kind::IconPack)))
        counted.append(tr("icon packs: %1").arg(packs));
    return counted.join(QStringLiteral(", "));
}

QString BundleReport::failedList() const
{
    QStringList failed;
    qsizetype more = 0;
    for (const Outcome &outcome : m_outcomes) {
        if (outcome.failure.isEmpty())
            continue;
        if (failed.size() < listedParts)
            failed.append(named(outcome) + QStringLiteral(" (") + outcome.failure + QStringLiteral(")"));
        else
            ++more;
    }
    QString list = failed.join(QStringLiteral("; "));
    if (more > 0)
        list += QStringLiteral("; ") + tr("and %1 more").arg(more);
    return list;
}
