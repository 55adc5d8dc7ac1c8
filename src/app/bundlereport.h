#pragma once

#include "bundlecontents.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// What became of a bundle's parts, told as the user knows them: each scene, plugin and icon pack by
// its own name, and why one was not installed. A long list is cut short in the notice, never in
// the log.
class BundleReport
{
    Q_DECLARE_TR_FUNCTIONS(BundleReport)
public:
    struct Outcome
    {
        BundleContents::Kind kind;
        QString name;
        QString failure; // empty when the part was installed
    };
    // Parts named one by one up to this many in a notice; beyond, counted or cut short.
    static constexpr qsizetype listedParts = 10;

    void add(BundleContents::Kind kind, const QString &name, const QString &failure);
    const QList<Outcome> &outcomes() const { return m_outcomes; }
    qsizetype installedCount() const;

    // "Bundle installed", "Bundle installed in part" or "Bundle not installed".
    QString title() const;
    // The notice: the bundle's name and what became of its parts.
    QString text(const QString &bundle) const;
    // Which parts went in and which did not, with why (for a bundle installed in part).
    QString inPart() const;
    // Why the bundle is not installed whole (every part that was not, with why); empty when it is.
    QString failures() const;
    // Every part's outcome, for the log.
    QString log() const;
    // The bundle's question: how many scenes, plugins and icon packs it holds.
    static QString holds(const BundleContents &contents);

private:
    static QString named(const Outcome &outcome);
    // The parts named one by one, or (when counted) by kind; the failed ones with why.
    QString installedList() const;
    QString failedList() const;

    QList<Outcome> m_outcomes;
};
