#include "defaultprofilelists.h"

#include <initializer_list>

namespace {
using Names = std::initializer_list<const char *>;

// The forty names of a newly connected model's defaults.
const Names newModelList = {
    "KeyBoard.orvaneProfile", "内网电脑默认面板.orvaneProfile", "外网电脑默认面板.orvaneProfile",
    "软件.orvaneProfile", "Premiere Pro .orvaneProfile", "AI.orvaneProfile", "BELLOMAR MODE.orvaneProfile",
    "WINDOWS 控制.orvaneProfile", "Windows Controller.orvaneProfile", "Mac控制.orvaneProfile",
    "常用网站.orvaneProfile", "Favorite Web.orvaneProfile", "Favorite Websites.orvaneProfile",
    "信息看板.orvaneProfile", "Info. Board.orvaneProfile", "Touchbar.orvaneProfile", "音乐控制台.orvaneProfile",
    "Music Console.orvaneProfile", "直播 OBS 控制.orvaneProfile", "OBS.orvaneProfile",
    "OBS Live Stream.orvaneProfile", "Word.orvaneProfile", "Photoshop.orvaneProfile", "画图.orvaneProfile",
    "Windowspaint.orvaneProfile", "LOL.orvaneProfile", "Информационная панель.orvaneProfile",
    "Консоль музыки.orvaneProfile", "Сцена по умолчанию.orvaneProfile",
    "Часто используемые сайты.orvaneProfile", "one.orvaneProfile", "two.orvaneProfile", "three.orvaneProfile",
    "four.orvaneProfile", "five.orvaneProfile", "six.orvaneProfile", "seven.orvaneProfile",
    "eight.orvaneProfile", "nine.orvaneProfile", "ten.orvaneProfile",
};

// List A: the first-start names of most editions (the forty above and "tttttmp" after "LOL").
const Names listA = {
    "KeyBoard.orvaneProfile", "内网电脑默认面板.orvaneProfile", "外网电脑默认面板.orvaneProfile",
    "软件.orvaneProfile", "Premiere Pro .orvaneProfile", "AI.orvaneProfile", "BELLOMAR MODE.orvaneProfile",
    "WINDOWS 控制.orvaneProfile", "Windows Controller.orvaneProfile", "Mac控制.orvaneProfile",
    "常用网站.orvaneProfile", "Favorite Web.orvaneProfile", "Favorite Websites.orvaneProfile",
    "信息看板.orvaneProfile", "Info. Board.orvaneProfile", "Touchbar.orvaneProfile", "音乐控制台.orvaneProfile",
    "Music Console.orvaneProfile", "直播 OBS 控制.orvaneProfile", "OBS.orvaneProfile",
    "OBS Live Stream.orvaneProfile", "Word.orvaneProfile", "Photoshop.orvaneProfile", "画图.orvaneProfile",
    "Windowspaint.orvaneProfile", "LOL.orvaneProfile", "tttttmp.orvaneProfile",
    "Информационная панель.orvaneProfile", "Консоль музыки.orvaneProfile",
    "Сцена по умолчанию.orvaneProfile", "Часто используемые сайты.orvaneProfile", "one.orvaneProfile",
    "two.orvaneProfile", "three.orvaneProfile", "four.orvaneProfile", "five.orvaneProfile", "six.orvaneProfile",
    "seven.orvaneProfile", "eight.orvaneProfile", "nine.orvaneProfile", "ten.orvaneProfile",
};

// List B: "KALVETTI".
const Names listB = {
    "Favorite Web.orvaneProfile", "Music Console.orvaneProfile", "Word.orvaneProfile", "Excel.orvaneProfile",
    "Photoshop.orvaneProfile", "illustrator.orvaneProfile", "Mail.orvaneProfile",
};

// List C: "VENDROSK_DECK".
const Names listC = {
    "Information Panel.vendroskdeckProfile", "Go to webpage.vendroskdeckProfile",
    "Windows Controller.vendroskdeckProfile", "Mac Controller.vendroskdeckProfile",
    "Media Controllers.vendroskdeckProfile",
};

// List D: the catch-up pass.
const Names listD = {
    "BELLOMAR MODE.orvaneProfile", "WINDOWS 控制.orvaneProfile", "Windows Controller.orvaneProfile",
    "Mac控制.orvaneProfile", "常用网站.orvaneProfile", "Favorite Web.orvaneProfile",
    "Favorite Websites.orvaneProfile", "信息看板.orvaneProfile", "Info. Board.orvaneProfile",
    "Touchbar.orvaneProfile", "音乐控制台.orvaneProfile", "Music Console.orvaneProfile",
    "直播 OBS 控制.orvaneProfile", "OBS.orvaneProfile", "OBS Live Stream.orvaneProfile", "Word.orvaneProfile",
    "Photoshop.orvaneProfile", "画图.orvaneProfile", "Windowspaint.orvaneProfile",
};

// A row's language folder for a model folder at the language index; the empty text leaves the
// whole row without folders.
using LanguageRule = QString (*)(const QString &folder, int index);

QString zhEn(const QString &, int index) { return index == 0 ? QStringLiteral("zh") : QStringLiteral("en"); }
QString english(const QString &, int) { return QStringLiteral("en"); }
QString korean(const QString &, int) { return QStringLiteral("ko"); }
QString japanese(const QString &, int) { return QStringLiteral("ja"); }

QString verrow(const QString &folder, int index)
{
    if (folder == QLatin1String("skarnolTavrikV3") || folder == QLatin1String("skarnolTavrikYabbet"))
        return QStringLiteral("en");
    return zhEn(folder, index);
}
QString verrowQuelbry(const QString &, int index) { return index == 0 ? QStringLiteral("zh") : QString(); }
QString plaskir(const QString &, int index)
{
    return index == 0 ? QStringLiteral("zh") : index == 7 ? QStringLiteral("ja") : QStringLiteral("en");
}
QString selvarn(const QString &, int index)
{
    return index == 0 ? QStringLiteral("zh") : index == 8 ? QStringLiteral("ko") : QStringLiteral("en");
}
QString krelvish(const QString &, int index) { return index == 1 ? QStringLiteral("en") : QStringLiteral("pl"); }
QString gilvane(const QString &, int index)
{
    return index == 0 ? QStringLiteral("ru") : index == 1 ? QStringLiteral("en") : QString();
}
QString rusmenda(const QString &, int index) { return index == 0 ? QStringLiteral("zh") : QStringLiteral("ko"); }
QString tindrow(const QString &, int index) { return index == 0 ? QStringLiteral("ko") : QStringLiteral("en"); }

struct Row
{
    const char *edition;
    Names folders;
    LanguageRule language;
};

// The main-pass folders of every edition but the "KELVORN" ones, keyed by exact edition identifier.
const Row rows[] = {
    {"Verrow",
     {"TavrikV3",    "TavrikV3E",     "Tavrik",       "TavrikV2",      "TavrikV25",        "TavrikS",
      "Moskiv",      "QuibelD",       "KazzikD",      "KazzikDCH",     "Luntra",           "LuntraE",
      "LuntraV25",   "LuntraV25E",    "TavrikYabbet", "TavrikYabbetE", "Varnisk",          "Gorvat",
      "GorvatE",     "PlondaV25",     "PlondaV25E",   "PlondaV3",      "SibrowPro",        "SibrowProUS",
      "SibrowProEU", "Brennic2",      "Vizezo",       "VizezoE",       "TavrikSV3",        "YabbetPro",
      "YabbetProE",  "VizezoV3",      "VizezoV3E",    "VizezoPro",     "VizezoProE",       "Kivvel",
      "KivvelE",     "Teskar",        "TeskarE",      "TRUSSELK43721377", "skarnolTavrikV3", "skarnolTavrikYabbet",
      "Mini",        "MiniW",         "SibrowProWUS", "Tovrin75",      "Fostrum001",       "Fostrum002"},
     verrow},
    {"VerrowQuelbry",
     {"TavrikV3", "Tavrik", "TavrikV2", "TavrikV25", "TavrikS", "Moskiv", "QuibelD", "KazzikD", "Luntra",
      "LuntraE", "LuntraV25", "LuntraV25E", "TavrikYabbet", "TavrikYabbetE", "Varnisk", "Gorvat", "GorvatE",
      "PlondaV25", "PlondaV25E"},
     verrowQuelbry},
    {"PlaskirWistel",
     {"PlaskirTavrikV3", "PlaskirTavrikSV3", "PlaskirPlonda", "PlaskirGorvat", "PlaskirLuntra", "PlaskirYabbet",
      "PlaskirYabbetPro", "PlaskirSibrowPro", "PlaskirVizezoV3", "Kivvel", "PlaskirKivvel", "PlaskirTeskar",
      "Mini", "MiniW"},
     plaskir},
    {"Selvarn", {"YestromTravonel"}, selvarn},
    {"KRELVISH", {"Sturvel", "SturvelV3", "SturvelKN"}, krelvish},
    {"Gilvane", {"Luntra-R", "TavrikS-R"}, gilvane},
    {"RUSMENDA", {"Merdolin"}, rusmenda},
    {"TindrowCR", {"OV16GorvatV25", "SibrowProUS", "Vindal32"}, tindrow},
    {"VENDROSK_DECK",
     {"Pulvern115", "Pulvern183", "Pulvern16Luntra", "Pulvern12P8", "Pulvern10YabbetV25", "Pulvern16LuntraV25",
      "Pulvern15B3"},
     korean},
    {"KALVETTI", {"KALVETTI-STREAM", "KALVETTIDIAL"}, japanese},
    {"NIMBREL_TM_GRID",
     {"NIMBREL_TM_CPGorvat", "NIMBREL_TM_CPLuntra", "NIMBREL_TM_CPYabbetP", "NIMBREL_TM_CPYabbet",
      "NIMBREL_TM_CPVizezoP", "SibrowProUS"},
     english},
    {"Zorbel-ONE", {"Zorbel-ONE", "Zorbel-ONEV3", "Zorbel-TWO", "Zorbel-TWOV25", "ZorbelPRO", "ZorbelNEO", "SibrowProEU"},
     english},
    {"Nuvarek", {"NuvarekTavrikV3", "NuvarekVizezoV3", "SibrowProUS"}, english},
    {"skarnol", {"skarnolTavrikV3", "skarnolTavrikYabbet"}, english},
    {"SorquelHub", {"Sorquel_Saquen", "Sorquel_Saquen_G", "Sorquel_Saquen_G_Max"}, zhEn},
    {"Vasklin", {"Hexmoor15", "Hexmoor10"}, zhEn},
    {"PLENVAR", {"PLENVAR"}, zhEn},
    {"Hulveth", {"SibrowProUS"}, zhEn},
    {"YENTRODeck", {"yentroLuntra"}, zhEn},
    {"FIRE_GREVANTH", {"Wrenfall-OV1", "Wrenfall-OV2", "Wrenfall-OV3", "Wrenfall-OV4", "PlaskirSibrowPro"}, zhEn},
    {"PALLIMER", {"BrimwellPro", "BrimwellProV2", "BrimwellProKB"}, zhEn},
    {"VEMLOST", {"VEMLOST"}, zhEn},
    {"ARDULEN", {"ARDULENLuntra", "ARDULENTavrikSV3"}, zhEn},
    {"BRAZZEL", {"BRAZZEL_Kestor15"}, zhEn},
    {"QeltraMoskivTC", {"QeltraMoskivTC"}, zhEn},
    {"Ostreval", {"Bemarro35", "Gwendral", "Bemarro61"}, zhEn},
    {"HEMBRAST", {"TavrikSV3"}, zhEn},
    {"Lotvenna_Quandrel", {"Lotvenna_Quandrel"}, zhEn},
    {"Fennoral", {"TavrikV3"}, zhEn},
    {"Voskelm", {"Dramvel-550", "Dramvel-551", "Dramvel550V3", "YabbetV25", "Dramvel-553", "FellorinPlayDeck"}, zhEn},
    {"Bellomar",
     {"HalbrennVision01", "HalbrennVision01V3", "HalbrennVision02", "HalbrennV2_TavrikV3", "HalbrennS2",
      "HalbrennS3", "HalbrennS1"},
     zhEn},
    {"ORVANE_Morskal", {"Morskal", "Morskal-1", "Morskal-1V3", "Lunkett-1", "Lunkett-2"}, zhEn},
    {"ORVANE_Gastrel", {"Gastrel"}, zhEn},
    {"PRENWICK", {"Vandrel"}, zhEn},
    {"Dwimmel", {"DwimmelTavrikV3"}, zhEn},
    {"Quilbar_Nebrisk", {"TRUSSELK43721377"}, zhEn},
    {"OrvanePomdrel", {"Pomdrel"}, zhEn},
    {"OrvaneLunkett-1", {"Lunkett-1"}, zhEn},
    {"Cavrindo", {"Farnholt"}, zhEn},
    {"Oskarven", {"OskarvenVindal15", "OskarvenVindal6", "OskarvenVindal10", "OskarvenVindal32"}, zhEn},
    {"DUBRENK", {"Korvain-554", "Korvain-5539"}, zhEn},
    {"Tiburno-Ruvessa001", {"Ruvessa001", "Ruvessa001V3", "Tiburno-Ruvessa001", "Ruvessa002", "Ruvessa003"}, zhEn},
    {"Tiburno-Nestarin", {"Gimbrost"}, zhEn},
    {"Tiburno-Stavenholt", {"TiburnoEbbrath03AV3Device", "Ebbrath06A"}, zhEn},
    {"jorvesta", {"Kestor6", "Kestor6D", "Kestor6-Pro", "Kestor8"}, zhEn},
    {"orvaneMoskiv", {"orvaneMoskiv"}, zhEn},
};

// The "KELVORN" row: three groups of folders, each with its own language.
const Names kelvornGroupA = {"Trumvel815Trumvel815", "Trumvel153E",   "Trumvel153EV3",  "Trumvel153EPlus",
                             "Trumvel03E",           "Trumvel05EV25", "Trumvel03EV25",  "kelvornGorvatE",
                             "Trumvel05EPro",        "Trumvel01E",    "Trumvel032"};
const Names kelvornGroupB = {"Trumvel815Trumvel815", "Trumvel153R",   "Trumvel153RV3", "Trumvel03R",
                             "Trumvel05RV25",        "Trumvel03RV25", "kelvornGorvatR"};
const Names kelvornGroupC = {"Trumvel815Trumvel815", "Trumvel153",   "Trumvel153V3",  "Trumvel03",
                             "Trumvel05V25",         "Trumvel03V25", "kelvornGorvat", "Trumvel05Pro"};

QStringList toList(Names names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromUtf8(name));
    return list;
}

