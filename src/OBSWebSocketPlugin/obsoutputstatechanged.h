#pragma once

#include "obsrecord.h"

#include <QMetaType>

// The state of an output, read from a response text.
class OBSOutputStateChanged : public OBSRecord
{
public:
    OBSOutputStateChanged() = default;
    // From the text of a whole response message.
    explicit OBSOutputStateChanged(const QString &message);

    bool outputActive() const;
    QString outputPath() const;
    QString outputState() const;
};

Q_DECLARE_METATYPE(OBSOutputStateChanged)
