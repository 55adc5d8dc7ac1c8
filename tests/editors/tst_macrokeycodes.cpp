/*
 * Checks the way from a pressed key to its HID usage, and from there to the names shown and used
 * by the macro codec. The scan code rows take their input from the kernel header on the test
 * machine, so the expected usages are held against the system's own numbering. The key event rows
 * show when the scan code decides and when the Qt key stands in. The name rows and the count over
 * all 16-bit codes pin the two name lookups.
 */
#include "macrokeycodes.h"
#include "macrokeynames.h"
#include "testenvironment.h"

#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>

namespace {

// KEY_ names of the kernel's input event codes with their numbers.
QHash<QString, unsigned int> kernelKeyCodes()
{
    QHash<QString, unsigned int> codes;
    QFile header("/usr/include/linux/input-event-codes.h");
    // An unreadable header yields an empty hash instead of an error; scanCodes() then fails at its
    // contains() check with a message naming the package.
    if (!header.open(QIODevice::ReadOnly))
        return codes;
    // MultilineOption lets ^ match at each line. The closing \b drops hexadecimal values: in 0x2ff
    // the digit 0 is followed by a word character, so nothing matches. Names defined through
    // another KEY_ name are left out too.
    const QRegularExpression define("^#define\\s+(KEY_\\w+)\\s+(\\d+)\\b", QRegularExpression::MultilineOption);
    auto matches = define.globalMatch(QString::fromLatin1(header.readAll()));
    while (matches.hasNext()) {
        const auto match = matches.next();
        codes.insert(match.captured(1), match.captured(2).toUInt());
    }
    return codes;
}

QKeyEvent keyEvent(int key, unsigned int scanCode)
{
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0);
}

} // namespace

class TestMacroKeyCodes : public QObject
{
    Q_OBJECT

private slots:
    // X key codes are the kernel's codes plus 8; the usages are those of page 7.
    void scanCodes_data()
    {
        QTest::addColumn<QString>("kernelName");
        QTest::addColumn<int>("usage");
        const QList<QPair<const char *, int>> rows = {
            {"KEY_A", 4},          {"KEY_Z", 29},          {"KEY_1", 30},          {"KEY_0", 39},
            {"KEY_ENTER", 40},     {"KEY_ESC", 41},        {"KEY_BACKSPACE", 42},  {"KEY_TAB", 43},
            {"KEY_SPACE", 44},     {"KEY_BACKSLASH", 49},  {"KEY_GRAVE", 53},      {"KEY_CAPSLOCK", 57},
            {"KEY_F1", 58},        {"KEY_F10", 67},        {"KEY_F11", 68},        {"KEY_F12", 69},
            {"KEY_SYSRQ", 70},     {"KEY_SCROLLLOCK", 71}, {"KEY_PAUSE", 72},      {"KEY_INSERT", 73},
            {"KEY_HOME", 74},      {"KEY_PAGEUP", 75},     {"KEY_DELETE", 76},     {"KEY_END", 77},
            {"KEY_PAGEDOWN", 78},  {"KEY_RIGHT", 79},      {"KEY_LEFT", 80},       {"KEY_DOWN", 81},
            {"KEY_UP", 82},        {"KEY_NUMLOCK", 83},    {"KEY_KPSLASH", 84},    {"KEY_KPASTERISK", 85},
            {"KEY_KPMINUS", 86},   {"KEY_KPPLUS", 87},     {"KEY_KPENTER", 88},    {"KEY_KP1", 89},
            {"KEY_KP9", 97},       {"KEY_KP0", 98},        {"KEY_KPDOT", 99},      {"KEY_102ND", 100},
            {"KEY_COMPOSE", 101},  {"KEY_POWER", 102},     {"KEY_KPEQUAL", 103},   {"KEY_F13", 104},
            {"KEY_F20", 111},      {"KEY_LEFTCTRL", 224},  {"KEY_LEFTSHIFT", 225}, {"KEY_LEFTALT", 226},
            {"KEY_LEFTMETA", 227}, {"KEY_RIGHTCTRL", 228}, {"KEY_RIGHTSHIFT", 229}, {"KEY_RIGHTALT", 230},
            {"KEY_RIGHTMETA", 231},
        };
        for (const auto &row : rows)
            QTest::newRow(row.first) << QString(row.first) << row.second;
    }
    void scanCodes()
    {
        QFETCH(QString, kernelName);
        QFETCH(int, usage);
        static const QHash<QString, unsigned int> kernel = kernelKeyCodes();
        // Checked first because value() returns 0 for an unknown name, and 0 + 8 would then be
        // translated as if it were a real key.
        QVERIFY2(kernel.contains(kernelName), "linux/input-event-codes.h (linux-libc-dev) is missing or lacks the key");
        QCOMPARE(int(nativeScanCodeToHidCode(kernel.value(kernelName) + 8)), usage);
    }

