#include "ovdevicebackend.h"

OVDeviceBackend::OVDeviceBackend(QObject *parent)
    : QObject(parent)
{
}
