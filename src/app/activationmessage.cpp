/*
 * Splits a message at its semicolons and reads the second field as the background switch, a file
 * or a link with a query. The early returns leave the remaining members at their defaults. The
 * file and the argument are worked out separately: the file stays empty for a link of a foreign
 * scheme, while the query is read from the argument in either case.
 */
#include "activationmessage.h"

#include "tokenredaction.h"

#include <QDir>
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
    {".ovplugin.zip", Kind::PluginPackage},
    {".gruvelplugin", Kind::PluginPackage},   {".ovicon", Kind::IconPack},
    {".gruvelicon", Kind::OtherLineIconPack}, {".ovaction", Kind::ExportedAction},
    {".ovbundle", Kind::ContentBundle},       {".ovtheme", Kind::ThemePackage},
};

const QString schemeSeparator = QStringLiteral("://");

// The local file a file URL names; empty for any other text.
QString localFileOf(const QString &argument)
{
    // Strict parsing rejects malformed URLs, which then name no file.
    const QUrl url(argument, QUrl::StrictMode);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
}

QString withoutScheme(const QString &argument)
{
    const int separator = argument.indexOf(schemeSeparator);
    if (separator < 0)
        return argument;
    const QString local = localFileOf(argument);
    if (!local.isEmpty())
        return local;
    return argument.mid(separator + schemeSeparator.size());
}
}

ActivationMessage ActivationMessage::parse(const QString &message)
{
    ActivationMessage parsed;
    const QStringList fields = message.split(';');
    // A message without a semicolon has no argument, whereas one that ends right after its first
    // semicolon has an empty one and sets hasArgument.
    if (fields.size() < 2)
        return parsed;
    parsed.hasArgument = true;
    if (fields.at(1) == QLatin1String("--RunInBackground")) {
        parsed.runInBackground = true;
        return parsed;
    }
    const QString field = fields.at(1);
    parsed.argument = withoutScheme(field);
    if (!field.contains(schemeSeparator))
        parsed.file = field;
    else if (field.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        parsed.file = localFileOf(field);
    // Clearing the file keeps fileKind at None, so a caller has to look at relativePath to tell
    // this case from a message without a file; argument still holds the text.
    if (!parsed.file.isEmpty() && !QDir::isAbsolutePath(parsed.file)) {
        parsed.relativePath = true;
        parsed.file.clear();
    }
    if (!parsed.file.isEmpty()) {
        // Removes "." and ".." steps and doubled slashes: /a/../b.ovicon becomes /b.ovicon.
        parsed.file = QDir::cleanPath(parsed.file);
        parsed.fileKind = fileKindOf(parsed.file);
    }

    const int question = parsed.argument.indexOf('?');
    if (question < 0)
        return parsed;
    // For open?event=a&token=b the items are event=a and token=b, and mid(6) leaves a and b. The
    // number passed to mid() must equal the length of its prefix, and unknown items are skipped.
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
        // Only the end is compared, so x.ovplugin.zip misses the .ovplugin row and needs its own.
        // The rows must be lower case, as the argument was lowered above.
        if (lower.endsWith(QLatin1String(row.extension)))
            return row.kind;
    }
    return Kind::None;
}

QString ActivationMessage::redacted(const QString &message)
{
    return TokenRedaction::redacted(message);
}
