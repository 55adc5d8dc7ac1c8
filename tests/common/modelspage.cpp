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

// A record or step as the page writes it, up to the "…" that ends what it gives of it.
QByteArray recordStart(const QByteArray &written)
{
    const QByteArray ellipsis = QStringLiteral("…").toUtf8();
    return written.endsWith(ellipsis) ? written.left(written.size() - ellipsis.size()) : written;
}

const QList<QPair<QString, ControlKind>> &kindNames()
{
    static const QList<QPair<QString, ControlKind>> names{{QStringLiteral("small screen"), ControlKind::SmallScreen},
                                                          {QStringLiteral("small key"), ControlKind::SmallKey},
                                                          {QStringLiteral("scene key"), ControlKind::SceneKey},
                                                          {QStringLiteral("knob"), ControlKind::Knob},
                                                          {QStringLiteral("key"), ControlKind::Key}};
    return names;
}

// A paragraph of the page: its lines joined by blanks.
struct Paragraph
{
    QString text;
    bool open = false;
};
}

QString path()
{
    return QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../docs/models.md");
}

QString nameOf(ControlKind kind)
{
    for (const auto &[name, named] : kindNames()) {
        if (named == kind)
            return name;
    }
    return {};
}

Claim claimOf(const QString &does, const QList<QByteArray> &lines)
{
    Claim claim;
    for (const QByteArray &written : backticked(does)) {
        if (written.startsWith("record ") || written.startsWith("step "))
            claim.records.append(recordStart(written));
    }
    static const QRegularExpression control(
        QStringLiteral("^(small screen|small key|scene key|knob|key) (\\d+) "
                       "(pressed and released|pressed|released|turned left|turned right|touched)\\b"));
    static const QRegularExpression scene(QStringLiteral("^(previous|default|next) scene\\b"));
    static const QRegularExpression page(QStringLiteral("^(previous|first|next) page\\b"));
    static const QRegularExpression numbered(QStringLiteral("^(status|display mode|mode|keyboard area) (\\d+)\\b"));
    static const QRegularExpression title(QStringLiteral("the title ends in \"([^\"]+)\""));
    QRegularExpressionMatch match;
    if ((match = control.match(does)).hasMatch()) {
        claim.effect = Effect::Control;
        for (const auto &[name, kind] : kindNames()) {
            if (name == match.captured(1))
                claim.control = kind;
        }
        claim.number = match.captured(2).toInt();
        claim.event = match.captured(3);
    } else if ((match = scene.match(does)).hasMatch()) {
        const QString which = match.captured(1);
        claim.effect = which == QLatin1String("previous") ? Effect::PreviousScene
                       : which == QLatin1String("default") ? Effect::DefaultScene
                                                            : Effect::NextScene;
    } else if ((match = page.match(does)).hasMatch()) {
        const QString which = match.captured(1);
        claim.effect = which == QLatin1String("previous") ? Effect::PreviousPage
                       : which == QLatin1String("first")  ? Effect::FirstPage
                                                          : Effect::NextPage;
    } else if ((match = numbered.match(does)).hasMatch()) {
        const QString what = match.captured(1);
        claim.effect = what == QLatin1String("status")         ? Effect::Status
                       : what == QLatin1String("display mode") ? Effect::DisplayMode
                       : what == QLatin1String("mode")         ? Effect::Mode
                                                               : Effect::KeyboardArea;
        claim.value = match.captured(2).toInt();
        if (claim.effect == Effect::Status)
            claim.title = title.match(does).captured(1);
    } else if (does.startsWith(QLatin1String("strip mode"))) {
        claim.effect = Effect::StripMode;
    } else if (!lines.isEmpty() && lines.first().startsWith("read ")) {
        claim.effect = Effect::Answer;
    }
    return claim;
}

QString backendOf(const QString &startLine, const QString &folder)
{
    QString setting = startLine.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('='), 1);
    setting.replace(QLatin1String("$try"), folder);
    return setting;
}

QString firmwareOf(const QString &startLine)
{
    const QString device = backendOf(startLine, QString()).section(QLatin1Char(','), 0, 0);
    return device.startsWith(QLatin1String("recording:")) ? device.section(QLatin1Char(':'), 4, 4) : QString();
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
    Paragraph paragraph;
    static const QRegularExpression otherModel(QStringLiteral("^Also .*\"([^\"]+)\" \\(([0-9A-Fa-f]{4}:[0-9A-Fa-f]{4})\\)"));
    // What a paragraph of a family's section says, once it is whole.
    const auto endParagraph = [&] {
        if (!paragraph.open || !current) {
            paragraph = {};
            return;
        }
        const QString text = paragraph.text;
        paragraph = {};
        inCodes = text.startsWith(QLatin1String("Key codes"));
        if (text.startsWith(QLatin1String("First lines:"))) {
            for (const QByteArray &written : backticked(text))
                current->firstLines.append(recordStart(written));
        } else if (text.startsWith(QLatin1String("On screen:"))) {
            current->view = text.mid(10).trimmed();
        } else if (const QRegularExpressionMatch match = otherModel.match(text); match.hasMatch()) {
            current->others.append({match.captured(1), match.captured(2).toUpper(), QString()});
        }
    };
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        const bool indented = line.startsWith(QLatin1String("    "));
        if (trimmed.isEmpty() || indented || trimmed.startsWith(QLatin1Char('|')) || line.startsWith(QLatin1Char('#')))
            endParagraph();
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
        if (!current || trimmed.isEmpty())
            continue;
        if (indented) {
            if (trimmed.startsWith(QLatin1String("ORVANE_DEVICE_BACKEND="))) {
                if (current->startLine.isEmpty())
                    current->startLine = trimmed;
                else if (!current->others.isEmpty() && current->others.last().startLine.isEmpty())
                    current->others.last().startLine = trimmed;
                else if (!firmwareOf(trimmed).isEmpty())
                    current->firmwares.append({firmwareOf(trimmed), trimmed, {}});
            } else if (inCodes) {
                QList<int> row;
                for (const QString &word : trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    row.append(word.toInt(nullptr, 0));
                current->keyCodes.append(row);
            }
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('|'))) {
            inCodes = false;
            const QStringList row = cells(trimmed);
            const QList<QByteArray> quoted = backticked(row.value(0));
            // Rows after a firmware's start line are that firmware's.
            QList<ReportLine> &reports = current->firmwares.isEmpty() ? current->reports : current->firmwares.last().reports;
            if (row.size() >= 2 && !quoted.isEmpty())
                reports.append({quoted, row.at(1), claimOf(row.at(1), quoted)});
            continue;
        }
        paragraph.text += (paragraph.open ? QStringLiteral(" ") : QString()) + trimmed;
        paragraph.open = true;
    }
    endParagraph();
    for (const Family &family : std::as_const(families)) {
        if (family.startLine.isEmpty() && !family.usbId.isEmpty()) {
            *error = QStringLiteral("the family %1 has no start line").arg(family.name);
            return {};
        }
        for (const OtherModel &other : family.others) {
            if (other.startLine.isEmpty()) {
                *error = QStringLiteral("%1 has no start line").arg(other.model);
                return {};
            }
        }
    }
    return families;
}
}
