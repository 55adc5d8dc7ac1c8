#include "keytitles.h"

#include "devicedatasheet.h"
#include "fontstyleglobal.h"
#include "keydata.h"
#include "keyplacement.h"
#include "keytitlestyle.h"
#include "ovactioncanvaslabel.h"
#include "utilities.h"

#include <QJsonArray>

namespace {
QString alignmentName(int alignment)
{
    if (alignment == static_cast<int>(Qt::AlignTop | Qt::AlignHCenter))
        return QStringLiteral("top");
    if (alignment == static_cast<int>(Qt::AlignBottom | Qt::AlignHCenter))
        return QStringLiteral("bottom");
    return QStringLiteral("middle");
}

QColor parsedOrWhite(const QString &text)
{
    const QColor colour(text);
    return colour.isValid() ? colour : QColor(QStringLiteral("#ffffff"));
}

// The title style the user set for the key's device, for what a state leaves out.
FontStyleGlobal deviceStyle(const KeyPlacement &placement)
{
    return FontStyleGlobalWidget::styleOf(placement.model(), placement.deviceSerialNumber());
}

const QStringList titleStyleKeys = {"FontStyle", "TitleAlignment", "FontUnderline", "FontFamily",
                                    "FontSize",  "ShowTitle",      "TitleColor"};
}

KeyTitles::KeyTitles(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement)
    : m_key(key), m_data(data), m_placement(placement)
{
}

QString KeyTitles::fontStyleText(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("Bold Italic");
    if (bold)
        return QStringLiteral("Bold");
    return italic ? QStringLiteral("Italic") : QString();
}

bool KeyTitles::stateObject(int state, int item, QJsonObject &object) const
{
    const int index = state == -1 ? m_data.state(item) : state;
    const QJsonArray states = m_data.states(item);
    if (index < 0 || index >= states.size())
        return false;
    object = states.at(index).toObject();
    return true;
}

QString KeyTitles::title(int state, int item) const
{
    QJsonObject object;
    return stateObject(state, item, object) ? object.value("Title").toString() : QString();
}

QString KeyTitles::name(int state) const
{
    QJsonObject object;
    return stateObject(state, -2, object) ? object.value("Name").toString() : QString();
}

bool KeyTitles::showTitle(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return true;
    if (!object.contains("ShowTitle"))
        return deviceStyle(m_placement).ShowTitle;
    return object.value("ShowTitle").toBool(false);
}

QColor KeyTitles::colour(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return QColor(QStringLiteral("#ffffff"));
    if (!object.contains("TitleColor"))
        return parsedOrWhite(deviceStyle(m_placement).TitleColor);
    return parsedOrWhite(object.value("TitleColor").toString());
}

QString KeyTitles::alignment(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return QStringLiteral("bottom");
    const QString alignment = object.contains("TitleAlignment") ? object.value("TitleAlignment").toString()
                                                                : deviceStyle(m_placement).TitleAlignment;
    return alignment.isEmpty() ? QStringLiteral("bottom") : alignment;
}

QString KeyTitles::fontFamily(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return Utilities::getSoftwareDefaultFontFamily();
    const QString family =
        object.contains("FontFamily") ? object.value("FontFamily").toString() : deviceStyle(m_placement).FontFamily;
    return family.isEmpty() ? Utilities::getSoftwareDefaultFontFamily() : family;
}

bool KeyTitles::bold(int state, int item) const { return fontStyleHas(state, item, QStringLiteral("Bold")); }
bool KeyTitles::italic(int state, int item) const { return fontStyleHas(state, item, QStringLiteral("Italic")); }

bool KeyTitles::fontStyleHas(int state, int item, const QString &word) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return false;
    if (!object.contains("FontStyle"))
        return deviceStyle(m_placement).FontStyle.contains(word);
    return object.value("FontStyle").toString().contains(word);
}

int KeyTitles::fontSize(int state, int item) const
{
    const QString model = m_placement.model();
    int modelDefault = 8;
    const int family = static_cast<int>(DeviceDatasheet::getOriginType(model));
    if (!model.isEmpty() && (family == 6 || family == 8))
        modelDefault = 13;
    else if (model == "PlaskirPlonda" || model == "PlaskirLuntra")
        modelDefault = 10;
    else if (model == "PlaskirGorvat")
        modelDefault = 12;

    QJsonObject object;
    if (!stateObject(state, item, object))
        return modelDefault;
    if (!object.contains("FontSize"))
        return FontStyleGlobalWidget::styleOf(model, m_placement.deviceSerialNumber()).FontSize;
    const QJsonValue value = object.value("FontSize");
    int size = 0;
    if (value.isString() && !value.toString().isEmpty())
        size = value.toString().toInt(nullptr, 10);
    else
        size = value.toInt(0);
    return size == 0 ? modelDefault : size;
}

bool KeyTitles::underline(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return false;
    if (!object.contains("FontUnderline"))
        return deviceStyle(m_placement).FontUnderline;
    return object.value("FontUnderline").toBool(false);
}

