#include "macrocodec.h"
#include "macrojsonreader.h"
#include "testenvironment.h"

#include <cstring>
#include <memory>

namespace {

// A record with `actions` alternating presses and releases of A with intervals that end in zero bytes.
std::unique_ptr<MacroRecord> makeRecord(int actions, int bindKeys = 2)
{
    auto record = std::make_unique<MacroRecord>();
    std::memset(record.get(), 0, sizeof(MacroRecord));
    record->macroId = 3;
    record->bindKeyCount = static_cast<uint8_t>(bindKeys);
    for (int i = 0; i < bindKeys && i < MACRO_MAX_BIND_KEYS; ++i)
        record->bindKeys[i] = static_cast<uint8_t>(i * 4);
    record->actionCount = static_cast<uint16_t>(actions);
    for (int i = 0; i < actions && i < MACRO_MAX_ACTIONS; ++i) {
        record->actions[i].keyCode = static_cast<uint16_t>(i % 2 ? 4 : 225);
        record->actions[i].isKeyDown = static_cast<uint8_t>(i % 2);
        record->actions[i].timeInterval = static_cast<uint32_t>(i * 10);
    }
    return record;
}

// The bytes in a heap block of exactly their length, so that reading past them is caught.
std::unique_ptr<char[]> exactCopy(const QByteArray &bytes)
{
    std::unique_ptr<char[]> copy(new char[static_cast<size_t>(qMax<qsizetype>(1, bytes.size()))]);
    std::memcpy(copy.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
    return copy;
}

QByteArray binaryHeader(int bindKeyCount, int actionCount)
{
    QByteArray bytes(16, '\0');
    bytes[0] = 2;
    bytes[1] = static_cast<char>(bindKeyCount);
    bytes[10] = static_cast<char>(actionCount & 0xFF);
    bytes[11] = static_cast<char>(actionCount >> 8);
    return bytes;
}

QByteArray jsonText(const MacroRecord &record)
{
    QByteArray text(40256, '\0');
    const int length = macro_encode(&record, MacroModeJson, text.data(), static_cast<int>(text.size()));
    return text.left(length - 1);
}

} // namespace

class TestMacroCodec : public QObject
{
    Q_OBJECT

private slots:
    void binaryEncodeSizes_data()
    {
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("bindKeys");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("result");
        QTest::newRow("empty macro: header only") << 0 << 0 << 16 << 16;
        QTest::newRow("500 actions: 4016 bytes") << 500 << 2 << 4016 << 4016;
        QTest::newRow("500 actions, one byte short") << 500 << 2 << 4015 << -1;
        QTest::newRow("501 actions refused") << 501 << 2 << 40256 << -1;
        QTest::newRow("nine bind keys refused") << 1 << 9 << 40256 << -1;
        QTest::newRow("no room") << 1 << 1 << 0 << -1;
    }
    void binaryEncodeSizes()
    {
        QFETCH(int, actions);
        QFETCH(int, bindKeys);
        QFETCH(int, capacity);
        QFETCH(int, result);
        const auto record = makeRecord(actions, bindKeys);
        QByteArray out(qMax(capacity, 1), '\x55');
        QCOMPARE(macro_encode(record.get(), MacroModeBinary, out.data(), capacity), result);
    }

    void binaryLayout()
    {
        const auto record = makeRecord(2);
        record->actions[1].timeInterval = 0x01020304;
        QByteArray out(32, '\x55');
        QCOMPARE(macro_encode(record.get(), MacroModeBinary, out.data(), 32), 32);
        QCOMPARE(out.toHex(' '), QByteArray("03 02 00 04 00 00 00 00 00 00 02 00 00 00 00 00 "
                                            "e1 00 00 00 00 00 00 00 04 00 01 00 04 03 02 01"));
    }

