#include "regionaldevicecheck.h"

#include "editionsupportdevices.h"
#include "utilities.h"

#include <QLocale>
#include <QMultiHash>

namespace {
struct RegionalSets
{
    QMultiHash<int, int> international;
    QMultiHash<int, int> russia;
    QMultiHash<int, int> mainlandChina;
};

QMultiHash<int, int> supportMap(CustomSupportDevicesBase &&set)
{
    set.init();
    return set.deviceSupportedMap();
}

const RegionalSets &regionalSets()
{
    static const RegionalSets sets = [] {
        RegionalSets result;
        for (const auto &[vid, pid] : {std::pair{0x6602, 0x1000}, {0x6603, 0x1002}, {0x6603, 0x1005},
                                       {0x6603, 0x1011}, {0x6602, 0x1001}, {0x5548, 0x1008},
                                       {0x5548, 0x6676}, {0x5548, 0x1009}, {0x5548, 0x1012},
                                       {0x6603, 0x1016}})
            result.mainlandChina.insert(vid, pid);
        const QMultiHash<int, int> mainland = supportMap(KelvornZCustomSupportDevices());
        for (auto it = mainland.cbegin(); it != mainland.cend(); ++it)
            result.mainlandChina.insert(it.key(), it.value());
        result.russia = supportMap(KelvornRCustomSupportDevices());
        const QMultiHash<int, int> international = supportMap(KelvornECustomSupportDevices());
        for (auto it = international.cbegin(); it != international.cend(); ++it) {
            if (!result.russia.contains(it.key(), it.value()) && !mainland.contains(it.key(), it.value()))
                result.international.insert(it.key(), it.value());
        }
        for (QMultiHash<int, int> *set : {&result.international, &result.russia, &result.mainlandChina})
            set->remove(0x5548, 0x6672);
        return result;
    }();
    return sets;
}

QString regionalMessage(const char *version, const char *sales, const char *language)
{
    return QStringLiteral("This device is %1 version（Sales in %2 only)\nPlease switch the language to %3.\n"
                          "For further questions, please contact your dealer.")
        .arg(QLatin1String(version), QLatin1String(sales), QLatin1String(language));
}
}

bool RegionalDeviceCheck::appliesTo(const QString &edition)
{
    return edition == QLatin1String("Verrow") || edition == QLatin1String("KELVORN");
}

RegionalDeviceCheck::Result RegionalDeviceCheck::check(const QString &edition, int vid, int pid)
{
    Result result;
    if (!appliesTo(edition))
        return result;
    const RegionalSets &sets = regionalSets();
    const QString language = Utilities::getLanguageString(edition);
    // Each test that calls for a switch sets message, button and index together, so they never
    // come from different tests; a later test that needs a switch replaces an earlier one.
    const auto need = [&result](const char *version, const char *sales, const char *target, const char *button,
                                int index) {
        result = {true, regionalMessage(version, sales, target), QStringLiteral("Switch to %1").arg(button), index};
    };
    if (sets.international.contains(vid, pid) && (language == QLatin1String("zh_HK") || language == QLatin1String("ru")))
        need("not Russian/Chinese", "Russia/China", "English or other language supported", "English",
             Utilities::getEnglishCode(edition));
    if (sets.russia.contains(vid, pid) && language != QLatin1String("ru"))
        need("Russian", "Russia", "Russian", "Russian", Utilities::getRussianCode(edition));
    if (sets.mainlandChina.contains(vid, pid) && language != QLatin1String("zh_CN") && language != QLatin1String("zh_HK"))
        need("Chinese", "mainland China", "Simplified/Traditional Chinese", "Chinese",
             QLocale::system().script() == QLocale::TraditionalHanScript
                 ? Utilities::getTraditionalChinesesCode(edition)
                 : Utilities::getSimplifiedChineseCode(edition));
    return result;
}
