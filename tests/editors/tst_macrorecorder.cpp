/*
 * Drives a MacroRecorder over an OVDevice whose backend records outgoing packets and lets a test
 * feed in reports as if the device had sent them. open() builds that chain and discards the
 * opening traffic, so later comparisons of packets() see just what the test caused. Reports are
 * followed by QTRY_ checks or a wait, while uploads are compared right after bindMacroToKey()
 * returns. A message box blocks its caller, so answerMessageBox() has to be armed before the call
 * that opens one. Two further tests use MacroSlotStore alone.
 */
#include "macrocodec.h"
#include "macrorecorder.h"
#include "ovdevice.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSignalSpy>

#include <memory>

namespace {

QByteArray zeroFilled(const QByteArray &bytes, int size)
{
    return bytes + QByteArray(size - bytes.size(), '\0');
}

// The length goes out in three bytes, highest first: 114 becomes 00 00 72 and 14593 becomes 00 39
// 01.
QByteArray crts(int length)
{
    return QByteArray("CRTS") + char((length >> 16) & 0xFF) + char((length >> 8) & 0xFF) + char(length & 0xFF);
}

QByteArray recd(int index, const QByteArray &data)
{
    return QByteArray("RECD") + char(index) + data;
}

// A JSON macro as the device sends it.
QByteArray jsonMacro(const char *id, int bindKey, int keyCode)
{
    return QStringLiteral("{\"macroId\":\"%1\",\"bindKeys\":[%2],\"actions\":[{\"key\":\"x\",\"keyCode\":%3,\"timeInterval\":10,\"isKeyDown\":true}]}")
        .arg(id)
        .arg(bindKey)
        .arg(keyCode)
        .toUtf8();
}

// Answers the next message box with `button` and keeps its text.
void answerMessageBox(QMessageBox::StandardButton button, QString *text = nullptr)
{
    // Polls every 10 ms from within the box's own event loop, since the caller is stuck there
    // until a button is clicked. `text` must therefore live until the box has been answered. Once
    // one box is answered the timer deletes itself, so a second box needs a second call.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, button, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (text)
            *text = box->text();
        box->button(button)->click();
        timer->deleteLater();
    });
    timer->start(10);
}

} // namespace

class TestMacroRecorder : public QObject
{
    Q_OBJECT

private:
    // Not owned: the device holds the backend, so this pointer is valid until `device` is reset or
    // replaced.
    RecordingDeviceBackend *backend = nullptr;
    std::unique_ptr<OVDevice> device;
    // Declared after `device` so that it is destroyed before it; cleanup() keeps the same order.
    std::unique_ptr<MacroRecorder> recorder;

    void open(int packetSize, bool json)
    {
        auto recording = std::make_unique<RecordingDeviceBackend>();
        backend = recording.get();
        device = std::make_unique<OVDevice>(std::move(recording));
        device->setReportSize(packetSize);
        QVERIFY(device->open(0x6603, 0x1014, "MACRO1", 0xFFA0, 1, 0, 1));
        recorder = std::make_unique<MacroRecorder>(0, QPointer<OVDevice>(device.get()), json);
        // The 11-byte REINF does not fit a packet of 8 bytes and is not sent.
        QTRY_COMPARE(packets().size(), packetSize >= 11 ? 1 : 0);
        backend->clear();
    }

    QList<QByteArray> packets() const
    {
        QList<QByteArray> sent;
        for (const ImageStruct &record : backend->records()) {
            if (record.type == ImageStruct::Command)
                sent << record.payload;
        }
        return sent;
    }

    void report(const QByteArray &bytes) { backend->readReport(bytes); }

    // A macro of 114 bytes, two chunks.
    static QByteArray twoChunkMacro() { return zeroFilled(jsonMacro("M2", 3, 7), 114); }
    // Announces the macro's two chunks and ends the transfer after the first.
    void sendFirstOfTwoChunks(const QByteArray &macro)
    {
        report(zeroFilled(crts(114), 64));
        // Each chunk carries 57 bytes: with the 4 letters and the index that makes 62, padded to
        // 64. 114 bytes thus fill two chunks exactly, and CRTE arrives with chunk 1 still missing.
        report(zeroFilled(recd(0, macro.left(57)), 64));
        report(zeroFilled("CRTE", 64));
    }

