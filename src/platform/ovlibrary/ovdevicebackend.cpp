/*
 * Supplies the behaviour a transport inherits when it implements just the pure virtual calls. Both
 * upload calls go through the virtual submit and then signal completion themselves, a picture
 * offered is declined, and steps map to command words.
 */
#include "ovdevicebackend.h"

OVDeviceBackend::OVDeviceBackend(QObject *parent)
    : QObject(parent)
{
}

void OVDeviceBackend::submitUpload(const QList<ImageStruct> &records)
{
    submit(records);
    // One signal covers the whole list: three records report 3 of 3, an empty list 0 of 0.
    emit uploadProgress(int(records.size()), int(records.size()));
}

void OVDeviceBackend::submitMedia(const QList<ImageStruct> &records)
{
    const int total = int(records.size());
    // Goes out before submit, so a listener knows the maximum before the progress signal reaches
    // it.
    emit uploadStarted(total);
    submit(records);
    emit uploadProgress(total, total);
}

bool OVDeviceBackend::takePicture(const QImage &)
{
    return false;
}

QByteArray OVDeviceBackend::stepName(OVDeviceStep step)
{
    // No default label: a compiler with switch warnings on can then point out a step added to the
    // enum but not here.
    switch (step) {
    case OVDeviceStep::StopOutput: return "STOP";
    case OVDeviceStep::Standby: return "STANDBY";
    case OVDeviceStep::ScreenOff: return "SCROFF";
    case OVDeviceStep::ScreenOffTime: return "SCRTIME";
    case OVDeviceStep::Brightness: return "LIG";
    case OVDeviceStep::Reset: return "RESET";
    case OVDeviceStep::Wake: return "DIS";
    case OVDeviceStep::ClearAllKeys: return "CLEKEYS";
    case OVDeviceStep::Refresh: return "STP";
    case OVDeviceStep::ClearWholeScreen: return "CLE";
    case OVDeviceStep::LinkUp: return "LINKUP";
    case OVDeviceStep::CalibrationReset: return "CALRESET";
    case OVDeviceStep::CalibrationRestart: return "CALRESTART";
    case OVDeviceStep::LeaveKeyMode: return "LEAVEKEY";
    case OVDeviceStep::ProfileLoaded: return "PROFILE";
    case OVDeviceStep::ModeChanged: return "MODE";
    case OVDeviceStep::ChangeDirection: return "DIRECTION";
    case OVDeviceStep::BLEF: return "BLEF";
    case OVDeviceStep::DiscardWaiting: return {};
    case OVDeviceStep::ClearKey: return "CLEKEY";
    case OVDeviceStep::StopUpload: return "STOPUPLOAD";
    case OVDeviceStep::LogoState: return "LOGOSTATE";
    }
    return {};
}
