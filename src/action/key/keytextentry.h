#pragma once

#include <QString>

class KeyData;
class OVActionCanvasLabel;

// Text entry of the text and password actions: the text they enter, typed or pasted, then Return when asked.
class KeyTextEntry
{
public:
    KeyTextEntry(OVActionCanvasLabel &key, KeyData &data);

    // The entry a press of the action starts: typed, or pasted through the clipboard.
    void press();
    // Types the text, then Return when asked, under the text-input lock.
    void type(const QString &text, bool sendEnter);
    // The text the action enters; a password's comes from the secret store.
    QString text() const;

private:
    OVActionCanvasLabel &key;
    KeyData &data;
};
