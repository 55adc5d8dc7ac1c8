/*
 * Lists the fonts the program registers for an edition and tells which of them is the default. A
 * fixed table holds the rows shared by all editions; rows adds the font beside the program and,
 * for one edition, a further row that is also its default. defaultFile ties the two together by
 * searching that list for the number defaultRow gives.
 */
#include "builtinfonttable.h"

#include "programfolders.h"

#include <QDir>

namespace {
// fixedRows builds its table from these two strings on its first call, so it must not be called
// from another file's static initializer, which may run before they are set.
const QString truetype = QStringLiteral("/usr/share/fonts/truetype/");
const QString opentype = QStringLiteral("/usr/share/fonts/opentype/");
// DefaultRow and KalvettiRow are used both to number a row and to choose the default, which keeps
// the two in step.
constexpr int DefaultRow = 4;
constexpr int BesideProgramRow = 28;
constexpr int KalvettiRow = 29;

const QList<BuiltInFontRow> &fixedRows()
{
    // The numbers have gaps: row 22 follows row 16 and sits at index 16. Find a row by its number,
    // not by its list position.
    static const QList<BuiltInFontRow> table = {
        {1, "fonts-noto-core", truetype + "noto/NotoSerif-Regular.ttf"},
        {2, "fonts-quicksand", truetype + "quicksand/Quicksand-Regular.ttf"},
        {3, "fonts-noto-core", truetype + "noto/NotoSerifDisplay-Regular.ttf"},
        {DefaultRow, "fonts-noto-core", truetype + "noto/NotoSans-Regular.ttf"},
        {5, "fonts-arphic-uming", truetype + "arphic/uming.ttc"},
        {6, "fonts-wqy-zenhei", truetype + "wqy/wqy-zenhei.ttc"},
        {7, "fonts-arphic-ukai", truetype + "arphic/ukai.ttc"},
        {8, "fonts-noto-cjk", opentype + "noto/NotoSerifCJK-Regular.ttc"},
        {9, "fonts-dejavu-core", truetype + "dejavu/DejaVuSans.ttf"},
        {10, "fonts-comfortaa", truetype + "comfortaa/Comfortaa-Regular.ttf"},
        {11, "fonts-dejavu-core", truetype + "dejavu/DejaVuSansMono.ttf"},
        {12, "fonts-noto-core", truetype + "noto/NotoSansDisplay-Regular.ttf"},
        {13, "fonts-noto-cjk", opentype + "noto/NotoSansCJK-Bold.ttc"},
        {14, "fonts-noto-cjk", opentype + "noto/NotoSerifCJK-Bold.ttc"},
        {15, "fonts-noto-core", truetype + "noto/NotoSansDisplay-Bold.ttf"},
        {16, "fonts-noto-core", truetype + "noto/NotoSans-Bold.ttf"},
        {22, "fonts-noto-core", truetype + "noto/NotoSansDisplay-BoldItalic.ttf"},
        {24, "fonts-noto-core", truetype + "noto/NotoSans-Italic.ttf"},
        {25, "fonts-noto-core", truetype + "noto/NotoSansDisplay-Italic.ttf"},
        {26, "fonts-noto-core", truetype + "noto/NotoSansHebrew-Regular.ttf"},
        {27, "fonts-noto-core", truetype + "noto/NotoSansHebrew-Bold.ttf"},
    };
    return table;
}

bool isKalvetti(const QString &edition)
{
    // The match is exact, including case; "Kalvetti" would get the ordinary default.
    return edition == QLatin1String("KALVETTI");
}
} // namespace

QList<BuiltInFontRow> BuiltInFontTable::rows(const QString &edition)
{
    // A copy, so the rows appended below do not reach the shared static table.
    QList<BuiltInFontRow> all = fixedRows();
    all.append({BesideProgramRow, "",
                QDir::toNativeSeparators(ProgramFolders::beside() + "/" + "fonts" + "/"
                                         + "Source Han Sans CN Regular.otf")});
    // defaultRow uses the same test, so it names this row only for an edition whose list contains
    // it.
    if (isKalvetti(edition))
        all.append({KalvettiRow, "fonts-noto-cjk", opentype + "noto/NotoSansCJK-Regular.ttc"});
    return all;
}

int BuiltInFontTable::defaultRow(const QString &edition)
{
    return isKalvetti(edition) ? KalvettiRow : DefaultRow;
}

QString BuiltInFontTable::defaultFile(const QString &edition)
{
    const int row = defaultRow(edition);
    for (const BuiltInFontRow &font : rows(edition)) {
        if (font.row == row)
            return font.file;
    }
    return QString();
}

QString BuiltInFontTable::punctuationFamily()
{
    return QStringLiteral("Noto Sans Tai Le");
}
