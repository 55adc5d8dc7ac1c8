/*
 * Translates between key locations, which are plain numbers, and column/row coordinates, with the
 * rules chosen by the model's layout. Both directions first ask layouts() for the group of the
 * model and then switch on it. Coordinates go through the getLocationByCoordinates() overloads
 * into locationAt(), which computes in 64 bits, and fittingLocation() brings the result back to
 * int. The way back is getCoordinatesByLocation(), with formulas and cells of its own, so a round
 * trip need not return to its start. No key is -1 in one direction and (-1, -1) in the other.
 */
#include "devicedatasheet.h"

#include "modelgrouptable.h"
#include "modeltables.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>
#include <limits>

// Key locations and their column/row coordinates. The two directions are separate tables and are
// not inverses of each other for every model.

namespace {
// Key layouts by their shape; "from bottom" layouts count rows upwards.
enum Layout {
    // These values are the group numbers in layouts(). A new layout needs a case in layoutGrid(),
    // locationAt() and getCoordinatesByLocation(); where one is left out, the default branch
    // quietly answers "no grid" or "no key".
    FiveByThreeWithSideKeys = 1,
    EightByFourFromBottom,
    ThreeByTwo,
    IrregularTwelveKeys,
    OneColumnOfThree,
    FiveByThreeFromBottom,
    FiveByThreeFromBottomWithSideKeys,
    SideColumnAndColumnsOfThree,
    IrregularFifteenKeys,
    IrregularEighteenKeys,
    FiveColumnsOfThreeFromBottom,
    FourByThree,
    RowIsLocation,
    ColumnIsLocation,
    ThreeByFour,
    EightPerRow,
};

const ModelGroupTable &layouts()
{
    // The two pairs at the end assign whole families, group first: family 10 uses
    // EightByFourFromBottom and family 13 FourByThree. As in the capability tables, names with a
    // trailing space are entries of their own.
    static const ModelGroupTable table(
        {
            {FiveByThreeWithSideKeys, {
                "Orvane[Tavrik]", "Tiburno-Ebbrath01", "Ebbrath03A", "Orvane[TavrikV2]", "TavrikV25",
                "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3", "DwimmelTavrikV3",
                "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25", "PlondaV25E", "PlondaV3",
                "Wrenfall-OV3", "Pulvern15B3", "PlaskirPlonda", "PlaskirTavrikV3", "NuvarekTavrikV3",
                "TavrikV3E", "BrimwellPro", "Dramvel-550", "HalbrennVision02", "MorlendTavrik_O",
                "MorlendTavrik-ARA", "Farnholt", "Kestor6", "Bemarro35", "Orvane[TavrikS]",
                "OskarvenVindal15", "SorquelSaquen", "ARDULENTavrikSV3", "Orvane[TavrikSV3]",
                "Fostrum-002", "SturvelKN", "TRUSSELKBraddow", "Hexmoor15", "Pulvern115V3",
                "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3", "Trumvel153E_Plus",
                "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "TavrikS-R",
                "Morskal-1", "Lunkett-2", "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554", "Ebbrath02A",
                "Zorbel-ONE", "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "Morskal_1V3",
                "HalbrennTavriksV3", "Sturvel", "HalbrennVision01", "MorlendTavrikS-ARA",
                "Tiburno-Ebbrath03A", "Trumvel153", "Trumvel153E", "Trumvel153R", "Pulvern115", "Gwendral",
                "BRAZZEL_Kestor15", "Gastrel_Kestor15", "Orvane[Pelkon]",
            }},
            {EightByFourFromBottom, {"TeskarE", "Trumvel032", "Vindal32", "OskarvenVindal32", "Teskar"}},
            {ThreeByTwo, {"TeskarMini", "TeskarMiniW"}},
            {IrregularTwelveKeys, {
                "Qeltra-Luntra", "Wrenfall-OV2", "OskarvenVindal6", "Luntra-R", "Pomdrel", "KESSELBY",
                "Wilmesk", "Hadrost", "SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProWUS",
                "SibrowProEU", "PlaskirSibrowPro", "Luvanter", "Qeltra-Luntra ", "HalbrennS2",
                "PlaskirLuntra", "OV12LuntraV25", "Ruvessa002", "yentroLuntra", "ARDULENLuntra",
                "Ebbrath06A", "KALVETTIDIALV25", "Qeltra-LuntraE ", "NIMBREL_TM_CPLuntra", "Dramvel-551",
                "Pulvern16Luntra", "Pulvern16LuntraV25", "Zorbel-TWO", "Zorbel-TWOV25", "Qeltra-LuntraE",
                "Trumvel03", "Trumvel03E", "Trumvel03R", "Trumvel03V25", "Trumvel03EV25", "Trumvel03RV25",
                "BrimwellProKB", "Bemarro61",
            }},
            {OneColumnOfThree, {"Pom-drel"}},
            {FiveByThreeFromBottom, {
                "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10",
                "SorquelSaquenG", "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax", "Wrenfall-OV1",
                "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro",
                "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "ZorbelPRO", "PlaskirYabbet", "YabbetV25",
                "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25", "Qeltra-YabbetE",
                "Hexmoor10", "Ruvessa003Device", "Pulvern10YabbetV25", "Varnisk",
            }},
            {FiveByThreeFromBottomWithSideKeys, {"Pestow", "KivvelE", "PlaskirKivvel"}},
            {SideColumnAndColumnsOfThree, {"Qeltra-Zorpin"}},
            {IrregularFifteenKeys, {
                "Orvane[Moskiv]", "orvaneMoskiv", "MorlendMoskiv_Yardell", "Trumvel815", "Brumwick",
                "Lunkett-1", "Pulvern183",
            }},
            {IrregularEighteenKeys, {
                "Qeltra-Gorvat", "Tavrik Noltic", "Dramvel-553", "kelvornGorvat", "HalbrennS1", "Vandrel",
                "Brennic2", "OV16GorvatV25", "PlaskirGorvat", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat",
                "kelvornGorvatR", "kelvornGorvatE", "ZorbelNEO",
            }},
            {FiveColumnsOfThreeFromBottom, {"SKELVAN", "Morskal"}},
            {FourByThree, {
                "Orvane[KazzikD]", "OrvaneKazzikDCHDevice", "VizezoV3", "VizezoV3-E", "VizezoPro",
                "VizezoPro-E", "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3",
                "Yestrom–Harnvel", "Trumvel01E", "QuandrelD3", "Pulvern12P8", "Korvain-5539",
                "Orvane[QuibelD]", "Noltic",
            }},
            {RowIsLocation, {"VEMLOST", "Tovrin75"}},
            {ColumnIsLocation, {"Qeltra-Orbelk-Dialpod"}},
            {ThreeByFour, {"Qeltra-Orbelk-KeyPad"}},
            {EightPerRow, {"VirtualOrvane"}},
        },
        {{EightByFourFromBottom, 10}, {FourByThree, 13}});
    return table;
}

// The main grid of each layout, side keys left out: the grids the descriptions give its models.
// Keyboards, dial pads and the virtual device have no fixed grid.
QSize layoutGrid(int layout)
{
    switch (layout) {
    case FiveByThreeWithSideKeys: case FiveByThreeFromBottom: case FiveColumnsOfThreeFromBottom: return QSize(5, 3);
    case EightByFourFromBottom: return QSize(8, 4);
    case ThreeByTwo: return QSize(3, 2);
    // This is a shape, not a limit for coordinates: the irregular twelve keys count as 4 by 3, yet
    // their cells reach column 4 and row 5.
    case IrregularTwelveKeys: case FourByThree: return QSize(4, 3);
    // Two columns, because locations 4 to 6 translate to column 0 beside 1 to 3 in column 1.
    case OneColumnOfThree: return QSize(2, 3);
    // Six wide because the side column is counted in for these two: five columns of keys plus one.
    case FiveByThreeFromBottomWithSideKeys: case SideColumnAndColumnsOfThree: return QSize(6, 3);
    case IrregularFifteenKeys: case IrregularEighteenKeys: return QSize(3, 5);
    case ThreeByFour: return QSize(3, 4);
    // A default QSize is invalid, so callers can test isValid() to tell a model without a grid.
    default: return QSize();
    }
}

// Two models of the five-by-three layout with side keys that only the location-to-coordinates direction knows.
bool isCoordinatesOnlyFiveByThreeWithSideKeys(const QString &uuid)
{
    // Asked only after layouts() has found no group. Entering these names in layouts() would also
    // make getLocationByCoordinates() answer for them, where it now gives -1.
    return uuid == QLatin1String("Kestor6-Pro") || uuid == QLatin1String("Kestor6D");
}

// One key of an irregular layout. Locations count from 1, columns and rows from 0.
struct Cell
{
    int column;
    int row;
    int location;
};
using Cells = std::initializer_list<Cell>;

// Keys 10 to 12 are in row 5 here but in column 5 in irregularTwelveKeyPoints. So (0, 5) gives 10,
// while 10 gives (5, 0). The other nine keys agree in both tables.
const Cells irregularTwelveKeyCells = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {0, 1, 4}, {1, 1, 5}, {2, 1, 6},
                                       {3, 0, 7}, {3, 1, 8}, {4, 1, 9}, {0, 5, 10}, {1, 5, 11}, {2, 5, 12}};
