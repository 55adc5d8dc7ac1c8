#include "obsoutputstatechanged.h"

OBSOutputStateChanged::OBSOutputStateChanged(const QString &message) : OBSRecord(fromResponse(message)) {}

bool OBSOutputStateChanged::outputActive() const
{
    return boolean(QStringLiteral("outputActive"));
}

QString OBSOutputStateChanged::outputPath() const
{
    return text(QStringLiteral("outputPath"));
}

QString OBSOutputStateChanged::outputState() const
{
    return text(QStringLiteral("outputState"));
}