bool KeyTitles::userTitleEnabled() const { return m_data.action.UserTitleEnabled; }

KeyTitleStyle KeyTitles::style(int item) const
{
    KeyTitleStyle style;
    const QString family = fontFamily(-1, item);
    if (!family.isEmpty())
        style.family = family;
    style.pointSize = fontSize(-1, item);
    style.bold = bold(-1, item);
    style.italic = italic(-1, item);
    style.underline = underline(-1, item);
    style.colour = colour(-1, item);
    style.alignment = alignment(-1, item);
    return style;
}

QString KeyTitles::stateTitle(int item) const
{
    if (!userTitleEnabled())
        return QString();
    const QString text = title(-1, item);
    // Blanks and line breaks alone (a Return in the title field) are no title.
    return text.trimmed().isEmpty() ? QString() : text;
}

bool KeyTitles::isUserGiven(const QString &title, int item) const
{
    if (title.isEmpty())
        return false;
    // A multi-action item's states keep what their own manifests gave them.
    if (item >= 0 || m_key.multiActionItemIndex != -1)
        return true;
    const int state = m_data.state(item);
    const QStringList &manifestTitles = m_data.action.ManifestTitles;
    return state < 0 || state >= manifestTitles.size() || manifestTitles.at(state) != title;
}

void KeyTitles::finishChange()
{
    m_key.titleParametersDidChange();
    m_data.store();
    m_key.tryToStartMotionGraphMovie();
}

void KeyTitles::changeOwnStates(const std::function<void(QJsonObject &)> &change)
{
    QJsonArray states = m_data.action.States;
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        change(state);
        states.replace(i, state);
    }
    m_data.action.States = states;
    finishChange();
}

void KeyTitles::setTitle(const QString &title)
{
    if (!m_data.action.UserTitleEnabled)
        return;
    if (m_key.multiActionItemIndex == -1) {
        changeOwnStates([&](QJsonObject &state) { state.insert("Title", title); });
        return;
    }
    QJsonArray states = m_data.states(-2);
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        state.insert("Title", title);
        states.replace(i, state);
    }
    QJsonObject item = m_data.addressedItem();
    item.insert("States", states);
    m_data.setItem(item, m_key.multiActionItemIndex);
    m_key.tryToStartMotionGraphMovie();
}

void KeyTitles::setShowTitle(bool show)
{
    changeOwnStates([&](QJsonObject &state) { state.insert("ShowTitle", show); });
}

void KeyTitles::setColour(const QColor &colour)
{
    changeOwnStates([&](QJsonObject &state) { state.insert("TitleColor", colour.name()); });
}

void KeyTitles::setAlignment(int alignment) { setAlignment(alignmentName(alignment)); }

void KeyTitles::setAlignment(const QString &alignment)
{
    if (alignment != "top" && alignment != "middle" && alignment != "bottom")
        return;
    changeOwnStates([&](QJsonObject &state) { state.insert("TitleAlignment", alignment); });
}

void KeyTitles::setFontFamily(const QString &family)
{
    if (family.isEmpty())
        return;
    changeOwnStates([&](QJsonObject &state) { state.insert("FontFamily", family); });
}

void KeyTitles::setBold(bool bold)
{
    const QString style = fontStyleText(bold, italic(-1, -2));
    changeOwnStates([&](QJsonObject &state) { state.insert("FontStyle", style); });
}

void KeyTitles::setItalic(bool italic)
{
    const QString style = fontStyleText(bold(-1, -2), italic);
    changeOwnStates([&](QJsonObject &state) { state.insert("FontStyle", style); });
}

void KeyTitles::setFontSize(int size)
{
    if (size < 6 || size > 42)
        return;
    ActionData &action = m_data.action;
    const int current = action.State;
    if (current >= 0 && current < action.States.size()) {
        QJsonObject state = action.States.at(current).toObject();
        state.insert("FontSize", size);
        action.States.replace(current, state);
    }
    finishChange();
}

void KeyTitles::setUnderline(bool underline)
{
    changeOwnStates([&](QJsonObject &state) { state.insert("FontUnderline", underline); });
}

void KeyTitles::setStyle(bool showTitle, int alignment, const QString &fontFamily, int fontSize, bool bold,
                         bool italic, bool underline, const QColor &colour)
{
    QJsonArray states = m_data.states(-2);
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        state.insert("FontStyle", fontStyleText(bold, italic));
        state.insert("TitleAlignment", alignmentName(alignment));
        state.insert("FontUnderline", underline);
        state.insert("FontFamily", fontFamily);
        state.insert("FontSize", fontSize);
        state.insert("ShowTitle", showTitle);
        state.insert("TitleColor", colour.name());
        states.replace(i, state);
    }
    m_data.setStates(states, -2);
    finishChange();
}

void KeyTitles::deleteStyle()
{
    changeOwnStates([](QJsonObject &state) {
        for (const QString &key : titleStyleKeys)
            state.remove(key);
    });
}
