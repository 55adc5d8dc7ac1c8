#include "testdevicesettings.h"

#include "configfile.h"

namespace {
constexpr quint16 defaultPort = 18619;
}

quint16 TestDeviceSettings::port()
{
    bool ok = false;
    const int port = ConfigFile::value(QStringLiteral("TestDevice/Port"), defaultPort).toInt(&ok);
    return ok && port > 0 && port <= 0xFFFF ? quint16(port) : defaultPort;
}

QString TestDeviceSettings::allowListAddress()
{
    return ConfigFile::value(QStringLiteral("TestDevice/AllowListAddress"), QString()).toString();
}
