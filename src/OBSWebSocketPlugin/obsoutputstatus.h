#pragma once

#include "obsrecord.h"

#include <QMetaType>

// The answer of GetStreamStatus or GetRecordStatus.
class OBSOutputStatus : public OBSRecord
{
public:
    OBSOutputStatus() = default;
    // From the text of a whole response message.
    explicit OBSOutputStatus(const QString &message);

    bool outputActive() const;
    void setOutputActive(bool value);
    bool outputPaused() const;
    void setOutputPaused(bool value);
    bool outputReconnecting() const;
    void setOutputReconnecting(bool value);
    QString outputPath() const;
    void setOutputPath(const QString &value);
    QString outputTimecode() const;
    void setOutputTimecode(const QString &value);
    int outputDuration() const;
    void setOutputDuration(int value);
    double outputCongestion() const;
    void setOutputCongestion(double value);
    int outputBytes() const;
    void setOutputBytes(int value);
    int outputSkippedFrames() const;
    void setOutputSkippedFrames(int value);
    int outputTotalFrames() const;
    void setOutputTotalFrames(int value);
    void setOutputStatus(const QJsonObject &data);
};

Q_DECLARE_METATYPE(OBSOutputStatus)
