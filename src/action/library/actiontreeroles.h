#pragma once

#include <Qt>

// The item data roles of column 0 that every part of the action library reads and writes.
namespace ActionTreeRoles {
enum Role : int {
    CategoryRowRole = Qt::UserRole,      // 256 bool
    IconPathRole = Qt::UserRole + 1,     // 257 QString
    DisplayNameRole = Qt::UserRole + 2,  // 258 QString
    ActionJsonRole = Qt::UserRole + 3,   // 259 expanded flag (category) or QJsonObject
    PluginManifestRole = Qt::UserRole + 4,
    PluginDirRole = Qt::UserRole + 5,
    PluginNameRole = Qt::UserRole + 6,
    SupportedModelsRole = Qt::UserRole + 7,
    OwnCategoryRole = Qt::UserRole + 8,  // 264: own category row; on action rows the "new" flag
    FilteredOutRole = Qt::UserRole + 9,
    BadgeDrawnRole = Qt::UserRole + 10,  // 266
    ThemeModelRole = Qt::UserRole + 11,  // 267
    TutorialRole = Qt::UserRole + 12,    // 268
};
}
