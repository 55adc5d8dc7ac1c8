#include "modelspage.h"

#include <QFile>
#include <QRegularExpression>

namespace ModelsPage {
namespace {
QStringList cells(const QString &row)
{
    QStringList parts = row.trimmed().split(QLatin1Char('|'));
    if (parts.size() < 3)
        return {};
    parts.removeFirst();
    parts.removeLast();
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

QString unquoted(const QString &text)
{
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))
               ? text.mid(1, text.size() - 2)
               : text;
}

QList<QByteArray> backticked(const QString &text)
{
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    QList<QByteArray> found;
    for (auto match = quoted.globalMatch(text); match.hasNext();)
        found.append(match.next().captured(1).toUtf8());
    return found;
}
}

QString path()
{
    return QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../docs/models.md");
}

QList<Family> read(const QString &pagePath, QString *error)
{
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(pagePath);
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QList<Family> families;
    enum { Before, Table, Sections } part = Before;
    Family *current = nullptr;
    bool inCodes = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("## "))) {
            part = line == QLatin1String("## Families") ? Table : part == Before ? Before : Sections;
            current = nullptr;
            continue;
        }
        if (part == Table) {
            const QStringList row = cells(line);
            if (row.size() < 4 || row.first() == QLatin1String("Family") || row.first().startsWith(QLatin1String("---")))
                continue;
            Family family;
            family.name = row.at(0);
            family.model = unquoted(row.at(1));
            family.usbId = row.at(2) == QStringLiteral("—") ? QString() : row.at(2);
            family.has = row.at(3);
            families.append(family);
            continue;
        }
        if (part != Sections)
            continue;
        if (line.startsWith(QLatin1String("### "))) {
            const QString name = line.mid(4).trimmed();
            current = nullptr;
            for (Family &family : families) {
                if (family.name == name)
                    current = &family;
            }
            if (!current) {
                *error = QStringLiteral("a section for a family the table does not list: %1").arg(name);
                return {};
            }
            inCodes = false;
            continue;
        }
        if (!current)
            continue;
        const QString trimmed = line.trimmed();
        if (line.startsWith(QLatin1String("    "))) {
            if (trimmed.startsWith(QLatin1String("ORVANE_DEVICE_BACKEND=")) && current->startLine.isEmpty()) {
                current->startLine = trimmed;
            } else if (inCodes) {
                QList<int> row;
                for (const QString &word : trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    row.append(word.toInt(nullptr, 0));
                current->keyCodes.append(row);
            }
            continue;
        }
        if (!trimmed.isEmpty())
            inCodes = trimmed.startsWith(QLatin1String("Key codes"));
        if (trimmed.startsWith(QLatin1String("First record:"))) {
            const QList<QByteArray> quoted = backticked(trimmed);
            const QList<QByteArray> words = quoted.value(0).split(' ');
            // "record SERIAL TYPE LOCATION PAYLOAD..."
            if (words.size() >= 4)
                current->firstRecord = words.mid(2).join(' ');
        } else if (trimmed.startsWith(QLatin1String("On screen:"))) {
            current->view = trimmed.mid(10).trimmed();
        } else if (trimmed.startsWith(QLatin1Char('|'))) {
            const QStringList row = cells(trimmed);
            const QList<QByteArray> quoted = backticked(row.value(0));
            if (row.size() >= 2 && !quoted.isEmpty())
                current->reports.append({quoted, row.at(1)});
        }
    }
    for (const Family &family : std::as_const(families)) {
        if (family.startLine.isEmpty() && !family.usbId.isEmpty()) {
            *error = QStringLiteral("the family %1 has no start line").arg(family.name);
            return {};
        }
    }
    return families;
}
}
