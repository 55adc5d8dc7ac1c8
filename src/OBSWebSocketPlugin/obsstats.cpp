/*
 * Gives typed access to the figures in a GetStats response. The constructor takes the whole
 * message text and hands the result of fromResponse to the OBSRecord base, and each getter then
 * looks up its own field there on every call. The key strings must match the names OBS sends,
 * since nothing at compile time ties them to the protocol.
 */
#include "obsstats.h"

OBSStats::OBSStats(const QString &message) : OBSRecord(fromResponse(message)) {}

double OBSStats::activeFps() const
{
    return real(QStringLiteral("activeFps"));
}

int OBSStats::renderTotalFrames() const
{
    return integer(QStringLiteral("renderTotalFrames"));
}

int OBSStats::renderSkippedFrames() const
{
    return integer(QStringLiteral("renderSkippedFrames"));
}

int OBSStats::outputTotalFrames() const
{
    return integer(QStringLiteral("outputTotalFrames"));
}

int OBSStats::outputSkippedFrames() const
{
    return integer(QStringLiteral("outputSkippedFrames"));
}

double OBSStats::averageFrameRenderTime() const
{
    return real(QStringLiteral("averageFrameRenderTime"));
}

double OBSStats::cpuUsage() const
{
    return real(QStringLiteral("cpuUsage"));
}

double OBSStats::memoryUsage() const
{
    return real(QStringLiteral("memoryUsage"));
}

double OBSStats::availableDiskSpace() const
{
    return real(QStringLiteral("availableDiskSpace"));
}

int OBSStats::webSocketSessionIncomingMessages() const
{
    return integer(QStringLiteral("webSocketSessionIncomingMessages"));
}

int OBSStats::webSocketSessionOutgoingMessages() const
{
    return integer(QStringLiteral("webSocketSessionOutgoingMessages"));
}
