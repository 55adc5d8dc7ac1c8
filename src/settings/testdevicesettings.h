#pragma once

#include <QString>

// Where the test-device server listens and where its allow-list is fetched, in the main settings file.
class TestDeviceSettings
{
public:
    // "TestDevice/Port", 18619 when not set; the server listens on 127.0.0.1 only.
    static quint16 port();
    // "TestDevice/AllowListAddress", the base address the allow-list path is appended to; empty
    // when not set, which admits no test device.
    static QString allowListAddress();
    // "TestDevice/MaxConnections", 16 when not set: connections past it are refused.
    static int maxConnections();
    // "TestDevice/GreetingTimeout" in ms, 10000 when not set: a connection that has not greeted by
    // then is closed.
    static int greetingTimeoutMs();
};
