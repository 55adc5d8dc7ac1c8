#include "ovactioncanvaslabel.h"

#include "devicedatasheet.h"
#include "ovdevice.h"
#include "fontstyleglobal.h"
#include "utilities.h"

namespace {
QString composeFontStyle(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("Bold Italic");
    if (bold)
        return QStringLiteral("Bold");
    return italic ? QStringLiteral("Italic") : QString();
}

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

const QStringList titleStyleKeys = {"FontStyle", "TitleAlignment", "FontUnderline", "FontFamily",
                                    "FontSize",  "ShowTitle",      "TitleColor"};
}

// The state object chosen by state index and item selector; false when there is no such state.
bool OVActionCanvasLabel::stateObject(int state, int item, QJsonObject &object) const
{
    const int index = state == -1 ? getState(item) : state;
    const QJsonArray states = getStates(item);
    if (index < 0 || index >= states.size())
        return false;
    object = states.at(index).toObject();
    return true;
}

QString OVActionCanvasLabel::getTitle(int state, int item) const
{
    QJsonObject object;
    return stateObject(state, item, object) ? object.value("Title").toString() : QString();
}

QString OVActionCanvasLabel::getName(int state) const
{
    QJsonObject object;
    return stateObject(state, -2, object) ? object.value("Name").toString() : QString();
}

bool OVActionCanvasLabel::getShowTitleState(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return true;
    if (!object.contains("ShowTitle"))
        return FontStyleGlobalWidget::styleOf(getCurrentDeviceUUID(), getSerialNumber()).ShowTitle;
    return object.value("ShowTitle").toBool(false);
}

QColor OVActionCanvasLabel::getTitleColor(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return QColor(QStringLiteral("#ffffff"));
    if (!object.contains("TitleColor"))
        return parsedOrWhite(FontStyleGlobalWidget::styleOf(getCurrentDeviceUUID(), getSerialNumber()).TitleColor);
    return parsedOrWhite(object.value("TitleColor").toString());
}

QString OVActionCanvasLabel::getTitleAlignment(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return QStringLiteral("bottom");
    const QString alignment = object.contains("TitleAlignment")
                                  ? object.value("TitleAlignment").toString()
                                  : FontStyleGlobalWidget::styleOf(getCurrentDeviceUUID(), getSerialNumber()).TitleAlignment;
    return alignment.isEmpty() ? QStringLiteral("bottom") : alignment;
}

QString OVActionCanvasLabel::getTitleFontFramily(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return Utilities::getSoftwareDefaultFontFamily();
    const QString family = object.contains("FontFamily")
                               ? object.value("FontFamily").toString()
                               : FontStyleGlobalWidget::styleOf(getCurrentDeviceUUID(), getSerialNumber()).FontFamily;
    return family.isEmpty() ? Utilities::getSoftwareDefaultFontFamily() : family;
}

bool OVActionCanvasLabel::getTitleBoldState(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return false;
    if (!object.contains("FontStyle"))
        return FontStyleGlobalWidget::styleOf(getCurrentDeviceUUID(), getSerialNumber()).FontStyle.contains("Bold");
    return object.value("FontStyle").toString().contains("Bold");
}

bool OVActionCanvasLabel::getTitleItalicState(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return false;
    if (!object.contains("FontStyle"))
        return FontStyleGlobalWidget::styleOf(getCurrentDeviceUUID(), getSerialNumber()).FontStyle.contains("Italic");
    return object.value("FontStyle").toString().contains("Italic");
}

int OVActionCanvasLabel::getTitleFontSize(int state, int item) const
{
    const QString model = getCurrentDeviceUUID();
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
        return FontStyleGlobalWidget::styleOf(model, getSerialNumber()).FontSize;
    const QJsonValue value = object.value("FontSize");
    int size = 0;
    if (value.isString() && !value.toString().isEmpty())
        size = value.toString().toInt(nullptr, 10);
    else
        size = value.toInt(0);
    return size == 0 ? modelDefault : size;
}

bool OVActionCanvasLabel::getTitleUnderlineState(int state, int item) const
{
    QJsonObject object;
    if (!stateObject(state, item, object))
        return false;
    if (!object.contains("FontUnderline"))
        return FontStyleGlobalWidget::styleOf(getCurrentDeviceUUID(), getSerialNumber()).FontUnderline;
    return object.value("FontUnderline").toBool(false);
}

