#include "folderbackkeyposition.h"

#include "devicedatasheet.h"

#include <QHash>

#include <vector>

namespace {
struct PositionRow
{
    int column;
    int row;
    int family;                        // matches every model of this hardware family when not 0
    std::vector<const char *> models;
};

// Tried in order; the first row that names the model (or its family) decides.
const PositionRow positionRows[] = {
    {0, 2, 0, {"Orvane[TavrikV2]", "TavrikV25", "TavrikV3", "Wrenfall-OV4", "skarnolTavrikV3", "DwimmelTavrikV3",
               "HalbrennVision02_TavrikV3", "Dramvel550V3", "PlondaV25", "PlondaV25E", "PlondaV3", "Wrenfall-OV3",
               "Pulvern15B3", "PlaskirPlonda", "TavrikV3E", "PlaskirTavrikV3", "NuvarekTavrikV3", "BrimwellPro",
               "Dramvel-550", "HalbrennVision02", "Farnholt", "Kestor6", "Kestor6-Pro", "Kestor6D", "Pestow",
               "KivvelE", "PlaskirKivvel", "Bemarro35", "MorlendTavrik-ARA", "MorlendTavrik_O"}},
    {2, 2, 2, {}},
    {2, 2, 0, {"TavrikS-R", "KALVETTI-STREAM", "BrimwellProV2", "Korvain-554", "PlaskirTavrikSV3", "Morskal_1V3",
               "HalbrennTavriksV3", "HalbrennVision01", "MorlendTavrikS-ARA", "Pulvern115", "Gwendral",
               "BRAZZEL_Kestor15", "Gastrel_Kestor15"}},
    {2, 0, 0, {"Morskal-1"}},
    {1, 1, 0, {"SibrowPro", "PlaskirSibrowPro", "SibrowProEU", "SibrowProWUS", "SibrowProUS", "Wrenfall-X85 PRO"}},
    {2, 1, 0, {"Bemarro61"}},
    {0, 2, 0, {"Qeltra-Yabbet", "Tavrik Brelon", "NIMBREL_TM_CPYabbet", "OskarvenVindal10", "SorquelSaquenG",
               "skarnolYabbet", "YabbetPro", "SorquelSaquenGMax", "Wrenfall-OV1", "YabbetProE", "Fostrum-001",
               "NIMBREL_TM_CPYabbetP", "Kestor8", "PlaskirYabbetPro", "Trumvel05Pro", "Trumvel05EPro", "HalbrennS3",
               "PlaskirYabbet", "ZorbelPRO", "YabbetV25", "Trumvel05EV25", "Trumvel05V25", "Trumvel05RV25",
               "Pulvern10YabbetV25", "OV14YabbetV25", "Ruvessa003Device", "Hexmoor10", "Qeltra-YabbetE", "Varnisk"}},
    {2, 0, 0, {"Qeltra-Zorpin"}},
    {2, 4, 0, {"Trumvel815", "Brumwick", "Lunkett-1", "Pulvern183"}},
};

// Model to the index of the first row naming it; built once.
const QHash<QString, int> &rowByModel()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> rows;
        for (int i = int(std::size(positionRows)) - 1; i >= 0; --i) {
            for (const char *model : positionRows[i].models)
                rows.insert(QString::fromUtf8(model), i);
        }
        return rows;
    }();
    return table;
}

QString coordinates(int column, int row)
{
    return QStringLiteral("%1,%2").arg(column).arg(row);
}
}

QString folderBackKeyCoordinates(const QString &model)
{
    const int listed = rowByModel().value(model, -1);
    // Only the family row can come before a row that names the model.
    const int familyRow = 1;
    if ((listed < 0 || listed > familyRow) && DeviceDatasheet::getOriginType(model) == positionRows[familyRow].family)
        return coordinates(positionRows[familyRow].column, positionRows[familyRow].row);
    if (listed >= 0)
        return coordinates(positionRows[listed].column, positionRows[listed].row);
    return coordinates(0, 0);
}
