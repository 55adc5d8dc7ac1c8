#pragma once

#include <QString>

// A text of the OBS forms in the user's language, with the default text when the table has none.
QString obsText(const char *key, const char *fallback);