bool OVActionCanvasLabel::userTitleEnabled() const { return actionData.UserTitleEnabled; }

void OVActionCanvasLabel::finishTitleChange()
{
    titleParametersDidChange();
    storeAction();
    tryToStartMotionGraphMovie();
}

// Applies one change to every own state, then sends the title parameters, stores, refreshes.
void OVActionCanvasLabel::changeOwnStates(const std::function<void(QJsonObject &)> &change)
{
    QJsonArray states = actionData.States;
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        change(state);
        states.replace(i, state);
    }
    actionData.States = states;
    finishTitleChange();
}

void OVActionCanvasLabel::setTitle(const QString &title)
{
    if (!actionData.UserTitleEnabled)
        return;
    if (multiActionItemIndex == -1) {
        changeOwnStates([&](QJsonObject &state) { state.insert("Title", title); });
        return;
    }
    QJsonArray states = getStates(-2);
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        state.insert("Title", title);
        states.replace(i, state);
    }
    QJsonObject item = addressedItem();
    item.insert("States", states);
    setMultiActionItemData(item, multiActionItemIndex);
    tryToStartMotionGraphMovie();
}

void OVActionCanvasLabel::setShowTitleState(const Qt::CheckState &hidden)
{
    setShowTitleState(hidden != Qt::Checked);
}

void OVActionCanvasLabel::setShowTitleState(bool show)
{
    changeOwnStates([&](QJsonObject &state) { state.insert("ShowTitle", show); });
}

void OVActionCanvasLabel::setTitleColor(const QColor &colour)
{
    changeOwnStates([&](QJsonObject &state) { state.insert("TitleColor", colour.name()); });
}

void OVActionCanvasLabel::setTitleAlignment(int alignment)
{
    setTitleAlignment(alignmentName(alignment));
}

void OVActionCanvasLabel::setTitleAlignment(const QString &alignment)
{
    if (alignment != "top" && alignment != "middle" && alignment != "bottom")
        return;
    changeOwnStates([&](QJsonObject &state) { state.insert("TitleAlignment", alignment); });
}

void OVActionCanvasLabel::setTitleFontFramily(const QString &family)
{
    if (family.isEmpty())
        return;
    changeOwnStates([&](QJsonObject &state) { state.insert("FontFamily", family); });
}

void OVActionCanvasLabel::setTitleBoldState(bool bold)
{
    const QString style = composeFontStyle(bold, getTitleItalicState(-1, -2));
    changeOwnStates([&](QJsonObject &state) { state.insert("FontStyle", style); });
}

void OVActionCanvasLabel::setTitleItalicState(bool italic)
{
    const QString style = composeFontStyle(getTitleBoldState(-1, -2), italic);
    changeOwnStates([&](QJsonObject &state) { state.insert("FontStyle", style); });
}

void OVActionCanvasLabel::setTitleFontSize(int size)
{
    if (size < 6 || size > 42)
        return;
    const int current = actionData.State;
    if (current >= 0 && current < actionData.States.size()) {
        QJsonObject state = actionData.States.at(current).toObject();
        state.insert("FontSize", size);
        actionData.States.replace(current, state);
    }
    finishTitleChange();
}

void OVActionCanvasLabel::setTitleUnderlineState(bool underline)
{
    changeOwnStates([&](QJsonObject &state) { state.insert("FontUnderline", underline); });
}

void OVActionCanvasLabel::setTitleStyle(const Qt::CheckState &showTitle, int alignment, const QString &fontFamily,
                                        int fontSize, bool bold, bool italic, bool underline, const QColor &colour)
{
    QJsonArray states = getStates(-2);
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        state.insert("FontStyle", composeFontStyle(bold, italic));
        state.insert("TitleAlignment", alignmentName(alignment));
        state.insert("FontUnderline", underline);
        state.insert("FontFamily", fontFamily);
        state.insert("FontSize", fontSize);
        state.insert("ShowTitle", showTitle != Qt::Checked);
        state.insert("TitleColor", colour.name());
        states.replace(i, state);
    }
    setStates(states, -2);
    finishTitleChange();
}

void OVActionCanvasLabel::deleteTitleStyle()
{
    changeOwnStates([](QJsonObject &state) {
        for (const QString &key : titleStyleKeys)
            state.remove(key);
    });
}
