/*
 * Declares a copyable record of OBS performance figures whose getters read from the OBSRecord
 * base, so it adds no fields.
 */
#pragma once

#include "obsrecord.h"

#include <QMetaType>

// The answer of GetStats.
class OBSStats : public OBSRecord
{
public:
    // Qt's metatype system needs a public default constructor.
    OBSStats() = default;
    // From the text of a whole response message.
    explicit OBSStats(const QString &message);

    double activeFps() const;
    int renderTotalFrames() const;
    int renderSkippedFrames() const;
    int outputTotalFrames() const;
    int outputSkippedFrames() const;
    double averageFrameRenderTime() const;
    double cpuUsage() const;
    double memoryUsage() const;
    double availableDiskSpace() const;
    int webSocketSessionIncomingMessages() const;
    int webSocketSessionOutgoingMessages() const;
};

// Must stay outside any namespace, after the complete class.
Q_DECLARE_METATYPE(OBSStats)
