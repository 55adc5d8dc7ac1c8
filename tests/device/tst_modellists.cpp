#include "devicedatasheet.h"
#include "modelidentifiers.h"
#include "testenvironment.h"

#include <QDirIterator>
#include <QFile>

// Every list of model identifiers in the program's sources names models by the catalogue's
// identifiers: a list that names one model by another text never matches the device the catalogue
// reports. The walk reads the sources as text, so a list added anywhere later is walked too.

namespace {
// Files whose lists hold other texts that share some with model identifiers.
const char *const otherTexts[] = {
    "profile/archives/defaultprofilelists.cpp", // folder names of the default profiles, by edition
    "device/catalogue/keypadskinslots.cpp",     // a model, then the names of its skin folders
};

struct Token
{
    enum Kind { Open, Close, Comma, Text, Other } kind;
    QString text; // a text literal's characters, or the code of an Other token
    int line = 0;
};

// The tokens of a C++ source that matter for brace lists: braces, commas, text literals (their
// escapes read) and the code between them; comments and character literals are dropped.
QList<Token> tokenize(const QString &source)
{
    QList<Token> tokens;
    QString other;
    int line = 1;
    const auto flushOther = [&] {
        if (!other.trimmed().isEmpty())
            tokens.append({Token::Other, other.trimmed(), line});
        other.clear();
    };
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        if (c == '\n')
            ++line;
        if (c == '/' && i + 1 < n && source.at(i + 1) == '/') {
            while (i < n && source.at(i) != '\n')
                ++i;
            ++line;
        } else if (c == '/' && i + 1 < n && source.at(i + 1) == '*') {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            line += int(source.mid(i, end - i).count('\n'));
            i = end < 0 ? n : end + 1;
        } else if (c == 'R' && i + 1 < n && source.at(i + 1) == '"') {
            // A raw literal: R"delimiter( ... )delimiter"
            const qsizetype open = source.indexOf('(', i);
            const QString closing = ')' + source.mid(i + 2, open - i - 2) + '"';
            const qsizetype end = source.indexOf(closing, open);
            line += int(source.mid(i, end - i).count('\n'));
            other += QLatin1String("R\"\"");
            i = end < 0 ? n : end + closing.size() - 1;
        } else if (c == '\'') {
            for (++i; i < n && source.at(i) != '\''; ++i) {
                if (source.at(i) == '\\')
                    ++i;
            }
        } else if (c == '"') {
            QString text;
            for (++i; i < n && source.at(i) != '"'; ++i) {
                if (source.at(i) == '\\' && i + 1 < n)
                    ++i;
                text += source.at(i);
            }
            flushOther();
            tokens.append({Token::Text, text, line});
        } else if (c == '{' || c == '}' || c == ',') {
            flushOther();
            tokens.append({c == '{' ? Token::Open : c == '}' ? Token::Close : Token::Comma, QString(c), line});
        } else {
            other += c;
        }
    }
    flushOther();
    return tokens;
}

// One item of a brace list: a text when it is a literal alone or wrapped in a string type.
struct Item
{
    QList<Token> tokens;
    bool isText(QString &text) const
    {
        static const QStringList wrappers{"", "QStringLiteral()", "QLatin1String()", "QString()",
                                          "QString::fromUtf8()", "u", "u8", "QStringLiteral(u)"};
        QString code;
        int texts = 0;
        for (const Token &token : tokens) {
            if (token.kind == Token::Text) {
                ++texts;
                text = token.text;
            } else if (token.kind == Token::Other) {
                code += QString(token.text).remove(' ');
            } else {
                return false;
            }
        }
        return texts == 1 && wrappers.contains(code);
    }
    // A name of ModelIdentifiers: a catalogue identifier by construction.
    bool namesCatalogueConstant() const
    {
        for (const Token &token : tokens) {
            if (token.kind == Token::Other && token.text.contains(QLatin1String("ModelIdentifiers::")))
                return true;
        }
        return false;
    }
};

struct BraceList
{
    int line = 0;
    QList<Item> items;
};

// Every brace pair's top-level items, nested lists included.
QList<BraceList> braceLists(const QList<Token> &tokens)
{
    QList<BraceList> lists;
    QList<BraceList> open;
    for (const Token &token : tokens) {
        if (token.kind == Token::Open) {
            if (!open.isEmpty())
                open.last().items.last().tokens.append(token);
            open.append({token.line, {Item()}});
        } else if (token.kind == Token::Close && !open.isEmpty()) {
            lists.append(open.takeLast());
            if (!open.isEmpty())
                open.last().items.last().tokens.append(token);
        } else if (!open.isEmpty()) {
            if (token.kind == Token::Comma)
                open.last().items.append(Item());
            else
                open.last().items.last().tokens.append(token);
        }
    }
    return lists;
}

