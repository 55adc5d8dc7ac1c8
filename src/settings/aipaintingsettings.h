#pragma once

#include <QString>

// The AI painting service in the main settings file.
class AiPaintingSettings
{
public:
    // "AIPainting/Endpoint": the address of the visual-AI API ("https://host"), empty until set; the
    // key-icon menu offers the AI page only while it is set.
    static QString endpoint();
};
