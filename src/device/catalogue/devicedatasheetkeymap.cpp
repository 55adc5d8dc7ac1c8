#include "devicedatasheet.h"

#include "modelgrouptable.h"
#include "modeltables.h"

#include <initializer_list>
#include <limits>
#include <utility>

// Key renumbering per model: grid index to key location, and reported key code to key location.

namespace {
using Pairs = std::initializer_list<std::pair<int, int>>;

int fromPairs(Pairs pairs, int key, int fallback)
{
    for (const auto &pair : pairs) {
        if (pair.first == key)
            return pair.second;
    }
    return fallback;
}

// The location after a code kept as it is; -1 past the int range.
int nextLocation(int index)
{
    return index < std::numeric_limits<int>::max() ? index + 1 : -1;
}

template <std::size_t N>
int fromTable(const int (&table)[N], int index)
{
    return static_cast<unsigned>(index) < N ? table[index] : nextLocation(index);
}

// Four rows of eight, rows reversed.
int eightColumnLocation(int index)
{
    return (3 - index / 8) * 8 + index % 8 + 1;
}

const ModelGroupTable &deviceLocationRules()
{
    static const ModelGroupTable table(
        {
            {1, {"Morskal_1V3", "Morskal-1"}},
            {2, {
                "Orvane[TavrikV2]", "TavrikV25", "TavrikV3", "skarnolTavrikV3", "Pestow", "KivvelE",
                "PlaskirKivvel", "DwimmelTavrikV3", "HalbrennVision02_TavrikV3", "Dramvel550V3",
                "PlondaV25", "PlondaV25E", "PlondaV3", "Pulvern15B3", "Wrenfall-OV4", "PlaskirPlonda",
                "Wrenfall-OV3", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3", "BrimwellPro",
                "Dramvel-550", "HalbrennVision02", "MorlendTavrik_O", "MorlendTavrik-ARA", "Farnholt",
                "Kestor6", "Kestor6D", "Kestor6-Pro",
            }},
            {3, {"TeskarE", "Trumvel032", "Vindal32", "OskarvenVindal32", "Teskar"}},
            {4, {"TeskarMini", "TeskarMiniW"}},
            {5, {"Bemarro35"}},
            {6, {
                "Orvane[TavrikS]", "Orvane[TavrikSV3]", "Fostrum-002", "SturvelKN", "TRUSSELKBraddow",
                "Hexmoor15", "OskarvenVindal15", "ARDULENTavrikSV3", "SorquelSaquen", "Pulvern115V3",
                "Trumvel153_TavrikSV3", "Trumvel153E_TavrikSV3", "Trumvel153E_Plus",
                "Trumvel153R_TavrikSV3", "TiburnoEbbrath03AV3Device", "Ruvessa001V3Device", "Ebbrath03A",
                "TavrikS-R", "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554", "Zorbel-ONE",
                "Zorbel-ONETavrikSV3", "PlaskirTavrikSV3", "SturvelV3", "HalbrennTavriksV3", "Sturvel",
                "HalbrennVision01", "MorlendTavrikS-ARA", "Tiburno-Ebbrath03A", "Trumvel153",
                "Trumvel153E", "Trumvel153R", "Pulvern115", "Gwendral", "BRAZZEL_Kestor15",
                "Gastrel_Kestor15",
            }},
            {7, {"Lunkett-2"}},
            {8, {"Pom-drel"}},
            {9, {
                "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10",
                "SorquelSaquenG", "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax", "Wrenfall-OV1",
                "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro",
                "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "Ruvessa003Device", "ZorbelPRO",
                "PlaskirYabbet", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25",
                "Trumvel05RV25", "Pulvern10YabbetV25", "Qeltra-YabbetE", "Hexmoor10", "Varnisk",
            }},
            {10, {"Qeltra-Zorpin"}},
            {11, {"Trumvel815", "Brumwick", "Pulvern183"}},
            {12, {"SKELVAN", "Morskal"}},
            {13, {"Ebbrath02A"}},
            {14, {"Bemarro61", "Luvanter"}},
            {15, {"SibrowPro", "SibrowProUS", "Wrenfall-X85 PRO", "SibrowProEU", "SibrowProWUS",
                  "PlaskirSibrowPro"}},
            {16, {"Qeltra-Orbelk-KeyPad"}},
        },
        {{3, 10}});
    return table;
}

const ModelGroupTable &softwareLocationRules()
{
    static const ModelGroupTable table(
        {
            {1, {
                "Orvane[TavrikV2]", "TavrikV25", "Pestow", "KivvelE", "PlaskirKivvel", "TavrikV3",
                "skarnolTavrikV3", "DwimmelTavrikV3", "HalbrennVision02_TavrikV3", "Dramvel550V3",
                "PlondaV25", "PlondaV25E", "PlondaV3", "Wrenfall-OV3", "Pulvern15B3", "PlaskirPlonda",
                "TavrikV3E", "Wrenfall-OV4", "PlaskirTavrikV3", "NuvarekTavrikV3", "BrimwellPro",
                "Ruvessa003Device", "Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet",
                "OskarvenVindal10", "skarnolYabbet", "SorquelSaquenG", "YabbetPro", "SorquelSaquenGMax",
                "Wrenfall-OV1", "YabbetProE", "Fostrum-001", "NIMBREL_TM_CPYabbetP", "Kestor8",
                "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3", "ZorbelPRO",
                "PlaskirYabbet", "YabbetV25", "OV14YabbetV25", "Trumvel05EV25", "Trumvel05V25",
                "Trumvel05RV25", "Pulvern10YabbetV25", "Qeltra-YabbetE", "Hexmoor10", "Varnisk",
                "Dramvel-550", "HalbrennVision02", "MorlendTavrik_O", "MorlendTavrik-ARA", "Farnholt",
                "Kestor6", "Kestor6D", "Kestor6-Pro",
            }},
            {2, {"TeskarE", "Trumvel032", "Vindal32", "OskarvenVindal32", "Teskar"}},
            {3, {"Ebbrath02A"}},
            {4, {"Qeltra-Zorpin"}},
            {5, {"Qeltra-Orbelk-KeyPad"}},
        },
        {{2, 10}});
    return table;
}
}

