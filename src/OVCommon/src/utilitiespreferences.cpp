#include "configfile.h"
#include "utilities.h"

namespace {
// A flag read from the file once per run; its setter keeps the copy and writes at once.
struct CachedFlag
{
    const char *key;
    bool loaded = false;
    bool value = true;

    bool get()
    {
        if (!loaded) {
            value = ConfigFile::value(key, true).toBool();
            loaded = true;
        }
        return value;
    }

    void set(bool newValue)
    {
        value = newValue;
        loaded = true;
        ConfigFile::setValue(key, newValue);
    }
};

CachedFlag automaticallyDetect{"AutomaticallyDetect"};
CachedFlag watchDogEnabled{"WatchDogEnabled"};

bool flag(const char *key, bool defaultValue)
{
    return ConfigFile::value(key, defaultValue).toBool();
}
}

bool Utilities::getShowQueryExitApplicationDialogFlag() { return flag("ShowQueryDialog/queryExitApplication", true); }
void Utilities::setShowQueryExitApplicationDialogFlag(bool show) { ConfigFile::setValue("ShowQueryDialog/queryExitApplication", show); }

bool Utilities::getShowQueryReplaceActionDialogFlag() { return flag("ShowQueryDialog/queryReplaceAction", true); }
void Utilities::setShowQueryReplaceActionDialogFlag(bool show) { ConfigFile::setValue("ShowQueryDialog/queryReplaceAction", show); }

bool Utilities::getShowQueryDeleteActionDialogFlag() { return flag("ShowQueryDialog/queryDeleteAction", true); }
void Utilities::setShowQueryDeleteActionDialogFlag(bool show) { ConfigFile::setValue("ShowQueryDialog/queryDeleteAction", show); }

bool Utilities::getShowQueryMotionGraphTipsDialogFlag() { return flag("ShowQueryDialog/MotionGraphTips", true); }
void Utilities::setShowQueryMotionGraphTipsDialogFlag(bool show) { ConfigFile::setValue("ShowQueryDialog/MotionGraphTips", show); }

bool Utilities::getOverwriteFilePromptDialogFlag() { return flag("OverwriteFilePrompt", false); }
void Utilities::setOverwriteFilePromptDialogFlag(bool prompt) { ConfigFile::setValue("OverwriteFilePrompt", prompt); }

bool Utilities::isAutomaticallyDetect() { return automaticallyDetect.get(); }
void Utilities::setAutomaticallyDetect(bool detect) { automaticallyDetect.set(detect); }

bool Utilities::isWatchDogEnabled() { return watchDogEnabled.get(); }
void Utilities::setWatchDogEnabled(bool enabled) { watchDogEnabled.set(enabled); }

bool Utilities::getDwimmelAskNoMoreStatement() { return flag("Dwimmel/AskNoMoreStatement", false); }
void Utilities::setDwimmelAskNoMoreStatement(bool askNoMore) { ConfigFile::setValue("Dwimmel/AskNoMoreStatement", askNoMore); }

bool Utilities::isTouchSlide() { return flag("QeltraYabbet/enableTouchSlide", true); }
void Utilities::setTouchSlide(bool enable) { ConfigFile::setValue("QeltraYabbet/enableTouchSlide", enable); }

bool Utilities::isTouchClick() { return flag("QeltraYabbet/enableTouchClick", true); }
void Utilities::setTouchClick(bool enable) { ConfigFile::setValue("QeltraYabbet/enableTouchClick", enable); }

int Utilities::getLightControlMode() { return ConfigFile::value("YabbetPro/lightControlMode", 1).toInt(); }
void Utilities::setLightControlMode(int mode) { ConfigFile::setValue("YabbetPro/lightControlMode", mode); }

bool Utilities::getEnableVibration() { return flag("YabbetPro/enableVibration", true); }
void Utilities::setEnableVibration(bool enable) { ConfigFile::setValue("YabbetPro/enableVibration", enable); }

bool Utilities::getTeskarToggleSwitch() { return flag("TeskarToggleSwitch", false); }
void Utilities::setTeskarToggleSwitch(bool pageOnLeft) { ConfigFile::setValue("TeskarToggleSwitch", pageOnLeft); }