// Columns run on in fives while rows change every three keys: key 4 is at (3, 1) and key 6 at (0,
// 1). The cells between, such as (3, 0), hold no key.
const Cells irregularFifteenKeyCells = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 1, 4}, {4, 1, 5}, {0, 1, 6}, {1, 2, 7}, {2, 2, 8},
                                        {3, 2, 9}, {4, 3, 10}, {0, 3, 11}, {1, 3, 12}, {2, 4, 13}, {3, 4, 14}, {4, 4, 15}};
// Continues the same pattern for the models with eighteen keys. Kept apart so that row 5 stays
// empty for those with fifteen.
const Cells eighteenKeyExtraCells = {{0, 5, 16}, {1, 5, 17}, {2, 5, 18}};
const Cells irregularTwelveKeyPoints = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {0, 1, 4}, {1, 1, 5}, {2, 1, 6},
                                        {3, 0, 7}, {3, 1, 8}, {4, 1, 9}, {5, 0, 10}, {5, 1, 11}, {5, 2, 12}};

int locationOfCell(Cells cells, qint64 column, qint64 row)
{
    // The list is passed by value, but that copies only a handle; the cells live as long as the
    // constants above.
    for (const Cell &cell : cells) {
        if (cell.column == column && cell.row == row)
            return cell.location;
    }
    return -1;
}

