#pragma once

#include <optional>
#include <utility>

// The last two values made, by what they were made from: a key that shows two pictures in turn (a
// plugin's on and off pictures) finds the other one again instead of making it anew.
template<typename Key, typename Value>
class RecentPair
{
public:
    // The value made from key, or null; a hit on the older value makes it the newer one.
    const Value *find(const Key &key)
    {
        if (newer && newer->first == key)
            return &newer->second;
        if (older && older->first == key) {
            std::swap(newer, older);
            return &newer->second;
        }
        return nullptr;
    }

    // Keeps value as the newer one; the newer one before it becomes the older.
    const Value &keep(const Key &key, Value value)
    {
        older = std::move(newer);
        newer.emplace(key, std::move(value));
        return newer->second;
    }

    void clear()
    {
        newer.reset();
        older.reset();
    }

private:
    std::optional<std::pair<Key, Value>> newer;
    std::optional<std::pair<Key, Value>> older;
};
