#include "testenvironment.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QSet>

namespace {
const QString both = "ABCDabcd0123EFGHefgh4567IJKLijkl8901MNOPmnop2345QRSTqrst6789UVWXuvwx0123YZyz45";

QSet<QChar> charactersOf(const QString &text)
{
    return QSet<QChar>(text.begin(), text.end());
}

// Every character drawn is in the alphabet, and every character of the alphabet turns up.
void verifyAlphabet(const std::function<QString()> &draw, const QString &alphabet)
{
    QSet<QChar> seen;
    for (int i = 0; i < 400; ++i)
        seen.unite(charactersOf(draw()));
    QCOMPARE(seen, charactersOf(alphabet));
}
}

class TestRandomStrings : public QObject
{
    Q_OBJECT

private slots:
    void alphabets()
    {
        verifyAlphabet([] { return Utilities::getRandomString(30, true, true); }, both);
        verifyAlphabet([] { return Utilities::getRandomString(30, true, false); }, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        verifyAlphabet([] { return Utilities::getRandomString(30, false, true); }, "abcdefghijklmnopqrstuvwxyz0123456789");
        verifyAlphabet([] { return Utilities::getRandomString(30, false, false); }, "0123456789");
        verifyAlphabet([] { return Utilities::getRandomString(30, false, false, true); }, "/01234=56789+");
        verifyAlphabet([] { return Utilities::getRandomString(24, true, true, true); }, both + "/=+");
        verifyAlphabet([] { return Utilities::getRandomString(3, 9, false, false, true); }, "/01234=56789+");
    }

    void lengths()
    {
        QVERIFY(Utilities::getRandomString(0, true, true).isEmpty());
        QVERIFY(Utilities::getRandomString(0, true, true, true).isEmpty());
        QVERIFY(Utilities::getRandomString(0, 0, true, true, true).isEmpty());
        QCOMPARE(Utilities::getRandomString(27, true, false).size(), 27);
        QCOMPARE(Utilities::getRandomString(5, 5, false, false, false).size(), 5);
        QCOMPARE(Utilities::getRandomString(6, 3, false, false, false).size(), 3);
        QSet<int> sizes;
        for (int i = 0; i < 200; ++i)
            sizes.insert(Utilities::getRandomString(4, 5, false, false, false).size());
        QCOMPARE(sizes, QSet<int>({4, 5}));
    }

    void salt()
    {
        const QString salt = Utilities::generateSalt();
        QCOMPARE(salt.size(), 32);
        QVERIFY(charactersOf(both).contains(charactersOf(salt)));
        QVERIFY(salt != Utilities::generateSalt());
    }

    void digest()
    {
        const QString expected = QString::fromLatin1(
            QCryptographicHash::hash("abc", QCryptographicHash::Sha256).toBase64());
        QCOMPARE(expected, QString("ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="));
        QCOMPARE(Utilities::generateSecret("abc", ""), expected);
        QCOMPARE(Utilities::generateSecret("ab", "c"), expected);
        QCOMPARE(Utilities::generateSecret("x", "y").size(), 44);
        QVERIFY(Utilities::checkAuthenticationString("ab", "c", expected));
        QVERIFY(!Utilities::checkAuthenticationString("ab", "c", expected.toLower()));
        QVERIFY(!Utilities::checkAuthenticationString("ab", "c", expected + " "));
    }
};

ORVANE_TEST_MAIN(TestRandomStrings)
#include "tst_randomstrings.moc"