bool within(qint64 value, qint64 low, qint64 high)
{
    return value >= low && value <= high;
}

// Three rows of five counted from the bottom: row 0 holds 11 to 15.
qint64 fiveColumnsFromBottom(qint64 column, qint64 row)
{
    // Column 1 of row 2 gives 5 * 0 + 1 + 1 = 2. fiveColumnPoint() counts from the top instead and
    // turns 2 into (1, 0).
    return within(column, 0, 4) && within(row, 0, 2) ? 5 * (2 - row) + column + 1 : -1;
}

// Three rows of five from the top-left key.
QPoint fiveColumnPoint(int location)
{
    return within(location, 1, 15) ? QPoint((location - 1) % 5, (location - 1) / 5) : QPoint(-1, -1);
}

QPoint threeColumnPoint(int location, int last)
{
    return within(location, 1, last) ? QPoint((location - 1) % 3, (location - 1) / 3) : QPoint(-1, -1);
}

// Coordinates come from records and plugins: the arithmetic is done in 64 bits, where int ones fit.
qint64 locationAt(const QString &uuid, qint64 c, qint64 r)
{
    switch (layouts().groupOf(uuid)) {
    case FiveByThreeWithSideKeys:
        // (2, 1) gives 5 + 2 + 1 = 8. Column 5 holds the side keys 16 to 18.
        if (within(c, 0, 4) && within(r, 0, 2))
            return 5 * r + c + 1;
        return c == 5 && within(r, 0, 2) ? 16 + r : -1;
    case EightByFourFromBottom:
        // Row 3 starts at 1 and row 0 at 25. Rows 4 and 5 have three positions each, 33 to 35 and
        // 36 to 38.
        if (within(c, 0, 7) && within(r, 0, 3))
            return 8 * (3 - r) + c + 1;
        if (r == 4 && within(c, 0, 2))
            return 33 + c;
        return r == 5 && within(c, 0, 2) ? 36 + c : -1;
    case ThreeByTwo:
        return within(c, 0, 2) && within(r, 0, 1) ? 3 * r + c + 1 : -1;
    case IrregularTwelveKeys:
        return locationOfCell(irregularTwelveKeyCells, c, r);
    case OneColumnOfThree:
        return c == 1 && within(r, 0, 2) ? r + 1 : -1;
    case FiveByThreeFromBottom:
        return fiveColumnsFromBottom(c, r);
    case FiveByThreeFromBottomWithSideKeys:
        return c == 5 && within(r, 0, 2) ? 16 + r : fiveColumnsFromBottom(c, r);
    case SideColumnAndColumnsOfThree:
        // The side column counts upwards from 16 in row 2 to 18 in row 0. The other columns do
        // likewise: (1, 2) is 1 and (5, 0) is 15.
        if (c == 0 && within(r, 0, 2))
            return 18 - r;
        return within(c, 1, 5) && within(r, 0, 2) ? 3 * (c - 1) + 3 - r : -1;
    case IrregularFifteenKeys:
        return locationOfCell(irregularFifteenKeyCells, c, r);
    case IrregularEighteenKeys: {
        const int location = locationOfCell(irregularFifteenKeyCells, c, r);
        return location != -1 ? location : locationOfCell(eighteenKeyExtraCells, c, r);
    }
    case FiveColumnsOfThreeFromBottom:
        return within(c, 0, 4) && within(r, 0, 2) ? 3 * c + 3 - r : -1;
    case FourByThree:
        return within(c, 0, 3) && within(r, 0, 2) ? 4 * r + c + 1 : -1;
    case RowIsLocation:
        // No range check: the row comes back as it is, negative ones included, and the column is
        // ignored.
        return r;
    case ColumnIsLocation:
        return c;
    case ThreeByFour:
        return within(c, 0, 2) && within(r, 0, 3) ? 3 * r + c + 1 : -1;
    case EightPerRow:
        // Locations start at 0 here and have no upper limit. Row 2147483647 gives more than 17
        // thousand million, which is why the sum needs 64 bits.
        return c + 8 * r;
    default:
        return -1;
    }
}

