/*
 * Builds the JSON body as text, because QJsonObject would sort the members by name while here they
 * must keep the order of the add() calls. The form type and the two group flags decide which
 * members appear, and nested argument objects go through the same Members helper.
 */
#include "paintingrequest.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>

namespace {
// A JSON string literal of the text, escaped as JSON asks.
QByteArray jsonString(const QString &text)
{
    // Wraps the text in a one-element array to borrow Qt's escaping, then cuts the brackets: hi
    // becomes ["hi"], six bytes, and mid(1, 4) leaves "hi" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Writes "name":value members in the order they are added.
class Members
{
public:
    // The name is written unescaped and the value must already be JSON text.
    void add(const char *name, const QByteArray &value)
    {
        if (!m_text.isEmpty())
            m_text += ',';
        m_text += '"' + QByteArray(name) + "\":" + value;
    }
    QByteArray object() const { return '{' + m_text + '}'; }

private:
    QByteArray m_text;
};
}

QByteArray PaintingRequest::floatText(float value)
{
    // Fixed notation of a finite float stays below 64 characters, so the conversion has room.
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QByteArray text(buffer, int(result.ptr - buffer));
    if (!text.contains('.'))
        text += ".0";
    return text;
}

QByteArray PaintingRequest::body() const
{
    Members members;
    members.add("req_key", jsonString(reqKey));
    if (!images.isEmpty()) {
        QByteArray list;
        for (const QString &image : images)
            list += (list.isEmpty() ? "" : ",") + jsonString(image);
        members.add("binary_data_base64", '[' + list + ']');
    }
    members.add("prompt", jsonString(prompt));
    // Both the action and the key must match, or the schedule text is left out of the body.
    if (action == QLatin1String("CVProcess") && reqKey == QLatin1String("high_aes_general_v20_L"))
        members.add("req_schedule_conf", jsonString(reqScheduleConf));
    members.add("seed", QByteArray::number(seed));
    if (form == Form::TextToImage || form == Form::ImageToImage)
        members.add("ddim_steps", QByteArray::number(ddimSteps));
    members.add("scale", floatText(scale));
    if (form == Form::ImageToImage && controlNet) {
        Members args;
        args.add("type", jsonString(controlNetType));
        args.add("strength", floatText(controlNetStrength));
        args.add("binary_data_index", QByteArray::number(controlNetIndex));
        // Sent as an array holding one object, unlike style_reference_args below, which is a plain
        // object.
        members.add("controlnet_args", '[' + args.object() + ']');
    }
    if (form == Form::ImageToImage && styleReference) {
        Members args;
        args.add("id_weight", floatText(idWeight));
        args.add("style_weight", floatText(styleWeight));
        args.add("binary_data_index", QByteArray::number(styleReferenceIndex));
        members.add("style_reference_args", args.object());
    }
    members.add("return_url", returnUrl ? "true" : "false");
    return members.object();
}
