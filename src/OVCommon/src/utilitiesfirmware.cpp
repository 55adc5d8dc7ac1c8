#include "utilities.h"

QMap<QString, bool> Utilities::Dev_firmware_Ver;
