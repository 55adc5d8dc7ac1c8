#pragma once

#include "actiondata.h"

#include <QString>

class KeyData;
class KeyPlacement;
class KeyPluginPictures;
class OVActionCanvasLabel;

// Puts an action on the key and takes it off, and redraws the key when the text shown on it changes.
class KeyInstall
{
public:
    KeyInstall(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyPluginPictures &pictures);

    // A new action: the key's software settings stay, the record takes the key's place (or its stored
    // coordinates), and a shown key redraws and tells the plugin it appears.
    void install(const ActionData &action);
    // An action copied whole (coordinates kept), redrawn and announced.
    void installAsGiven(const ActionData &action);
    // The key emptied: an empty record with one default state, nothing held or pressed; a button
    // only loses its items' pictures.
    void reset();
    // Keyboard keys read the hold pictures of every state of a new action (not on a press).
    void loadHoldPictures();

    // The plugin's text on the key, and a viewer-count key's live count ("0" for an empty one)
    // shown and sent; every other key ignores the count.
    void showDisplayString(const QString &text);
    void showViewerCount(const QString &count);

private:
    // The first picture of the record's action and, unless its plugin is gone, its appearance event.
    void showInstalled(const QString &model);

    OVActionCanvasLabel &key;
    KeyData &data;
    KeyPlacement &placement;
    KeyPluginPictures &pictures;
};
