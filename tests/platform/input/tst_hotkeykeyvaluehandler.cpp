#include "hotkeykeyvaluehandler.h"
#include "testenvironment.h"

#include <QSet>

class TestHotkeyKeyValueHandler : public QObject
{
    Q_OBJECT

private:
    HotkeyKeyValueHandler &table = *HotkeyKeyValueHandler::instance();

private slots:
    // Every row: its name and symbol find its code back, and no two rows share a code or a name.
    void everyRowIsConsistent()
    {
        QSet<unsigned short> codes;
        QSet<QString> names;
        unsigned char modifierBits = 0;
        for (const HotkeyKeyRow &row : HotkeyKeyValueHandler::rows()) {
            const QString name = QString::fromUtf8(row.name);
            QVERIFY2(!codes.contains(row.code), qPrintable("code twice: " + name));
            QVERIFY2(!names.contains(name), qPrintable("name twice: " + name));
            codes.insert(row.code);
            names.insert(name);
            QCOMPARE(table.getValue_Show(name), row.code);
            QCOMPARE(table.getKey(row.code), name);
            if (row.symbol)
                QCOMPARE(table.getValue_Show(QString::fromUtf8(row.symbol)), row.code);
            if (row.modifierBit) {
                QVERIFY2((modifierBits & row.modifierBit) == 0, qPrintable("modifier bit twice: " + name));
                QCOMPARE(row.modifierBit & (row.modifierBit - 1), 0);
                modifierBits |= row.modifierBit;
            }
            if (row.functionKey)
                QCOMPARE(table.mapToHardwareKey(row.code), 0);
            else
                QVERIFY2(row.usage >= 0x04 && row.usage <= 0xE7, qPrintable("no keyboard usage: " + name));
            QVERIFY2(row.keysym != 0 || name == "Fn", qPrintable("no X key: " + name));
            if (row.keysym != 0)
                QCOMPARE(table.codeForKeysym(row.keysym), row.code);
        }
        QCOMPARE(modifierBits, 0xFF);
        QCOMPARE(table.codeForKeysym(0), HotkeyKeyValueHandler::NoKey);
    }

    // The texts the hotkey picker offers, each resolving to a key of the same name.
    void pickerNames_data()
    {
        QTest::addColumn<QString>("name");
        QStringList names;
        for (char c = '0'; c <= '9'; ++c)
            names << QString(QChar(c));
        for (char c = 'A'; c <= 'Z'; ++c)
            names << QString(QChar(c));
        names << "←" << "→" << "↑" << "↓" << "Tap" << "Space" << "Esc" << "Return" << "Backspace" << "Home" << "End"
              << "PgUp" << "PgDown" << "Help" << "Del";
        for (int i = 0; i <= 9; ++i)
            names << QString("NumPad %1").arg(i);
        names << "NumPad +" << "NumPad -" << "NumPad *" << "NumPad /" << "NumPad ." << "NumPad Clear" << "NumPad Enter";
        for (int i = 1; i <= 20; ++i)
            names << QString("F%1").arg(i);
        names << "`" << "-" << "=" << "[" << "]" << "\\" << ";" << "'" << "," << "." << "/";
        names << "Shift" << "Control" << "Option" << "Command" << "R-Shift" << "R-Control" << "R-Option" << "R-Command"
              << "Fn";
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void pickerNames()
    {
        QFETCH(QString, name);
        const unsigned short code = table.getValue_Show(name);
        QVERIFY(code != HotkeyKeyValueHandler::NoKey);
        QCOMPARE(table.getKey(code), name);
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("usage");
        QTest::addColumn<int>("modifierBit");
        QTest::addColumn<bool>("functionKey");
        // Codes are the stored virtual key codes; usages and bits those of the USB HID tables.
        QTest::newRow("A") << "A" << 0x00 << 0x04 << 0 << false;
        QTest::newRow("Z") << "Z" << 0x06 << 0x1D << 0 << false;
        QTest::newRow("0") << "0" << 0x1D << 0x27 << 0 << false;
        QTest::newRow("Return") << "Return" << 36 << 0x28 << 0 << false;
        QTest::newRow("Tab is named Tap") << "Tap" << 0x30 << 0x2B << 0 << false;
        QTest::newRow("F13") << "F13" << 0x69 << 0x68 << 0 << false;
        QTest::newRow("NumPad Enter") << "NumPad Enter" << 0x4C << 0x58 << 0 << false;
        QTest::newRow("left Command by symbol") << "⌘" << 55 << 0xE3 << 0x08 << false;
        QTest::newRow("right Command by symbol") << "R⌘" << 54 << 0xE7 << 0x80 << false;
        QTest::newRow("left Control by symbol") << "⌃" << 59 << 0xE0 << 0x01 << false;
        QTest::newRow("right Control") << "R-Control" << 62 << 0xE4 << 0x10 << false;
        QTest::newRow("left Shift by symbol") << "⇧" << 56 << 0xE1 << 0x02 << false;
        QTest::newRow("right Shift by symbol") << "R⇧" << 60 << 0xE5 << 0x20 << false;
        QTest::newRow("left Option by symbol") << "⌥" << 58 << 0xE2 << 0x04 << false;
        QTest::newRow("right Option by symbol") << "R⌥" << 61 << 0xE6 << 0x40 << false;
        QTest::newRow("Fn cannot be pressed by a device") << "Fn" << 0x3F << 0 << 0 << true;
    }

    void lookups()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(int, usage);
        QFETCH(int, modifierBit);
        QFETCH(bool, functionKey);
        QCOMPARE(table.getValue_Show(name), code);
        QCOMPARE(table.mapToHardwareKey(code), usage);
        QCOMPARE(table.mapToHardwareModifiersKey(code), modifierBit);
        QCOMPARE(table.isModifiers(code), modifierBit != 0);
        QCOMPARE(table.isFunctionsKey(code), functionKey);
    }

    // The modifiers are exactly the codes 54 to 62 without Caps Lock (57).
    void modifierCodes()
    {
        for (unsigned short code = 0; code < 0x100; ++code) {
            const bool expected = code >= 54 && code <= 62 && code != 57;
            QVERIFY2(table.isModifiers(code) == expected, qPrintable(QString::number(code)));
        }
    }

    void unknownKeys()
    {
        QCOMPARE(table.getValue_Show("NoSuchKey"), HotkeyKeyValueHandler::NoKey);
        QCOMPARE(table.getValue_Show(""), HotkeyKeyValueHandler::NoKey);
        QCOMPARE(table.getKey(0x0A), QString());  // the ISO section key: not in the table
        QCOMPARE(table.getKey(500), QString());
        QCOMPARE(table.mapToHardwareKey(500), 0);
        QCOMPARE(table.keysym(500), 0u);
        QVERIFY(!table.isFunctionsKey(500));
    }
};

ORVANE_TEST_MAIN(TestHotkeyKeyValueHandler)
#include "tst_hotkeykeyvaluehandler.moc"