// A location that does not fit in an int is no location.
int fittingLocation(qint64 location)
{
    return location >= std::numeric_limits<int>::min() && location <= std::numeric_limits<int>::max()
        ? static_cast<int>(location)
        : -1;
}

// A whole number that does not fit an int: a coordinate no key has, not 0 as other non-numbers read.
bool isOutOfIntRange(const QString &text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    bool ok = false;
    // "2147483648" fails to convert but is a whole number, so it counts as out of range. "abc"
    // fails too but is not one, and is later read as 0.
    text.toInt(&ok, 10);
    return !ok && wholeNumber.match(text).hasMatch();
}
}

int DeviceDatasheet::getLocationByCoordinates(const QString &uuid, int c, int r)
{
    return fittingLocation(locationAt(uuid, c, r));
}

int DeviceDatasheet::getLocationByCoordinates(const QString &uuid, QPoint &coordinates)
{
    return getLocationByCoordinates(uuid, coordinates.x(), coordinates.y());
}

int DeviceDatasheet::getLocationByCoordinates(const QString &uuid, const QString &coordinates)
{
    // Empty parts are kept so that "3," still has two parts and reads as (3, 0). "3" and "1,2,3"
    // have the wrong number of parts and give -1.
    const QStringList parts = coordinates.split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2 || isOutOfIntRange(parts.at(0)) || isOutOfIntRange(parts.at(1)))
        return -1;
    return getLocationByCoordinates(uuid, parts.at(0).toInt(nullptr, 10), parts.at(1).toInt(nullptr, 10));
}

