#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The built-in sample content of the navigation window: a tutorial topic tree and a list of discovery cards.
class PlaskirNavigationPageInfo
{
public:
    // (picture path, caption)
    using TutorialEntry = QPair<QString, QString>;
    // (topic title, entries)
    using TutorialTopic = QPair<QString, QList<TutorialEntry>>;
    // (category title, topics)
    using TutorialCategory = QPair<QString, QList<TutorialTopic>>;
    // (picture path, link text)
    using DiscoveryCard = QPair<QString, QString>;

    static QList<TutorialCategory> getMenuData();
    static QList<DiscoveryCard> getDiscoveryData();
};