void append(QList<DefaultProfileLists::Folder> &list, Names folders, const QString &language)
{
    for (const char *folder : folders)
        list.append({QString::fromUtf8(folder), language});
}

QList<DefaultProfileLists::Folder> kelvornFolders(int index)
{
    const QString local = index == 0 ? QStringLiteral("zh") : index == 1 ? QStringLiteral("zh_HK")
                                                           : index == 9 ? QStringLiteral("ru")
                                                                        : QStringLiteral("en");
    const bool chinese = local == QLatin1String("zh") || local == QLatin1String("zh_HK");
    QList<DefaultProfileLists::Folder> list;
    append(list, kelvornGroupA, chinese ? local : QStringLiteral("en"));
    append(list, kelvornGroupB, QStringLiteral("ru"));
    append(list, kelvornGroupC, chinese ? local : QStringLiteral("zh"));
    return list;
}
}

namespace DefaultProfileLists {

QStringList newModelNames(const QString &edition)
{
    if (edition == QLatin1String("KALVETTI"))
        return toList(listB);
    if (edition == QLatin1String("VENDROSK_DECK"))
        return toList(listC);
    return toList(newModelList);
}

QStringList mainPassNames(const QString &edition)
{
    if (edition == QLatin1String("KALVETTI"))
        return toList(listB);
    if (edition == QLatin1String("VENDROSK_DECK"))
        return toList(listC);
    return toList(listA);
}

QList<Folder> mainPassFolders(const QString &edition, int languageIndex)
{
    if (edition.contains(QLatin1String("KELVORN")))
        return kelvornFolders(languageIndex);
    for (const Row &row : rows) {
        if (edition != QLatin1String(row.edition))
            continue;
        QList<Folder> list;
        for (const char *name : row.folders) {
            const QString folder = QString::fromUtf8(name);
            const QString language = row.language(folder, languageIndex);
            if (language.isEmpty())
                return {};
            list.append({folder, language});
        }
        return list;
    }
    return {};
}

QStringList catchUpNames(const QString &edition)
{
    return toList(edition == QLatin1String("VENDROSK_DECK") ? listC : listD);
}

QList<Folder> catchUpFolders(const QString &edition, int languageIndex)
{
    if (edition != QLatin1String("Verrow"))
        return {};
    QList<Folder> list;
    append(list, {"Luntra", "LuntraV25", "LuntraV25E"}, zhEn(QString(), languageIndex));
    return list;
}
}
