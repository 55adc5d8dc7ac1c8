/*
 * Expands compact constant tables into the nested lists that the tutorial menu and the discovery
 * cards are described by. The tables hold just titles and entry counts; captions are generated,
 * and all entries share one sample picture. Each call builds fresh lists, so a caller may change
 * its result without touching the tables.
 */
#include "plaskirnavigationpageinfo.h"

namespace {
// The ":/" prefix makes this a path in the Qt resource system, not on disk.
const char *const samplePicture = ":/images/test_plaskir.png";

// A topic stores how many entries it has instead of listing them.
struct TopicRow
{
    const char *title;
    int entries;
};

struct CategoryRow
{
    const char *title;
    QList<TopicRow> topics;
};

// Each topic's captions are its title followed by the entry number.
const QList<CategoryRow> &menuRows()
{
    // Built on the first call and kept for the life of the program, which is why a reference can
    // be returned.
    static const QList<CategoryRow> rows{
        {"Basic Function",
         {{"Quick Start for Mac", 3},
          {"Quick Start for Linux", 3},
          {"Add an action", 3},
          {"Pages and folders", 3},
          {"Profiles", 3},
          {"Device settings", 3},
          {"Create secondary me", 2}}},
        {"Scene Setting",
         {{"Scene management", 3},
          {"Switch scenes", 3},
          {"Scene backgrounds", 3},
          {"Share a scene", 3},
          {"Import a scene", 3}}},
        {"Toolbox",
         {{"Multi action", 3},
          {"Hotkey", 3},
          {"Open application", 3},
          {"Website", 3},
          {"Text", 3},
          {"Timer", 3},
          {"Counter", 3}}},
        {"Plugins",
         {{"Weather", 3},
          {"Clock", 3},
          {"System monitor", 3},
          {"Volume control", 3},
          {"Media player", 3},
          {"Streaming", 3},
          {"Install a plugin", 3}}},
    };
    return rows;
}
}

QList<PlaskirNavigationPageInfo::TutorialCategory> PlaskirNavigationPageInfo::getMenuData()
{
    QList<TutorialCategory> menu;
    for (const CategoryRow &category : menuRows()) {
        QList<TutorialTopic> topics;
        for (const TopicRow &topic : category.topics) {
            QList<TutorialEntry> entries;
            // Numbering starts at 1: "Create secondary me" with 2 entries gives "Create secondary
            // me 1" and "Create secondary me 2".
            for (int n = 1; n <= topic.entries; ++n)
                entries.append({QString::fromLatin1(samplePicture), QStringLiteral("%1 %2").arg(topic.title).arg(n)});
            topics.append({QString::fromLatin1(topic.title), entries});
        }
        menu.append({QString::fromLatin1(category.title), topics});
    }
    return menu;
}

QList<PlaskirNavigationPageInfo::DiscoveryCard> PlaskirNavigationPageInfo::getDiscoveryData()
{
    QList<DiscoveryCard> cards;
    // The link text is one digit repeated nine times, "111111111" for the first card and
    // "999999999" for the last. Adding n to '0' yields a digit only up to 9, so more cards would
    // need another way to make the text.
    for (int n = 1; n <= 9; ++n)
        cards.append({QString::fromLatin1(samplePicture), QString(9, QChar('0' + n))});
    return cards;
}
