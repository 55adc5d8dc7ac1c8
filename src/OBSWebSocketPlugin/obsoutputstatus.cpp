#include "obsoutputstatus.h"

OBSOutputStatus::OBSOutputStatus(const QString &message) : OBSRecord(fromResponse(message)) {}

bool OBSOutputStatus::outputActive() const
{
    return boolean(QStringLiteral("outputActive"));
}

void OBSOutputStatus::setOutputActive(bool value)
{
    set(QStringLiteral("outputActive"), value);
}

bool OBSOutputStatus::outputPaused() const
{
    return boolean(QStringLiteral("outputPaused"));
}

void OBSOutputStatus::setOutputPaused(bool value)
{
    set(QStringLiteral("outputPaused"), value);
}

bool OBSOutputStatus::outputReconnecting() const
{
    return boolean(QStringLiteral("outputReconnecting"));
}

void OBSOutputStatus::setOutputReconnecting(bool value)
{
    set(QStringLiteral("outputReconnecting"), value);
}

QString OBSOutputStatus::outputPath() const
{
    return text(QStringLiteral("outputPath"));
}

void OBSOutputStatus::setOutputPath(const QString &value)
{
    set(QStringLiteral("outputPath"), value);
}

QString OBSOutputStatus::outputTimecode() const
{
    return text(QStringLiteral("outputTimecode"));
}

void OBSOutputStatus::setOutputTimecode(const QString &value)
{
    set(QStringLiteral("outputTimecode"), value);
}

int OBSOutputStatus::outputDuration() const
{
    return integer(QStringLiteral("outputDuration"));
}

void OBSOutputStatus::setOutputDuration(int value)
{
    set(QStringLiteral("outputDuration"), value);
}

double OBSOutputStatus::outputCongestion() const
{
    return real(QStringLiteral("outputCongestion"));
}

void OBSOutputStatus::setOutputCongestion(double value)
{
    set(QStringLiteral("outputCongestion"), value);
}

int OBSOutputStatus::outputBytes() const
{
    return integer(QStringLiteral("outputBytes"));
}

void OBSOutputStatus::setOutputBytes(int value)
{
    set(QStringLiteral("outputBytes"), value);
}

int OBSOutputStatus::outputSkippedFrames() const
{
    return integer(QStringLiteral("outputSkippedFrames"));
}

void OBSOutputStatus::setOutputSkippedFrames(int value)
{
    set(QStringLiteral("outputSkippedFrames"), value);
}

int OBSOutputStatus::outputTotalFrames() const
{
    return integer(QStringLiteral("outputTotalFrames"));
}

void OBSOutputStatus::setOutputTotalFrames(int value)
{
    set(QStringLiteral("outputTotalFrames"), value);
}

void OBSOutputStatus::setOutputStatus(const QJsonObject &data)
{
    m_data = data;
}
