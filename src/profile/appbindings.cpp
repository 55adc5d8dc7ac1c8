#include "appbindings.h"

#include <QRegularExpression>

namespace AppBindings {

QStringList read(const QJsonObject &manifest)
{
    QStringList identifiers;
    for (int i = 0; i < shownSlots; ++i)
        identifiers.append(manifest.value(QStringLiteral("AppIdentifier%1").arg(i)).toString());
    const QString mark = QStringLiteral("AppIdentifier%1").arg(defaultSceneSlot);
    if (manifest.contains(mark))
        identifiers.append(manifest.value(mark).toString());
    return identifiers;
}

void write(QJsonObject &manifest, const QStringList &identifiers)
{
    const int size = int(identifiers.size());
    for (int i = 0; i < size; ++i)
        manifest.insert(QStringLiteral("AppIdentifier%1").arg(i), identifiers.at(i));
    static const QRegularExpression numbered(QStringLiteral("^AppIdentifier(\\d+)$"));
    for (const QString &key : manifest.keys()) {
        const QRegularExpressionMatch match = numbered.match(key);
        if (match.hasMatch() && match.captured(1).toInt() >= size)
            manifest.remove(key);
    }
}

}
