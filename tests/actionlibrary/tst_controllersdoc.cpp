#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// docs/plugins.md's table of the controls and the built-in actions each takes, against the "Controllers"
// of the built-in plugins' manifests: a user who reads the table finds every action where it says.

namespace {
const QString docsPath = QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../docs/plugins.md");
const QString pluginsPath = QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../resources/plugins");
// Built-in actions the library never lists.
const QStringList neverListed{"com.verrow.orvane.quicktool.mail", "com.verrow.orvane.quicktool.music",
                              "com.verrow.orvane.quicktool.homepage"};

struct BuiltIn
{
    QString name;
    QString plugin;
    QStringList controllers;
};

// The listed built-in actions of every manifest, by library name and plugin name.
QList<BuiltIn> builtIns()
{
    QList<BuiltIn> found;
    const QStringList folders = QDir(pluginsPath).entryList({"*.ovPlugin"}, QDir::Dirs);
    for (const QString &folder : folders) {
        const QJsonObject manifest =
            QJsonDocument::fromJson(readFile(pluginsPath + "/" + folder + "/manifest.json")).object();
        for (const QJsonValue &value : manifest.value("Actions").toArray()) {
            const QJsonObject action = value.toObject();
            if (!action.value("VisibleInActionsList").toBool(true) || neverListed.contains(action.value("UUID").toString()))
                continue;
            QStringList controllers;
            for (const QJsonValue &controller : action.value("Controllers").toArray())
                controllers << controller.toString();
            found.append({action.value("Name").toString(), manifest.value("Name").toString(), controllers});
        }
    }
    return found;
}

QSet<QString> namesTaking(const QList<BuiltIn> &actions, const QString &word)
{
    QSet<QString> names;
    for (const BuiltIn &action : actions) {
        if (action.controllers.contains(word) || (word == "Keypad" && action.controllers.isEmpty()))
            names.insert(action.name);
    }
    return names;
}

// The table's rows: the control's word (without quotes) to the row's last column.
QHash<QString, QString> tableRows(QString *error)
{
    const QString page = QString::fromUtf8(readFile(docsPath));
    const qsizetype start = page.indexOf("## Controls and the actions they take");
    if (start < 0) {
        *error = "docs/plugins.md has no section \"Controls and the actions they take\"";
        return {};
    }
    QHash<QString, QString> rows;
    static const QRegularExpression row(QStringLiteral("^\\|[^|]*\\| `\"(\\w+)\"` \\|[^|]*\\| (.*) \\|$"));
    for (const QString &line : page.mid(start).split('\n').mid(1)) {
        if (line.startsWith("## "))
            break;
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            rows.insert(match.captured(1), match.captured(2));
    }
    return rows;
}

QSet<QString> listedNames(const QString &text)
{
    QSet<QString> names;
    for (const QString &name : text.split(", ", Qt::SkipEmptyParts))
        names.insert(name.trimmed());
    return names;
}

QString shown(const QSet<QString> &names)
{
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    return sorted.join(", ");
}
}

class TestControllersDoc : public QObject
{
    Q_OBJECT

    QList<BuiltIn> m_actions;
    QHash<QString, QString> m_rows;

    // The names the manifests give the word, against what the row says, for a message.
    static QByteArray difference(const QSet<QString> &manifests, const QSet<QString> &docs)
    {
        return QString("only in the manifests: [%1]; only in the docs: [%2]")
            .arg(shown(manifests - docs), shown(docs - manifests))
            .toUtf8();
    }

private slots:
    void initTestCase()
    {
        m_actions = builtIns();
        QVERIFY(m_actions.size() > 50);
        QString error;
        m_rows = tableRows(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const char *word : {"Keypad", "Information", "SecondaryScreen", "Knob", "TouchbarItem", "Card"})
            QVERIFY2(m_rows.contains(word), qPrintable(QString("no row for \"%1\"").arg(word)));
    }

    // A key takes every action but the knob-only and touch-strip-only ones.
    void keysTakeEverythingElse()
    {
        QCOMPARE(m_rows.value("Keypad"), QString("every built-in action but those of knobs and touch-strip items"));
        for (const BuiltIn &action : std::as_const(m_actions)) {
            if (!action.controllers.contains("Keypad") && !action.controllers.isEmpty())
                QVERIFY2(QSet<QString>(action.controllers.cbegin(), action.controllers.cend())
                             .subtract({"Knob", "TouchbarItem"})
                             .isEmpty(),
                         qPrintable(action.name + " takes neither a key, a knob nor a strip item"));
        }
    }

    // A small screen takes what a key takes but the named ones; a secondary screen the same.
    void smallScreensTakeTheKeysActions()
    {
        const QString row = m_rows.value("Information");
        const QString lead = QStringLiteral("every built-in action a key takes except: ");
        QVERIFY2(row.startsWith(lead), qPrintable(row));
        const QSet<QString> expected = namesTaking(m_actions, "Keypad") - listedNames(row.mid(lead.size()));
        const QSet<QString> manifests = namesTaking(m_actions, "Information");
        QVERIFY2(manifests == expected, difference(manifests, expected));
        QCOMPARE(m_rows.value("SecondaryScreen"), QString("the same as a small screen"));
        QCOMPARE(namesTaking(m_actions, "SecondaryScreen"), manifests);
    }

    void knobsTakeTheNamedActions()
    {
        const QSet<QString> docs = listedNames(m_rows.value("Knob"));
        const QSet<QString> manifests = namesTaking(m_actions, "Knob");
        QVERIFY2(manifests == docs, difference(manifests, docs));
    }

    // The touch-strip items take the actions of the plugin the row names; no built-in action is a card.
    void stripItemsAndCards()
    {
        static const QRegularExpression plugin(QStringLiteral("the built-in \"([^\"]+)\" plugin"));
        const QRegularExpressionMatch named = plugin.match(m_rows.value("TouchbarItem"));
        QVERIFY2(named.hasMatch(), qPrintable(m_rows.value("TouchbarItem")));
        QSet<QString> ofPlugin;
        for (const BuiltIn &action : std::as_const(m_actions)) {
            if (action.plugin == named.captured(1))
                ofPlugin.insert(action.name);
        }
        QVERIFY(!ofPlugin.isEmpty());
        QCOMPARE(namesTaking(m_actions, "TouchbarItem"), ofPlugin);
        QVERIFY(m_rows.value("Card").startsWith("none"));
        QVERIFY(namesTaking(m_actions, "Card").isEmpty());
    }
};

ORVANE_TEST_MAIN(TestControllersDoc)
#include "tst_controllersdoc.moc"
