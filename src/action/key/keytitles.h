#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

#include <functional>

class KeyData;
class KeyPlacement;
class OVActionCanvasLabel;
struct KeyTitleStyle;

// The titles of the key's states and items: text and style as stored, the device-wide fallback, every change to them.
class KeyTitles
{
public:
    KeyTitles(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement);

    // The state object by state index (-1: the current one) and item selector; false when there is no such state.
    bool stateObject(int state, int item, QJsonObject &object) const;
    // The addressed state's title attributes; what it leaves out comes from the device-wide style.
    QString title(int state, int item) const;
    QString name(int state) const;
    bool showTitle(int state, int item) const;
    QColor colour(int state, int item) const;
    QString alignment(int state, int item) const;
    QString fontFamily(int state, int item) const;
    bool bold(int state, int item) const;
    bool italic(int state, int item) const;
    int fontSize(int state, int item) const;
    bool underline(int state, int item) const;
    // Whether the plugin lets the user give titles.
    bool userTitleEnabled() const;
    // The current state's style, as the title is drawn.
    KeyTitleStyle style(int item) const;
    // The title the current state holds, empty when that shows nothing; and whether the user gave it
    // rather than the plugin's manifest.
    QString stateTitle(int item) const;
    bool isUserGiven(const QString &title, int item) const;

    // Changes of the own states (the addressed item's for a title); each tells the plugin, stores and
    // refreshes the picture.
    void setTitle(const QString &title);
    void setShowTitle(bool show);
    void setColour(const QColor &colour);
    // An alignment flag of the title field, or "top", "middle", "bottom" (anything else is refused).
    void setAlignment(int alignment);
    void setAlignment(const QString &alignment);
    void setFontFamily(const QString &family);
    void setBold(bool bold);
    void setItalic(bool italic);
    // Sizes 6 to 42, on the current state only.
    void setFontSize(int size);
    void setUnderline(bool underline);
    void setStyle(bool showTitle, int alignment, const QString &fontFamily, int fontSize, bool bold, bool italic,
                  bool underline, const QColor &colour);
    // Every title attribute taken off the own states, so the device-wide style shows.
    void deleteStyle();
    // The stored "FontStyle" of bold and italic: "Bold Italic", "Bold", "Italic" or empty.
    static QString fontStyleText(bool bold, bool italic);
    // Applies one change to every own state, then finishes the change.
    void changeOwnStates(const std::function<void(QJsonObject &)> &change);
    // The plugin's titleParametersDidChange, the stored profile and the picture after a change.
    void finishChange();

private:
    // Whether the state's "FontStyle" (or the device-wide one) names "Bold" or "Italic".
    bool fontStyleHas(int state, int item, const QString &word) const;

    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    const KeyPlacement &m_placement;
};
