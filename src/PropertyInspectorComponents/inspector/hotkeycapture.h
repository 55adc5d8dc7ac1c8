#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class HotkeySelectButton;
class InspectorFormHost;
class ListenHotKeyInputButton;
class OVActionCanvasLabel;

// Key capture of the hotkey forms: a clicked capture field takes the keys the desktop-wide hook
// reports into its hotkey entry; a picker's menu choice replaces the entry and the key's title.
class HotkeyCapture : public QObject
{
    Q_OBJECT
public:
    HotkeyCapture(InspectorFormHost *host, QObject *parent);

    // A capture row: its field and picker write entry keyEntry of a key, knobEntry of a knob.
    void addRow(ListenHotKeyInputButton *field, HotkeySelectButton *picker, int keyEntry, int knobEntry);
    // Shows the key's stored hotkey of the row's entry in the field.
    void showEntry(ListenHotKeyInputButton *field, OVActionCanvasLabel *key) const;

    // A key went down or a modifier changed, as the hook reports it.
    void getKeyDownValue(unsigned int code);
    // Leaves capture; the hook stops.
    void stop();

private:
    struct Row
    {
        ListenHotKeyInputButton *field;
        HotkeySelectButton *picker;
        int keyEntry;
        int knobEntry;
    };
    const Row *rowOf(const QObject *widget) const;
    int entryOf(const Row &row, OVActionCanvasLabel *key) const;
    void listenForKeyInput(const Row &row);
    void listenForHotKeyFocusOut(ListenHotKeyInputButton *field);
    void getHotKeyList(const Row &row, const QList<QString> &keyList);

    InspectorFormHost *m_host;
    QList<Row> m_rows;
    QPointer<ListenHotKeyInputButton> m_current;
};