QPoint DeviceDatasheet::getCoordinatesByLocation(const QString &uuid, int n)
{
    const QPoint none(-1, -1);
    int layout = layouts().groupOf(uuid);
    // layouts() goes first; the two extra names only fill in where it knows nothing.
    if (layout == ModelGroupTable::noGroup && isCoordinatesOnlyFiveByThreeWithSideKeys(uuid))
        layout = FiveByThreeWithSideKeys;

    switch (layout) {
    case FiveByThreeWithSideKeys:
        if (within(n, 16, 18))
            return QPoint(5, n - 16);
        // Row 3 exists in this direction only: locationAt() gives -1 for it. Location 19 lies
        // between the ranges and gives no point.
        if (within(n, 20, 23))
            return QPoint(n - 20, 3);
        return fiveColumnPoint(n);
    case EightByFourFromBottom:
        if (within(n, 1, 32))
            return QPoint((n - 1) % 8, 3 - (n - 1) / 8);
        if (within(n, 33, 35))
            return QPoint(n - 33, 4);
        return within(n, 36, 38) ? QPoint(n - 36, 5) : none;
    case ThreeByTwo:
        // Runs down the columns, three to each: 2 becomes (0, 1), while locationAt() numbers along
        // the rows and gives 4 for that point.
        return within(n, 1, 6) ? QPoint((n - 1) / 3, (n - 1) % 3) : none;
    case IrregularTwelveKeys:
        for (const Cell &cell : irregularTwelveKeyPoints) {
            if (cell.location == n)
                return QPoint(cell.column, cell.row);
        }
        return none;
    case OneColumnOfThree:
        if (within(n, 1, 3))
            return QPoint(1, n - 1);
        return within(n, 4, 6) ? QPoint(0, n - 4) : none;
    case FiveByThreeFromBottom:
        return fiveColumnPoint(n);
    case FiveByThreeFromBottomWithSideKeys:
        if (within(n, 16, 18))
            return QPoint(5, n - 16);
        // Location 100 gets a point outside the grid, which locationAt() does not turn back into
        // 100.
        return n == 100 ? QPoint(10, 10) : fiveColumnPoint(n);
    case SideColumnAndColumnsOfThree:
        // Plain rows of six from the top left: 8 becomes (1, 1). locationAt() uses another
        // numbering and gives 2 there.
        if (within(n, 1, 18))
            return QPoint((n - 1) % 6, (n - 1) / 6);
        return within(n, 20, 26) ? QPoint(n - 20, 3) : none;
    case IrregularFifteenKeys:
        // Rows of three, unlike the cell table: 4 becomes (0, 1), which locationAt() reads as 6.
        return threeColumnPoint(n, 15);
    case IrregularEighteenKeys:
        return threeColumnPoint(n, 18);
    case FiveColumnsOfThreeFromBottom:
        return within(n, 1, 15) ? QPoint((n - 1) / 3, 2 - (n - 1) % 3) : none;
    case FourByThree:
        return within(n, 1, 12) ? QPoint((n - 1) % 4, (n - 1) / 4) : none;
    case RowIsLocation:
        return QPoint(n, n);
    case ColumnIsLocation:
        // The smallest int is refused because n - 1 would overflow, which is undefined for signed
        // numbers.
        return n != std::numeric_limits<int>::min() ? QPoint(0, n - 1) : none;
    case ThreeByFour:
        return within(n, 1, 12) ? QPoint((n - 1) / 3, (n - 1) % 3) : none;
    case EightPerRow:
        // 10 becomes (1, 2): the quotient is the column and the remainder the row.
        return QPoint(n / 8, n % 8);
    default:
        return none;
    }
}

QSize DeviceDatasheet::getKeyGrid(const QString &uuid)
{
    const int layout = layouts().groupOf(uuid);
    // The same fallback as in getCoordinatesByLocation(), so "Kestor6-Pro" and "Kestor6D" get 5 by
    // 3.
    return layoutGrid(layout == ModelGroupTable::noGroup && isCoordinatesOnlyFiveByThreeWithSideKeys(uuid)
                          ? int(FiveByThreeWithSideKeys)
                          : layout);
}

ModelTables coordinateModelTables()
{
    // The second entry repeats the names in isCoordinatesOnlyFiveByThreeWithSideKeys(); change
    // both together.
    return {{QStringLiteral("key layouts"), layouts().models()},
            {QStringLiteral("coordinates-only layout"), {QStringLiteral("Kestor6-Pro"), QStringLiteral("Kestor6D")}}};
}
