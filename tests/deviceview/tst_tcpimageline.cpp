#include "tcpimageline.h"
#include "testenvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

// The setImage line reads byte for byte as the compact JSON document with the picture as a string,
// followed by its line end.
class TestTcpImageLine : public QObject
{
    Q_OBJECT

private slots:
    void sameBytesAsTheDocument_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<int>("location");
        QTest::addColumn<QByteArray>("base64");
        QByteArray noise(12000, Qt::Uninitialized);
        QRandomGenerator generator(31);
        for (char &byte : noise)
            byte = char(generator.bounded(256));
        QTest::newRow("picture of every base64 sign") << "9a2f0c1e-7d3b-4c8e-a1f2-3b4c5d6e7f80" << 1
                                                      << noise.toBase64();
        QTest::newRow("padded text") << "ctx" << 15 << QByteArray("/+/+AB==");
        QTest::newRow("empty picture") << "ctx" << 0 << QByteArray();
        QTest::newRow("context to escape") << QString::fromUtf8("a\"b\\c\n\u00e9\u4e2d/") << 32 << QByteArray("QUJD");
        QTest::newRow("no context, negative location") << QString() << -1 << QByteArray("QUJD");
    }

    void sameBytesAsTheDocument()
    {
        QFETCH(QString, context);
        QFETCH(int, location);
        QFETCH(QByteArray, base64);
        const QJsonObject payload{{"actionLocation", location}, {"image", QString::fromLatin1(base64)}};
        const QJsonObject message{{"context", context}, {"event", "setImage"}, {"payload", payload}};
        QCOMPARE(TcpImageLine::setImage(context, location, base64),
                 QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    }

    // Lines of one key after another, and of keys that share a context or a location, keep their own
    // key; one picture text sent again, to the same key or another, and a new text in the same memory
    // as an old one, give the line of that key and that text.
    void keysInTurn()
    {
        const QByteArray shared("QUJD");
        const QList<QPair<QString, int>> keys{{"a", 1}, {"a", 1}, {"a", 2}, {"b", 2}, {"a", 1}, {"", 1}, {"b", 2}, {"b", 2}};
        for (const auto &[context, location] : keys) {
            for (const QByteArray &text : {shared, QByteArray("QUJD"), shared, QByteArray("/+/+"), shared}) {
                const QJsonObject payload{{"actionLocation", location}, {"image", QString::fromLatin1(text)}};
                const QJsonObject message{{"context", context}, {"event", "setImage"}, {"payload", payload}};
                QCOMPARE(TcpImageLine::setImage(context, location, text),
                         QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
            }
        }
        QByteArray changing("QUJD");
        QCOMPARE(TcpImageLine::setImage("a", 1, changing), QByteArray(R"({"context":"a","event":"setImage","payload":{"actionLocation":1,"image":"QUJD"}})" "\n"));
        changing[0] = 'R'; // its own, unshared memory changed in place
        QCOMPARE(TcpImageLine::setImage("a", 1, changing), QByteArray(R"({"context":"a","event":"setImage","payload":{"actionLocation":1,"image":"RUJD"}})" "\n"));
    }
};

ORVANE_TEST_MAIN(TestTcpImageLine)
#include "tst_tcpimageline.moc"