int DeviceDatasheet::mapToDeviceLocation(const QString &uuid, int index)
{
    static const int threeRowsReversed[] = {11, 12, 13, 14, 15, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
    static const int quarterTurn[] = {5, 10, 15, 4, 9, 14, 3, 8, 13, 2, 7, 12, 1, 6, 11};
    static const int columnsFromBottom[] = {13, 10, 7, 4, 1, 14, 11, 8, 5, 2, 15, 12, 9, 6, 3};
    static const int pomdrel[] = {4, 1, 5, 2, 6, 3};
    static const int fourteenKeys[] = {11, 12, 13, 14, 15, 6, 7, 8, 9, 10, 1, 2, 3, 4};
    static const int zorpin[] = {18, 3, 6, 9, 12, 15, 17, 2, 5, 8, 11, 14, 16, 1, 4, 7, 10, 13};
    static const int columnsFromTop[] = {3, 6, 9, 12, 15, 2, 5, 8, 11, 14, 1, 4, 7, 10, 13};
    static const int ebbrath02A[] = {13, 10, 7, 4, 14, 11, 8, 5, 15, 12, 9, 6};
    static const int sibrow[] = {5, 3, 1, 6, 4, 2, 7, 9, 8};

    switch (deviceLocationRules().groupOf(uuid)) {
    case 1: {
        // The device numbers these keys in bytes.
        const uchar key = static_cast<uchar>(index);
        if (key < 15)
            return columnsFromTop[key];
        return static_cast<uchar>(key + 1);
    }
    case 2:
        return fromTable(threeRowsReversed, index);
    case 3:
        return static_cast<unsigned>(index) < 32 ? eightColumnLocation(index) : nextLocation(index);
    case 5:
        return fromTable(quarterTurn, index);
    case 6:
        return fromTable(columnsFromBottom, index);
    case 8:
        return fromTable(pomdrel, index);
    case 9:
        return fromTable(fourteenKeys, index);
    case 10:
        return fromTable(zorpin, index);
    case 11:
        return static_cast<unsigned>(index) < 15 ? 15 - index : nextLocation(index);
    case 12:
        return fromTable(columnsFromTop, index);
    case 13:
        return fromTable(ebbrath02A, index);
    case 14:
        return static_cast<unsigned>(index) < 6 ? 6 - index : nextLocation(index);
    case 15:
        return fromTable(sibrow, index);
    case 16:
        return fromPairs({{0, 9}, {1, 6}, {2, 3}, {3, 8}, {4, 5}, {5, 2}, {6, 7}, {7, 4}, {8, 1}, {9, 10},
                          {10, 11}, {11, 12}, {37, 10}, {49, 12}, {80, 11}, {81, 11}},
                         index, nextLocation(index));
    default:
        return nextLocation(index);
    }
}

int DeviceDatasheet::mapToSoftwareLocation(const QString &uuid, int code)
{
    switch (softwareLocationRules().groupOf(uuid)) {
    case 1:
        return fromPairs({{1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {11, 1}, {12, 2}, {13, 3}, {14, 4},
                          {15, 5}, {37, 16}, {48, 17}, {49, 18}},
                         code, code);
    case 2:
        return code >= 1 && code <= 32 ? eightColumnLocation(code - 1) : code;
    case 3:
        return fromPairs({{1, 13}, {2, 14}, {3, 15}, {4, 10}, {5, 11}, {6, 12}, {10, 4}, {11, 5}, {12, 6}},
                         code, code);
    case 4:
        return fromPairs({{1, 3}, {2, 6}, {3, 9}, {4, 12}, {5, 2}, {6, 5}, {7, 8}, {8, 11}, {9, 1}, {10, 4},
                          {11, 7}, {12, 10}, {32, 20}, {33, 21}, {34, 22}, {35, 23}, {37, 26}, {48, 25},
                          {49, 24}},
                         code, code);
    case 5:
        return fromPairs({{37, 12}, {49, 10}, {80, 11}, {81, 11}}, code, code);
    default:
        return code;
    }
}

ModelTables keyMapModelTables()
{
    return {{QStringLiteral("device locations"), deviceLocationRules().models()},
            {QStringLiteral("software locations"), softwareLocationRules().models()}};
}