    void binaryDecodeBounds_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("actions");
        QTest::newRow("15 bytes") << binaryHeader(0, 0).left(15) << -1 << 0;
        QTest::newRow("16 bytes, no actions: empty macro") << binaryHeader(0, 0) << 0 << 0;
        QTest::newRow("16 bytes claiming one action") << binaryHeader(0, 1) << -1 << 1;
        QTest::newRow("one action whose interval ends in zeros") << binaryHeader(1, 1) + QByteArray("\x04\0\x01\0\x0a\0\0\0", 8)
                                                                << 0 << 1;
        QTest::newRow("501 actions claimed") << binaryHeader(0, 501) + QByteArray(501 * 8, '\0') << -1 << 501;
        QTest::newRow("nine bind keys claimed") << binaryHeader(9, 0) << -1 << 0;
    }
    void binaryDecodeBounds()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, result);
        QFETCH(int, actions);
        const auto copy = exactCopy(data);
        auto record = std::make_unique<MacroRecord>();
        QCOMPARE(macro_decode(copy.get(), static_cast<int>(data.size()), MacroModeBinary, record.get()), result);
        QCOMPARE(int(record->actionCount), actions);
        QVERIFY(record->bindKeyCount <= 9);
        QCOMPARE(decodeMacroRecord(copy.get(), static_cast<int>(data.size()), MacroModeBinary, record.get()), result);
    }

    void binaryRoundTrip()
    {
        const auto record = makeRecord(500, 8);
        QByteArray out(4016, '\0');
        QCOMPARE(macro_encode(record.get(), MacroModeBinary, out.data(), 4016), 4016);
        auto back = std::make_unique<MacroRecord>();
        QCOMPARE(macro_decode(out.constData(), 4016, MacroModeBinary, back.get()), 0);
        QCOMPARE(std::memcmp(record.get(), back.get(), sizeof(MacroRecord)), 0);
    }

    void jsonText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("backslash escaped") << 49 << QByteArray("\"key\":\"\\\\\"");
        QTest::newRow("Scroll Lock has no name") << 71 << QByteArray("\"key\":\"K71\"");
        QTest::newRow("codec name of left Shift") << 225 << QByteArray("\"key\":\"ShiftLeft\"");
        QTest::newRow("codec name of an arrow") << 80 << QByteArray("\"key\":\"ArrowLeft\"");
        QTest::newRow("knob") << 1002 << QByteArray("\"key\":\"rotary02\"");
    }
    void jsonText()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, written);
        const auto record = makeRecord(1);
        record->actions[0].keyCode = static_cast<uint16_t>(code);
        QVERIFY2(::jsonText(*record).contains(written), ::jsonText(*record).constData());
    }

    void jsonWholeText()
    {
        const auto record = makeRecord(2);
        QCOMPARE(::jsonText(*record),
                 QByteArray("{\"macroId\":\"M3\",\"bindKeys\":[0,4],\"actions\":[{\"key\":\"ShiftLeft\",\"keyCode\":225,"
                            "\"timeInterval\":0,\"isKeyDown\":false},{\"key\":\"A\",\"keyCode\":4,\"timeInterval\":10,\"isKeyDown\":true}]}"));
    }

    void jsonCut_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("result");
        const int full = static_cast<int>(::jsonText(*makeRecord(2)).size());
        QTest::newRow("capacity 1 writes nothing") << 1 << 0;
        QTest::newRow("capacity 10") << 10 << 9;
        QTest::newRow("text fills the last usable place") << full + 1 << full;
        QTest::newRow("text and NUL fit") << full + 2 << full + 1;
        QTest::newRow("no room") << 0 << -1;
    }
    void jsonCut()
    {
        QFETCH(int, capacity);
        QFETCH(int, result);
        const auto record = makeRecord(2);
        QByteArray out(capacity + 4, '\x55');
        QCOMPARE(macro_encode(record.get(), MacroModeJson, out.data(), capacity), result);
        if (capacity > 0 && result < capacity) {
            const int written = result > 0 && out[result - 1] == '\0' ? result - 1 : result;
            QVERIFY(!out.left(written).contains('\0'));
        }
        if (capacity > 0)
            QCOMPARE(out.at(capacity), '\x55');
    }

    void jsonBoundsRefused()
    {
        QByteArray out(40256, '\0');
        QCOMPARE(macro_encode(makeRecord(501).get(), MacroModeJson, out.data(), 40256), -1);
        QCOMPARE(macro_encode(makeRecord(1, 9).get(), MacroModeJson, out.data(), 40256), -1);
        QCOMPARE(macro_encode(makeRecord(1).get(), 2, out.data(), 40256), -1);
    }

    void macroIds_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<int>("macroId");
        QTest::newRow("M7") << QByteArray("M7") << 7;
        QTest::newRow("m7") << QByteArray("m7") << 7;
        QTest::newRow("M0") << QByteArray("M0") << 1;
        QTest::newRow("M300") << QByteArray("M300") << 1;
        QTest::newRow("7") << QByteArray("7") << 1;
        QTest::newRow("Mx") << QByteArray("Mx") << 1;
        QTest::newRow("M255") << QByteArray("M255") << 255;
    }
    void macroIds()
    {
        QFETCH(QByteArray, id);
        QFETCH(int, macroId);
        const QByteArray text = "{\"macroId\":\"" + id + "\",\"bindKeys\":[1],\"actions\":[]}";
        auto record = std::make_unique<MacroRecord>();
        QCOMPARE(macro_decode(text.constData(), static_cast<int>(text.size()), MacroModeJson, record.get()), 0);
        QCOMPARE(int(record->macroId), macroId);
        QCOMPARE(decodeMacroRecord(text.constData(), static_cast<int>(text.size()), MacroModeJson, record.get()), 0);
        QCOMPARE(int(record->macroId), macroId);
    }

    void jsonRoundTripBothReaders()
    {
        const auto record = makeRecord(500, 8);
        const QByteArray text = ::jsonText(*record);
        auto codec = std::make_unique<MacroRecord>();
        auto qt = std::make_unique<MacroRecord>();
        QCOMPARE(macro_decode(text.constData(), static_cast<int>(text.size()), MacroModeJson, codec.get()), 0);
        QCOMPARE(decodeMacroRecord(text.constData(), static_cast<int>(text.size()), MacroModeJson, qt.get()), 0);
        QCOMPARE(std::memcmp(record.get(), codec.get(), sizeof(MacroRecord)), 0);
        QCOMPARE(std::memcmp(record.get(), qt.get(), sizeof(MacroRecord)), 0);
    }

    void jsonCodecEmptyActions()
    {
        const QByteArray text = "{ \"actions\" : [ ], \"bindKeys\":[ -3 , 7], \"macroId\":\"M2\"}";
        auto record = std::make_unique<MacroRecord>();
        QCOMPARE(macro_decode(text.constData(), static_cast<int>(text.size()), MacroModeJson, record.get()), 0);
        QCOMPARE(int(record->actionCount), 0);
        QCOMPARE(int(record->bindKeyCount), 2);
        QCOMPARE(int(record->bindKeys[0]), 253);
        QCOMPARE(int(record->bindKeys[1]), 7);
    }

    void qtReaderLimits_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("bindKeyCount");
        QTest::addColumn<int>("firstBindKey");
        QTest::addColumn<int>("actionCount");
        QTest::newRow("nine bind keys keep eight") << QByteArray("{\"bindKeys\":[5,1,2,3,4,5,6,7,8]}") << 8 << 5 << 0;
        QTest::newRow("bind key -3 stored as 0") << QByteArray("{\"bindKeys\":[-3]}") << 1 << 0 << 0;
        QByteArray many = "{\"actions\":[";
        for (int i = 0; i < 600; ++i)
            many += QByteArray(i ? "," : "") + "{\"keyCode\":4,\"isKeyDown\":true,\"timeInterval\":-2}";
        QTest::newRow("600 actions keep 500") << many + "]}" << 0 << 0 << 500;
    }
    void qtReaderLimits()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, bindKeyCount);
        QFETCH(int, firstBindKey);
        QFETCH(int, actionCount);
        auto record = std::make_unique<MacroRecord>();
        QCOMPARE(decodeMacroRecord(text.constData(), static_cast<int>(text.size()), MacroModeJson, record.get()), 0);
        QCOMPARE(int(record->bindKeyCount), bindKeyCount);
        QCOMPARE(int(record->bindKeys[0]), firstBindKey);
        QCOMPARE(int(record->actionCount), actionCount);
        QCOMPARE(int(record->macroId), 1);
        if (actionCount > 0)
            QCOMPARE(record->actions[0].timeInterval, 0u);
    }

    // Every prefix of a JSON record and head, in a block without a NUL after it, read in bounds.
    void jsonWithoutNulReadInBounds()
    {
        const QByteArray record = ::jsonText(*makeRecord(3, 3));
        const QByteArray head = "{\"size\":1234,\"event\":\"record\"}";
        for (const QByteArray &text : {record, head}) {
            for (qsizetype length = 1; length <= text.size(); ++length) {
                const auto copy = exactCopy(text.left(length));
                auto out = std::make_unique<MacroRecord>();
                MacroHead outHead = {};
                macro_decode(copy.get(), static_cast<int>(length), MacroModeJson, out.get());
                QVERIFY(out->bindKeyCount <= MACRO_MAX_BIND_KEYS && out->actionCount <= MACRO_MAX_ACTIONS);
                macro_decode_head(copy.get(), static_cast<int>(length), MacroModeJson, &outHead);
                decodeMacroRecord(copy.get(), static_cast<int>(length), MacroModeJson, out.get());
                decodeMacroHead(copy.get(), static_cast<int>(length), &outHead);
            }
        }
        const auto whole = exactCopy(record);
        auto out = std::make_unique<MacroRecord>();
        QCOMPARE(macro_decode(whole.get(), static_cast<int>(record.size()), MacroModeJson, out.get()), 0);
        QCOMPARE(int(out->actionCount), 3);
    }

    void heads_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("size");
        QTest::newRow("binary") << QByteArray("\x72\x00\x00\x00\x01", 5) << 0 << 0 << 114;
        QTest::newRow("binary, another event") << QByteArray("\x72\x00\x00\x00\x02", 5) << 0 << -1 << 114;
        QTest::newRow("binary, 4 bytes") << QByteArray("\x72\x00\x00\x00", 4) << 0 << -1 << 0;
        QTest::newRow("binary, negative size") << QByteArray("\xff\xff\xff\xff\x01", 5) << 0 << 0 << 0;
        QTest::newRow("JSON") << QByteArray("{\"size\": 300, \"event\" : \"record\"}") << 1 << 0 << 300;
        QTest::newRow("JSON, negative size") << QByteArray("{\"size\":-4,\"event\":\"record\"}") << 1 << 0 << 0;
        QTest::newRow("JSON, other event") << QByteArray("{\"size\":4,\"event\":\"Record\"}") << 1 << -1 << 4;
        QTest::newRow("JSON, no size") << QByteArray("{\"event\":\"record\"}") << 1 << -1 << 0;
        QTest::newRow("unknown mode") << QByteArray("\x72\x00\x00\x00\x01", 5) << 2 << -1 << 0;
    }
    void heads()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, mode);
        QFETCH(int, result);
        QFETCH(int, size);
        MacroHead head = {};
        const auto copy = exactCopy(data);
        QCOMPARE(macro_decode_head(copy.get(), static_cast<int>(data.size()), mode, &head), result);
        QCOMPARE(int(head.size), size);
    }

    void qtHeadReader_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("size");
        QTest::newRow("record") << QByteArray("{\"event\":\"record\",\"size\":57}") << 0 << 57;
        QTest::newRow("no size") << QByteArray("{\"event\":\"record\"}") << 0 << 0;
        QTest::newRow("other event") << QByteArray("{\"event\":\"RECORD\",\"size\":57}") << -1 << 0;
        QTest::newRow("not an object") << QByteArray("[\"record\"]") << -1 << 0;
    }
    void qtHeadReader()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, result);
        QFETCH(int, size);
        MacroHead head = {};
        QCOMPARE(decodeMacroHead(data.constData(), static_cast<int>(data.size()), &head), result);
        QCOMPARE(int(head.size), size);
    }

    void objectEnd_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("end");
        QTest::newRow("empty object") << QByteArray("{}") << 1;
        QTest::newRow("nested, then more") << QByteArray("{\"a\":{\"b\":1}}{") << 12;
        QTest::newRow("brace in a string") << QByteArray("{\"key\":\"}\"}") << 10;
        QTest::newRow("escaped quote in a string") << QByteArray("{\"key\":\"\\\"}\"}") << 12;
        QTest::newRow("not complete") << QByteArray("{\"a\":{}") << -1;
        QTest::newRow("not an object") << QByteArray(" {}") << -1;
        QTest::newRow("NUL before the end") << QByteArray("{\0}", 3) << -1;
    }
    void objectEnd()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, end);
        const auto copy = exactCopy(text);
        QCOMPARE(macro_json_object_end(copy.get(), static_cast<int>(text.size())), end);
    }

    // Each builder at the start of a zero-filled 64-byte buffer, as the recorder calls it.
    void packets_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("REINF 20") << QByteArray("REINF") << 11 << 11 << QByteArray("CRT\0\0REINF\x14", 11);
        QTest::newRow("REINF, capacity 10") << QByteArray("REINF") << 10 << -1 << QByteArray();
        QTest::newRow("REREC") << QByteArray("REREC") << 10 << 10 << QByteArray("CRT\0\0REREC", 10);
        QTest::newRow("REREC, capacity 9") << QByteArray("REREC") << 9 << -1 << QByteArray();
        QTest::newRow("REKEY 4") << QByteArray("REKEY") << 11 << 11 << QByteArray("CRT\0\0REKEY\x04", 11);
        QTest::newRow("REACK of 3 bytes") << QByteArray("REACK") << 16 << 16
                                          << QByteArray("CRT\0\0REACK\0\0\x01\x02\xff\xff", 16);
        QTest::newRow("REACK of 3 bytes, capacity 15") << QByteArray("REACK") << 15 << -1 << QByteArray();
    }
    void packets()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, capacity);
        QFETCH(int, result);
        QFETCH(QByteArray, bytes);
        QByteArray out(64, '\0');
        int written = -1;
        if (command == "REINF")
            written = macro_build_reinf(20, out.data(), capacity);
        else if (command == "REREC")
            written = macro_build_rerec(out.data(), capacity);
        else if (command == "REKEY")
            written = macro_build_rekey(4, out.data(), capacity);
        else
            written = macro_build_reack("\x01\x02\xff", 3, out.data(), capacity);
        QCOMPARE(written, result);
        QCOMPARE(out.left(bytes.size()), bytes);
        QCOMPARE(out.mid(bytes.size()), QByteArray(64 - bytes.size(), '\0'));
    }
};

ORVANE_TEST_MAIN(TestMacroCodec)
#include "tst_macrocodec.moc"
