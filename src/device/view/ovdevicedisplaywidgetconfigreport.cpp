/*
 * Reads the configuration a keyboard reports, in two forms that do not share code.
 * applyConfigurationReport parses the JSON text of a binary report and spreads it over the light
 * fields, the stored keycap style and the system shown for the keyboard. parseSingleLineDevCfg
 * takes the same kind of settings from one loose line of text and only returns them, changing
 * nothing in the view.
 */
#include "ovdevicedisplaywidget.h"

#include "utilities.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

// The keyboard's configuration report: "DEVCFG", one byte, then a JSON text padded with zero bytes.

bool OVDeviceDisplayWidget::hasHeader(const QByteArray &data, int)
{
    return data.startsWith("DEVCFG");
}

void OVDeviceDisplayWidget::applyConfigurationReport(const QByteArray &report)
{
    // The text starts at byte 7: six for "DEVCFG" and one more. trimmed() strips white space but
    // not zero bytes, so the padding is removed separately, or the JSON parser would reject the
    // text.
    QByteArray text = report.mid(7).trimmed();
    text.removeIf([](char byte) { return byte == '\0'; });
    // A text that does not parse reads as an empty configuration.
    const QJsonObject configuration = QJsonDocument::fromJson(text).object();
    const QJsonObject light = configuration.value(QLatin1String("led_info")).toObject();
    // toInt() gives 0 for a missing or non-numeric value, so an empty configuration sets all three
    // light fields to 0 and saves style 0.
    m_ledBrightness = light.value(QLatin1String("brightness")).toInt();
    m_ledMode = light.value(QLatin1String("mode")).toInt();
    m_ledSpeed = light.value(QLatin1String("speed")).toInt();
    Utilities::saveSkinCap(configuration.value(QLatin1String("style")).toInt());
    emit sigUpdateKeycapSkinWidget();
    const QString os = configuration.value(QLatin1String("os")).toString();
    // Only these two exact spellings change the system; with another value, or none, the previous
    // one stays.
    if (os == QLatin1String("Mac")) {
        ControlqWincMac(false);
        m_hostIsWindows = false;
    } else if (os == QLatin1String("Windows")) {
        ControlqWincMac(true);
        m_hostIsWindows = true;
    }
}

QMap<QString, QString> OVDeviceDisplayWidget::parseSingleLineDevCfg(const QString &line)
{
    static const QStringList keys{QStringLiteral("version"), QStringLiteral("os"),       QStringLiteral("scr"),
                                  QStringLiteral("style"),   QStringLiteral("led_info"), QStringLiteral("mode"),
                                  QStringLiteral("speed"),   QStringLiteral("brightness")};
    QString text = line;
    // White space is collapsed first so that the prefix and key patterns see one line. For example
    // ".DEVCFG version:'1.2' os:'Mac'" becomes "version:'1.2' os:'Mac'", from which version gives
    // 1.2 and os gives Mac.
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    text.remove(QRegularExpression(QStringLiteral("^\\.DEVCFG\\s*")));
    const QString alternatives = keys.join(QLatin1Char('|'));
    static const QRegularExpression outerQuote(QStringLiteral("^['\"]|['\"]$"));
    static const QRegularExpression anyQuote(QStringLiteral("['\"]"));
    QMap<QString, QString> values;
    for (const QString &key : keys) {
        // A key, quoted or not, an optional colon, and its value up to the next known key with a colon.
        const QRegularExpression pattern(
            QStringLiteral("([\"']?)%1\\1\\s*:?\\s*(.*?)(?=\\s*([\"']?)(%2)\\3\\s*:|$)").arg(key, alternatives),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = pattern.match(text);
        QString value;
        if (match.hasMatch()) {
            value = match.captured(2).trimmed();
            value.remove(outerQuote);
            value.remove(anyQuote);
        }
        // Inserted even without a match, so the result holds an entry for each known key, empty
        // when the line lacks it.
        values.insert(key, value);
    }
    return values;
}