    // Types Shift+A into the recorder while it records.
    void recordShiftA()
    {
        recorder->toggleRecording();
        QTest::keyPress(recorder.get(), Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyPress(recorder.get(), Qt::Key_A, Qt::ShiftModifier);
        QTest::keyRelease(recorder.get(), Qt::Key_A, Qt::ShiftModifier);
        QTest::keyRelease(recorder.get(), Qt::Key_Shift);
        recorder->toggleRecording();
    }

    QStringList slotActions(int slot) const
    {
        QStringList actions;
        const MacroSlotStore &store = recorder->slotStore();
        for (int i = 0; i < store.slotActionCount(slot); ++i) {
            const MacroAction &action = store.slotAction(slot, i);
            actions << QString("%1%2").arg(action.keyCode).arg(action.isKeyDown ? "v" : "^");
        }
        return actions;
    }

private slots:
    void cleanup()
    {
        recorder.reset();
        device.reset();
    }

    // Builds the chain by hand because open() clears the very packet checked here, and times how
    // soon it is sent.
    void readsTheDeviceOnOpening()
    {
        auto recording = std::make_unique<RecordingDeviceBackend>();
        backend = recording.get();
        device = std::make_unique<OVDevice>(std::move(recording));
        device->setReportSize(64);
        QVERIFY(device->open(0x6603, 0x1014, "MACRO1", 0xFFA0, 1, 0, 1));
        QElapsedTimer clock;
        clock.start();
        recorder = std::make_unique<MacroRecorder>(0, QPointer<OVDevice>(device.get()), true);
        QTRY_COMPARE(packets().size(), 1);
        QVERIFY(clock.elapsed() < 1000);
        // The length 11 is given because the literal holds zero bytes, at which the plain
        // constructor would stop after CRT.
        QCOMPARE(packets().first(), zeroFilled(QByteArray("CRT\0\0REINF\x14", 11), 64));
    }

    void recordsShiftA()
    {
        open(64, true);
        recordShiftA();
        // The synthetic events carry no scan code, so Shift is taken from the Qt key and counts as
        // the left one, 225.
        QCOMPARE(slotActions(0), QStringList({"225v", "4v", "4^", "225^"}));
        QCOMPARE(recorder->slotStore().slotAction(0, 0).timeInterval, 0u);
    }

    void recordsAnUnseenModifierFirst()
    {
        open(64, true);
        recorder->toggleRecording();
        // As when the window took the focus with Control held: no press of Control comes.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(recorder.get(), &press);
        QApplication::sendEvent(recorder.get(), &release);
        recorder->toggleRecording();
        // The modifier flag on A is all the recorder sees of Control, and it adds 224v ahead of
        // the key. No 224^ follows, since no release came before recording stopped.
        QCOMPARE(slotActions(0), QStringList({"224v", "4v", "4^"}));
    }

    void bindUploadsHeadThenPieces_data()
    {
        QTest::addColumn<int>("packetSize");
        QTest::addColumn<bool>("json");
        QTest::newRow("JSON, packet 64") << 64 << true;
        QTest::newRow("binary, packet 64") << 64 << false;
        QTest::newRow("JSON, packet 8: the head stays whole") << 8 << true;
    }
    void bindUploadsHeadThenPieces()
    {
        QFETCH(int, packetSize);
        QFETCH(bool, json);
        open(packetSize, json);
        QSignalSpy sent(recorder.get(), &MacroRecorder::sigMacroSent);
        recordShiftA();
        recorder->bindMacroToKey();
        QCOMPARE(sent.size(), 1);
        const QList<QByteArray> out = packets();
        QVERIFY(out.size() >= 2);
        const QByteArray head = out.first();
        // The head needs 12 bytes: 8 for CRT, two zeros and REC, then two more zeros and the
        // payload length. With packets of 64 it is padded to 64; with packets of 8 it goes out
        // whole as 12.
        QCOMPARE(head.size(), qMax(packetSize, 12));
        QCOMPARE(head.left(10), QByteArray("CRT\0\0REC\0\0", 10));
        QByteArray payload;
        for (const QByteArray &piece : out.mid(1)) {
            QVERIFY(piece.size() <= packetSize);
            payload += piece;
        }
        // The length is high byte first and has to equal the joined pieces, so padding added to
        // the last piece would fail here.
        QCOMPARE((uchar(head.at(10)) << 8) | uchar(head.at(11)), int(payload.size()));
        auto record = std::make_unique<MacroRecord>();
        QCOMPARE(macro_decode(payload.constData(), int(payload.size()), json ? 1 : 0, record.get()), 0);
        QCOMPARE(int(record->macroId), 1);
        QCOMPARE(int(record->bindKeyCount), 1);
        QCOMPARE(int(record->actionCount), 4);
        if (json)
            QCOMPARE(QJsonDocument::fromJson(payload).object().value("actions").toArray().at(0).toObject().value("key").toString(),
                     QString("Shift(L)"));
    }

    void bindWithoutActionsSendsNothing()
    {
        open(64, true);
        QString text;
        answerMessageBox(QMessageBox::Ok, &text);
        recorder->bindMacroToKey();
        QCOMPARE(text, QString("No actions recorded. Please record actions before binding."));
        QCOMPARE(packets(), QList<QByteArray>());
    }

    void ninthBindRefused()
    {
        open(64, true);
        report("{\"macroId\":\"M1\",\"bindKeys\":[1,2,3,4,5,6,7,8],\"actions\":[{\"keyCode\":4,\"isKeyDown\":true,\"timeInterval\":0}]}");
        // The eight keys 1 to 8 fill the slot, and the recorder's own key 0 would be the ninth.
        // The wait matters because the report need not be applied when the call that feeds it
        // returns.
        QTRY_COMPARE(recorder->slotStore().slotBindKeyCount(0), 8);
        QSignalSpy sent(recorder.get(), &MacroRecorder::sigMacroSent);
        answerMessageBox(QMessageBox::Ok);
        recorder->bindMacroToKey();
        QCOMPARE(packets(), QList<QByteArray>());
        QCOMPARE(sent.size(), 0);
        QCOMPARE(recorder->slotStore().slotBindKeyCount(0), 8);
    }

    void conflictUploadsTheOtherSlotFirst()
    {
        open(64, true);
        // Macro id M5 lands in slot 4, ids being one above slot numbers; key 0 is the one this
        // recorder binds and shows as Key 1 in the box.
        report(jsonMacro("M5", 0, 5));
        QTRY_VERIFY(recorder->slotStore().slotHasBindKey(4, 0));
        recorder->switchToSlot(1);
        recordShiftA();
        QTest::qWait(2100); // uploads and replies within 2 s of one another are dropped
        QString text;
        answerMessageBox(QMessageBox::Yes, &text);
        recorder->bindMacroToKey();
        QCOMPARE(text, QString("Key 1 is already bound to M5.\nOverwrite?"));
        const QList<QByteArray> out = packets();
        // Heads are replaced by a bar and the pieces joined, because an id may be split across two
        // packets. M5, which loses key 0, has to come before M2, which gains it.
        QByteArray uploads;
        for (const QByteArray &packet : out)
            uploads += packet.startsWith(QByteArray("CRT\0\0REC", 8)) ? QByteArray("|") : packet;
        QVERIFY2(uploads.indexOf("\"M5\"") < uploads.indexOf("\"M2\""), uploads.constData());
        QVERIFY(!recorder->slotStore().slotHasBindKey(4, 0));
        QVERIFY(recorder->slotStore().slotHasBindKey(1, 0));
    }

    void chunkedTransferAsksForMissingChunks()
    {
        open(64, true);
        QSignalSpy read(recorder.get(), &MacroRecorder::sigMacroRead);
        const QByteArray macro = twoChunkMacro();
        sendFirstOfTwoChunks(macro);
        QTRY_COMPARE(packets().size(), 1);
        // Ending early yields a request that holds 1, the index of the missing chunk, and neither
        // a read signal nor a change to slot 1.
        QCOMPARE(packets().first(), zeroFilled(QByteArray("CRT\0\0REACK\0\0\x01\xff\xff", 15), 64));
        QCOMPARE(read.size(), 0);
        QCOMPARE(recorder->slotStore().slotActionCount(1), 0);

        // No new CRTS comes before the missing chunk, so chunk 0 must have been kept.
        report(zeroFilled(recd(1, macro.mid(57)), 64));
        report(zeroFilled("CRTE", 64));
        QTRY_COMPARE(read.size(), 1);
        QCOMPARE(read.first().first().toInt(), 0);
        QCOMPARE(recorder->slotStore().slotActionCount(1), 1);
        QCOMPARE(recorder->slotStore().slotAction(1, 0).keyCode, 7);
        QVERIFY(recorder->slotStore().slotHasBindKey(1, 3));
    }

    // A binary record whose last interval ends in zero bytes, cut to the announced length.
    void binaryChunkedTransferApplies()
    {
        open(64, false);
        QSignalSpy read(recorder.get(), &MacroRecorder::sigMacroRead);
        auto record = std::make_unique<MacroRecord>();
        std::memset(record.get(), 0, sizeof(MacroRecord));
        record->macroId = 3;
        record->actionCount = 2;
        record->actions[0] = {4, 1, 0, 0};
        record->actions[1] = {4, 0, 0, 10};
        // Two actions take 32 bytes. The announced length tells the record's own closing zeros
        // from the 27 that pad the report after the 5-byte chunk header and the data.
        QByteArray bytes(32, '\0');
        QCOMPARE(macro_encode(record.get(), 0, bytes.data(), 32), 32);
        report(zeroFilled(crts(32), 64));
        report(zeroFilled(recd(0, bytes), 64));
        report(zeroFilled("CRTE", 64));
        QTRY_COMPARE(read.size(), 1);
        QCOMPARE(slotActions(2), QStringList({"4v", "4^"}));
        QCOMPARE(recorder->slotStore().slotAction(2, 1).timeInterval, 10u);
    }

    void binaryRawRecordApplies()
    {
        open(64, false);
        auto record = std::make_unique<MacroRecord>();
        std::memset(record.get(), 0, sizeof(MacroRecord));
        record->macroId = 4;
        record->actionCount = 1;
        record->actions[0] = {5, 1, 0, 256};
        QByteArray bytes(24, '\0');
        QCOMPARE(macro_encode(record.get(), 0, bytes.data(), 24), 24);
        // The first 16 of 24 bytes are no whole record and must wait for the rest; the remaining 8
        // come with 56 zeros of padding that must not disturb the result.
        report(bytes.left(16));
        QTest::qWait(50);
        QCOMPARE(recorder->slotStore().slotActionCount(3), 0);
        report(zeroFilled(bytes.mid(16), 64));
        QTRY_COMPARE(slotActions(3), QStringList({"5v"}));
    }

    void oversizedTransferRefused()
    {
        open(64, true);
        QSignalSpy read(recorder.get(), &MacroRecorder::sigMacroRead);
        // 14593 is 256 * 57 + 1, so it would need a 257th chunk, which a one-byte index cannot
        // number. The announcement alone brings one read signal, and the CRTE after it must
        // neither ask for chunks nor signal again.
        report(zeroFilled(crts(14593), 64));
        QTRY_COMPARE(read.size(), 1);
        report(zeroFilled("CRTE", 64));
        QTest::qWait(50);
        QCOMPARE(packets(), QList<QByteArray>());
        QCOMPARE(read.size(), 1);
    }

    void everyJsonMacroOfAReportApplies()
    {
        open(64, true);
        report(jsonMacro("M3", 1, 10) + QByteArray(3, '\0') + jsonMacro("M4", 2, 11));
        QTRY_COMPARE(recorder->slotStore().slotActionCount(2), 1);
        QTRY_COMPARE(recorder->slotStore().slotActionCount(3), 1);
        QCOMPARE(recorder->slotStore().slotAction(3, 0).keyCode, 11);
    }

    void braceInsideAStringDoesNotEndTheObject()
    {
        open(64, true);
        // A scan that counted braces without regard to strings would end the object at the key
        // named }, and slot 5 would stay empty.
        report("{\"macroId\":\"M6\",\"bindKeys\":[2],\"actions\":[{\"key\":\"}\",\"keyCode\":48,\"isKeyDown\":true,\"timeInterval\":1}]}");
        QTRY_COMPARE(slotActions(5), QStringList({"48v"}));
    }

    void clearAllSendsRerec()
    {
        open(64, true);
        report(jsonMacro("M2", 3, 7));
        QTRY_COMPARE(recorder->slotStore().slotActionCount(1), 1);
        answerMessageBox(QMessageBox::Yes);
        recorder->clearAllMacros();
        QCOMPARE(packets(), QList<QByteArray>({zeroFilled(QByteArray("CRT\0\0REREC", 10), 64)}));
        QCOMPARE(recorder->slotStore().slotActionCount(1), 0);
    }

    void unbindSendsRekey()
    {
        open(64, true);
        report(jsonMacro("M2", 3, 7));
        QTRY_VERIFY(recorder->slotStore().slotHasBindKey(1, 3));
        recorder->unbindKeyFromSlot(1, 3);
        QCOMPARE(packets(), QList<QByteArray>({zeroFilled(QByteArray("CRT\0\0REKEY\x03", 11), 64)}));
        QVERIFY(!recorder->slotStore().slotHasBindKey(1, 3));
    }

    void closedDeviceSendsNothing()
    {
        open(64, true);
        recordShiftA();
        device->close();
        QString text;
        answerMessageBox(QMessageBox::Ok, &text);
        recorder->bindMacroToKey();
        QCOMPARE(text, QString("Device not connected"));
        // Just one box is being answered, so neither of these calls may open another: it would
        // block the test.
        recorder->readFromDevice();
        recorder->clearAllMacros();
        QCOMPARE(packets(), QList<QByteArray>());
    }

    // After a retransmission request the transfer still ends when the device stays silent.
    void stalledTransferEnds()
    {
        open(64, true);
        QSignalSpy read(recorder.get(), &MacroRecorder::sigMacroRead);
        const QByteArray macro = twoChunkMacro();
        sendFirstOfTwoChunks(macro);
        // The request shows that the transfer is still open; the silence starts here and lasts 300
        // ms past the timeout. The late chunk and CRTE then complete nothing.
        QTRY_COMPARE(packets().size(), 1);
        QTest::qWait(MacroReceiver::receiveTimeoutMs + 300);
        report(zeroFilled(recd(1, macro.mid(57)), 64));
        report(zeroFilled("CRTE", 64));
        QTest::qWait(50);
        QCOMPARE(read.size(), 0);
        QCOMPARE(recorder->slotStore().slotActionCount(1), 0);
    }

    void slotForReceivedMacro_data()
    {
        QTest::addColumn<int>("macroId");
        QTest::addColumn<int>("bindKey");
        QTest::addColumn<int>("slot");
        QTest::newRow("id 4 although slot M2 binds its key") << 4 << 3 << 3;
        QTest::newRow("id 9: the slot that binds key 3") << 9 << 3 << 1;
        QTest::newRow("id 9, key nobody binds: first empty slot") << 9 << 7 << 0;
        QTest::newRow("id 0, no bind key: first empty slot") << 0 << -1 << 0;
    }
    void slotForReceivedMacro()
    {
        QFETCH(int, macroId);
        QFETCH(int, bindKey);
        QFETCH(int, slot);
        MacroSlotStore store;
        // Slot 1 alone is in use, with key 3 and one action. The id wins over the key: id 4 goes
        // to slot 3. Id 9 has no slot among the six, so the key decides, and without a match the
        // first empty slot, 0, is taken.
        store.bindSlotToKey(1, 3);
        store.appendSlotAction(1, 4, 1, 0);
        auto record = std::make_unique<MacroRecord>();
        std::memset(record.get(), 0, sizeof(MacroRecord));
        record->macroId = static_cast<uint8_t>(macroId);
        if (bindKey >= 0) {
            record->bindKeyCount = 1;
            record->bindKeys[0] = static_cast<uint8_t>(bindKey);
        }
        QCOMPARE(store.findSlotForMacro(record.get(), 5), slot);
        QCOMPARE(store.findSlotForMacro(nullptr, 5), 0);
    }

    void slotStoreLimits()
    {
        MacroSlotStore store;
        for (int key = 0; key < 9; ++key)
            store.bindSlotToKey(0, key);
        QCOMPARE(store.slotBindKeyCount(0), 8);
        QVERIFY(!store.bindSlotToKey(0, 2));
        // Removal closes the gap: the keys were 0 to 7, so index 3 now holds 4.
        store.removeSlotBindKey(0, 3);
        QCOMPARE(store.slotBindKeyAt(0, 3), 4);
        // One more than fits: the 501st append is dropped, and an insert at the front cannot push
        // the count past 500 either.
        for (int i = 0; i < 501; ++i)
            store.appendSlotAction(2, 4, 1, 0);
        QCOMPARE(store.slotActionCount(2), 500);
        store.insertSlotAction(2, 0, MacroAction{5, 1, 0, 0});
        QCOMPARE(store.slotActionCount(2), 500);
        QCOMPARE(store.slotName(5), QString("M6"));
        // Slots run from 0 to 5; beyond them the name is empty and an action is returned with code
        // 0 instead of failing.
        QCOMPARE(store.slotName(6), QString());
        QCOMPARE(store.slotAction(7, 0).keyCode, 0);
    }

    void repliesWhileRecordingAreDropped()
    {
        open(64, true);
        recorder->toggleRecording();
        report(jsonMacro("M2", 3, 7));
        QTest::qWait(50);
        recorder->toggleRecording();
        QCOMPARE(recorder->slotStore().slotActionCount(1), 0);
    }
};

ORVANE_TEST_MAIN(TestMacroRecorder)
#include "tst_macrorecorder.moc"
