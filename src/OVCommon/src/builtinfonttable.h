#pragma once

#include <QList>
#include <QString>

// The title fonts the program brings: one row per registered file, in registration order. Each file
// comes from a Debian font package that scripts/install-deps.sh installs.
struct BuiltInFontRow {
    int row;             // place in the registration order
    const char *package; // Debian package holding the file; empty for the file beside the program
    QString file;        // absolute path of the font file
};

namespace BuiltInFontTable {
// Every row for the edition, in registration order.
QList<BuiltInFontRow> rows(const QString &edition);
// The row whose font becomes the default title and application font for the edition.
int defaultRow(const QString &edition);
// The absolute path of the default row's file for the edition.
QString defaultFile(const QString &edition);
// A small face (fonts-noto-core) holding the ideographic stop and comma: the application font
// falls back to it first where the texts keep a few of them in a script without them, so that
// one stop does not load a CJK collection of many megabytes, fontconfig's first choice.
QString punctuationFamily();
} // namespace BuiltInFontTable
