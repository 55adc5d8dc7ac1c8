#pragma once

#include <QString>

// Texts made fit to be logged or shown: links keep their form, their tokens go.
namespace TokenRedaction {
// The text with the value of every "token=" parameter (any case, "access_token=" too) replaced by "***".
QString redacted(const QString &text);
}