    void keyEvents_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<unsigned int>("scanCode");
        QTest::addColumn<int>("code");
        QTest::newRow("no scan code: Qt key A") << int(Qt::Key_A) << 0u << 4;
        // Qt::Key_Shift is the same for both keys, so the scan code has to decide: 62 - 8 = 54 is
        // the kernel's right Shift, 50 - 8 = 42 the left one.
        QTest::newRow("right Shift by its scan code") << int(Qt::Key_Shift) << 62u << 229;
        QTest::newRow("left Shift by its scan code") << int(Qt::Key_Shift) << 50u << 225;
        QTest::newRow("keypad 1 apart from 1") << int(Qt::Key_1) << 87u << 89;
        // A scan code that maps to nothing must not end in 0 while the Qt key is known; Return
        // then gives 40, and the keypad's Qt::Key_Enter below gives 88.
        QTest::newRow("unknown scan code: Qt key Return") << int(Qt::Key_Return) << 255u << 40;
        // The Qt key stands in for part of the keys only: F13 has usage 104 by its scan code
        // above, yet 0 without one.
        QTest::newRow("F13 without scan code") << int(Qt::Key_F13) << 0u << 0;
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << 0u << 0;
        QTest::newRow("Qt F12") << int(Qt::Key_F12) << 0u << 69;
        QTest::newRow("Qt Enter") << int(Qt::Key_Enter) << 0u << 88;
    }
    void keyEvents()
    {
        QFETCH(int, key);
        QFETCH(unsigned int, scanCode);
        QFETCH(int, code);
        const QKeyEvent event = keyEvent(key, scanCode);
        QCOMPARE(int(keyEventToHidCode(&event)), code);
    }

    void names_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("codec");
        // Codes without a name show as K and the number, while the codec gives none: the expected
        // QString() also equals what fromLatin1 makes of a null pointer.
        QTest::newRow("0") << 0 << "K0" << QString();
        QTest::newRow("Scroll Lock") << 71 << "K71" << QString();
        QTest::newRow("Pause") << 72 << "K72" << QString();
        QTest::newRow("999") << 999 << "K999" << QString();
        QTest::newRow("knob 2") << 1002 << "rotary02" << "rotary02";
        QTest::newRow("left Shift") << 225 << "Shift(L)" << "ShiftLeft";
        QTest::newRow("right Command") << 231 << "Win(R)" << "MetaRight";
        QTest::newRow("ISO") << 100 << "ISO\\" << "ISOBackslash";
        QTest::newRow("backslash") << 49 << "\\" << "\\";
        QTest::newRow("keypad 0") << 98 << "Numpad 0" << "Numpad0";
        QTest::newRow("device key") << 145 << "fn6K6" << "fn6K6";
        QTest::newRow("F20") << 111 << "F20" << "F20";
    }
    void names()
    {
        QFETCH(int, code);
        QFETCH(QString, display);
        QFETCH(QString, codec);
        QCOMPARE(macroKeyCodeToName(static_cast<unsigned short>(code)), display);
        QCOMPARE(QString::fromLatin1(macro_codec_key_name(static_cast<unsigned short>(code))), codec);
    }

    void nameTableSize()
    {
        int named = 0;
        for (int code = 0; code <= 0xFFFF; ++code)
            named += macro_display_key_name(static_cast<unsigned short>(code)) ? 1 : 0;
        QCOMPARE(named, 135);
    }
};

ORVANE_TEST_MAIN(TestMacroKeyCodes)
#include "tst_macrokeycodes.moc"
