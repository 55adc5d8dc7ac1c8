#pragma once

#include <QString>

// One activation message ("<program or exe>;<argument>;..."), taken apart: what the argument opens
// by its extension and what its deep-link query asks for.
struct ActivationMessage
{
    enum class FileKind {
        None,
        ProfileArchive,
        PluginPackage,
        IconPack,
        OtherLineIconPack,
        ExportedAction,
        ContentBundle,
        ThemePackage,
    };

    // Field 1 with its scheme removed: a local path for a file URL, else the text behind "://".
    QString argument;
    bool hasArgument = false;
    bool runInBackground = false;
    // The file the message hands over: an absolute path or a file URL. A link of any other scheme
    // carries events only and names no file; a relative path names none either (whose working
    // folder would it be?), and sets relativePath.
    QString file;
    bool relativePath = false;
    // The kind of file, by its extension; None when the message names no file.
    FileKind fileKind = FileKind::None;
    // The query items "event=", "token=" and "productID=", verbatim; a later item wins.
    QString event;
    QString token;
    QString productID;

    static ActivationMessage parse(const QString &message);
    // The extension table: the first row whose extension the argument ends in, any letter case.
    static FileKind fileKindOf(const QString &argument);
    // The message with every "token=" value replaced, fit for a log.
    static QString redacted(const QString &message);
};
