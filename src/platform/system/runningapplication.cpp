#include "runningapplication.h"

#include <QFileInfo>

bool RunningApplication::isIdentifiedBy(const QString &identifier) const
{
    if (identifier.isEmpty())
        return false;
    if (!executable.isEmpty()) {
        if (identifier == executable || identifier == QFileInfo(executable).fileName())
            return true;
    }
    QString name = identifier;
    if (name.endsWith(QLatin1String(".desktop")))
        name.chop(8);
    for (const QString &className : classNames) {
        if (className.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
