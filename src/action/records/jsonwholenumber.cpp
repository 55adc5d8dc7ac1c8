/*
 * Checks the range before converting, as casting a double outside int is undefined: 3.0 gives 3,
 * 2.5 and 3000000000 give 0.
 */
#include "jsonwholenumber.h"

#include <cmath>
#include <limits>

int jsonWholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < double(std::numeric_limits<int>::min())
        || number > double(std::numeric_limits<int>::max()))
        return 0;
    return int(number);
}
