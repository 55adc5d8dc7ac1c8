#include "activationmessage.h"

#include "tokenredaction.h"

#include <QStringList>
#include <QUrl>

namespace {
using Kind = ActivationMessage::FileKind;

struct ExtensionRow
{
    const char *extension; // lower case, with its dot
    Kind kind;
};

// First matching row wins.
constexpr ExtensionRow extensionTable[] = {
    {".orvaneprofile", Kind::ProfileArchive}, {".ovprofile", Kind::ProfileArchive},
    {".gruvelprofile", Kind::ProfileArchive}, {".ovplugin", Kind::PluginPackage},
    {".gruvelplugin", Kind::PluginPackage},   {".ovicon", Kind::IconPack},
    {".gruvelicon", Kind::OtherLineIconPack}, {".ovaction", Kind::ExportedAction},
    {".ovbundle", Kind::ContentBundle},       {".ovtheme", Kind::ThemePackage},
};

const QString schemeSeparator = QStringLiteral("://");

QString withoutScheme(const QString &argument)
{
    const int separator = argument.indexOf(schemeSeparator);
    if (separator < 0)
        return argument;
    const QUrl url(argument, QUrl::StrictMode);
    if (url.isValid() && url.isLocalFile())
        return url.toLocalFile();
    return argument.mid(separator + schemeSeparator.size());
}
}

ActivationMessage ActivationMessage::parse(const QString &message)
{
    ActivationMessage parsed;
    const QStringList fields = message.split(';');
    if (fields.size() < 2)
        return parsed;
    parsed.hasArgument = true;
    if (fields.at(1) == QLatin1String("--RunInBackground")) {
        parsed.runInBackground = true;
        return parsed;
    }
    parsed.argument = withoutScheme(fields.at(1));
    parsed.fileKind = fileKindOf(parsed.argument);

    const int question = parsed.argument.indexOf('?');
    if (question < 0)
        return parsed;
    for (const QString &item : parsed.argument.mid(question + 1).split('&')) {
        if (item.startsWith(QLatin1String("event=")))
            parsed.event = item.mid(6);
        else if (item.startsWith(QLatin1String("token=")))
            parsed.token = item.mid(6);
        else if (item.startsWith(QLatin1String("productID=")))
            parsed.productID = item.mid(10);
    }
    return parsed;
}

ActivationMessage::FileKind ActivationMessage::fileKindOf(const QString &argument)
{
    const QString lower = argument.toLower();
    for (const ExtensionRow &row : extensionTable) {
        if (lower.endsWith(QLatin1String(row.extension)))
            return row.kind;
    }
    return Kind::None;
}

QString ActivationMessage::redacted(const QString &message)
{
    return TokenRedaction::redacted(message);
}
