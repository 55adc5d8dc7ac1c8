/*
 * Asks ConfigFile for each value at every call and keeps none; the port has its own range check,
 * while the two limits go through positiveValue.
 */
#include "testdevicesettings.h"

#include "configfile.h"

namespace {
constexpr quint16 defaultPort = 18619;
}

quint16 TestDeviceSettings::port()
{
    bool ok = false;
    const int port = ConfigFile::value(QStringLiteral("TestDevice/Port"), defaultPort).toInt(&ok);
    // 0, 65536 or text that is no number gives the default; the bare cast would turn 65536 into 0.
    return ok && port > 0 && port <= 0xFFFF ? quint16(port) : defaultPort;
}

QString TestDeviceSettings::allowListAddress()
{
    return ConfigFile::value(QStringLiteral("TestDevice/AllowListAddress"), QString()).toString();
}

int TestDeviceSettings::maxConnections()
{
    return ConfigFile::positiveValue(QStringLiteral("TestDevice/MaxConnections"), 16);
}

int TestDeviceSettings::greetingTimeoutMs()
{
    return ConfigFile::positiveValue(QStringLiteral("TestDevice/GreetingTimeout"), 10000);
}