// The texts in the source's model lists that are no catalogue identifiers, by the line of their list.
// A list is a model list when at least two of its items are catalogue identifiers and they outnumber
// its other texts.
QList<QPair<int, QStringList>> otherTextsIn(const QString &source)
{
    QList<QPair<int, QStringList>> found;
    for (const BraceList &list : braceLists(tokenize(source))) {
        int known = 0;
        QStringList other;
        for (const Item &item : list.items) {
            QString text;
            if (item.namesCatalogueConstant() || (item.isText(text) && DeviceDatasheet::isKnownModel(text)))
                ++known;
            else if (item.isText(text))
                other.append(text);
        }
        if (known >= 2 && known > other.size() && !other.isEmpty())
            found.append({list.line, other});
    }
    return found;
}

// The other texts of every model list under the root, as "file:line: texts".
QStringList walk(const QString &root)
{
    QStringList report;
    QDirIterator files(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (std::find(std::begin(otherTexts), std::end(otherTexts), relative) != std::end(otherTexts))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const auto &[line, texts] : otherTextsIn(QString::fromUtf8(file.readAll())))
            report.append(relative + ":" + QString::number(line) + ": " + texts.join(", "));
    }
    report.sort();
    return report;
}
}

class TestModelLists : public QObject
{
    Q_OBJECT

private slots:
    // The walk itself finds what it is for.
    void walkFindsAnOtherText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("unknown");
        QTest::newRow("a set of texts")
            << R"(static const QSet<QString> models{"SibrowPro", "Wrenfall-Tarvex PRO", "SibrowProEU"};)"
            << QStringList{"Wrenfall-Tarvex PRO"};
        QTest::newRow("wrapped texts beside a constant")
            << R"(const QStringList m{QStringLiteral("VizezoV3"), ModelIdentifiers::yestromHarnvel,
                                       QStringLiteral("Yestrom–Brosquel")};)"
            << QStringList{"Yestrom–Brosquel"};
        QTest::newRow("a row of a nested table") << R"({{1, {"Teskar", "TeskarE", "TRUSSELK43721377"}}})"
                                                  << QStringList{"TRUSSELK43721377"};
        QTest::newRow("a list of other texts") << R"({"Verrow", "Selvarn", "Zorbel-ONE", "HEMBRAST"})"
                                                << QStringList();
        QTest::newRow("comments and raw texts") << "// {\"Teskar\", \"TeskarE\", \"Nope\"}\n"
                                                   R"x(R"({"a": 1})"; {"Teskar", "TeskarE"})x"
                                                << QStringList();
    }

    void walkFindsAnOtherText()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, unknown);
        QStringList found;
        for (const auto &[line, texts] : otherTextsIn(source))
            found += texts;
        QCOMPARE(found, unknown);
    }

    void everyModelListNamesCatalogueModels()
    {
        const QString root = QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../src");
        QVERIFY2(QFileInfo(root + "/device/catalogue/devicedatasheet.h").exists(), qPrintable(root));
        const QStringList report = walk(root);
        QVERIFY2(report.isEmpty(), qPrintable("model lists naming no catalogue model:\n" + report.join('\n')));
    }

    // Texts stored files may still hold read as the catalogue's model; catalogue identifiers and
    // unknown texts stay as they are.
    void olderTextsReadAsTheCatalogueModel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("model");
        QTest::newRow("keyboard") << "Wrenfall-Tarvex PRO" << ModelIdentifiers::wrenfallX85Pro;
        QTest::newRow("key-pad, view lists") << "Yestrom–Brosquel" << ModelIdentifiers::yestromHarnvel;
        QTest::newRow("key-pad, canvas lists") << "Yestrom–UC8IGorvatST" << ModelIdentifiers::yestromHarnvel;
        QTest::newRow("key-pad, action lists") << "Yestrom–Korrindel" << ModelIdentifiers::yestromHarnvel;
        QTest::newRow("six keys") << "TRUSSELK43721377" << ModelIdentifiers::trusselkBraddow;
        QTest::newRow("knob pad") << "BrimwellProLunkett" << ModelIdentifiers::brimwellProKB;
        QTest::newRow("a catalogue identifier") << "Yestrom–Harnvel" << "Yestrom–Harnvel";
        QTest::newRow("with a hyphen") << "Yestrom-Brosquel" << "Yestrom-Brosquel";
        QTest::newRow("empty") << "" << "";
    }

    void olderTextsReadAsTheCatalogueModel()
    {
        QFETCH(QString, text);
        QFETCH(QString, model);
        QCOMPARE(DeviceDatasheet::catalogueModel(text), model);
        QVERIFY(DeviceDatasheet::isKnownModel(DeviceDatasheet::catalogueModel(text)) || text.isEmpty()
                || text.contains('-'));
    }
};

ORVANE_TEST_MAIN(TestModelLists)
#include "tst_modellists.moc"
