/*
 * Drives OVDevice against a back end that records what it is handed and answers uploads from a
 * script, so no hardware is needed. A test opens the device, sends through its public methods,
 * then compares the back end's records and steps with the signals the device gave. Records and
 * steps are kept in separate lists, so the order between the two kinds is not checked. Upload
 * answers arrive later and are waited for; the other calls are checked as soon as they return.
 */
#include "ovdevice.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"

#include <QSignalSpy>

class TestOVDevice : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        // The device owns the back end; this plain pointer only lets a test script and inspect it,
        // and is good for as long as the device lives. It has to be declared before the device,
        // because members are initialised in that order and the device takes the pointer over.
        RecordingDeviceBackend *backend = new RecordingDeviceBackend;
        OVDevice device{std::unique_ptr<OVDeviceBackend>(backend)};
    };

    // The upload signals of a device in the order they came, as text.
    struct UploadLog : QObject
    {
        QStringList entries;
        // Has to be constructed before the upload is sent, or the first signals are missed. With
        // this object as the context the entries are appended in its own thread, so the list needs
        // no lock, but the test must let the event loop run.
        explicit UploadLog(OVDevice &device)
        {
            connect(&device, &OVDevice::sigSetUploadProgressMaxSize, this,
                    [this](int maximum) { entries.append(QString("max %1").arg(maximum)); });
            connect(&device, &OVDevice::sigUpdateLogoUploadProgress, this,
                    [this](int value) { entries.append(QString("progress %1").arg(value)); });
            connect(&device, &OVDevice::sigLogoUploaded, this, [this] { entries.append("finished"); });
            connect(&device, &OVDevice::sigLogoUploadError, this, [this](const QString &text) { entries.append("error " + text); });
            connect(&device, &OVDevice::sigExceededLogoSizeLimit, this, [this] { entries.append("exceeded"); });
        }
    };

private slots:
    // A list holding a media record is an upload the device answers from its own thread, as scripted.
    void mediaUploadIsFollowedToItsEnd_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("signalled");
        // A script reads maximum, steps, end and an optional pace. Here 10 is announced, 1 to 9
        // are reported, and the successful end itself brings the closing "progress 10" before
        // "finished".
        QTest::newRow("finished") << "10:1-9:finished"
                                  << QStringList{"max 10", "progress 1", "progress 2", "progress 3", "progress 4",
                                                 "progress 5", "progress 6", "progress 7", "progress 8", "progress 9",
                                                 "progress 10", "finished"};
        // An upload that ends badly stays at the last step reported: 2 of 4, with no jump to the
        // maximum.
        QTest::newRow("error") << "4:2:error" << QStringList{"max 4", "progress 2",
                                                              "error " + RecordingDeviceBackend::scriptedError};
        QTest::newRow("exceeded") << "4:-:exceeded" << QStringList{"max 4", "exceeded"};
        // Without a script the maximum is the number of records, here the picture and the trailing
        // record.
        QTest::newRow("default: one unit a record") << "" << QStringList{"max 2", "progress 2", "finished"};
    }
    void mediaUploadIsFollowedToItsEnd()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, signalled);
        Fixture f;
        // The parser returns an optional that is empty for a malformed text, so it may be
        // dereferenced here only because the rows above hold valid scripts.
        if (!script.isEmpty())
            f.backend->setUploadScript(*RecordingDeviceBackend::UploadScript::parse(script));
        const UploadLog upload(f.device);
        const QStringList &log = upload.entries;
        QVERIFY(f.device.open(0x5548, 0x1009, "SN5", 0, 0, 0, 1));
        ImageStruct picture;
        picture.type = ImageStruct::ScreensaverPicture;
        picture.payload = "jpeg";
        QList<ImageStruct> records{picture, f.device.getTrailingRecord()};
        QVERIFY(f.device.sendDataList(records, false));
        QTRY_COMPARE(log, signalled);
        // The records reach the back end unchanged and in the order given, the trailing one
        // included.
        QCOMPARE(f.backend->records(), records);
    }

    // A payload over its record's file limit is refused before anything goes out; a video may hold
    // 5 MiB whatever its block size.
    void oversizedMediaIsRefusedAtOnce()
    {
        Fixture f;
        const UploadLog upload(f.device);
        const QStringList &log = upload.entries;
        QVERIFY(f.device.open(0x5548, 0x1009, "SN5", 0, 0, 0, 1));
        ImageStruct video;
        video.type = ImageStruct::Video;
        // The fifth limit is 163840, where a default record has 5242880, yet the video of the
        // largest size below still goes out: this number does not bound a video.
        video.limits = {3000, 20000, 7000, 20000, 163840, 10000, 20000, 3000};
        video.payload = QByteArray(ImageStruct::largestVideo + 1, 'v');
        QVERIFY(!f.device.sendSingleData(video, false));
        // Compared without waiting, since the refusal is signalled before the send returns.
        QCOMPARE(log, QStringList{"exceeded"});
        QVERIFY(f.backend->records().isEmpty());
        // One byte less is exactly the largest size, which is still allowed.
        video.payload.chop(1);
        QVERIFY(f.device.sendSingleData(video, false));
        // The log already holds "exceeded", so asking for its last entry is valid before the first
        // answer arrives.
        QTRY_COMPARE(log.last(), QString("finished"));
    }

    // Stopping a running upload tells the device and ends the upload as stopped; nothing of that
    // upload is reported afterwards.
    void stoppedUploadSaysNoMore()
    {
        Fixture f;
        // With "hold" the back end reports 1 to 5 and then says nothing more, which keeps the
        // upload running until the test stops it.
        f.backend->setUploadScript(*RecordingDeviceBackend::UploadScript::parse("10:1-5:hold"));
        QSignalSpy progress(&f.device, &OVDevice::sigUpdateLogoUploadProgress);
        QSignalSpy ends(&f.device, &OVDevice::sigLogoUploaded);
        QSignalSpy errors(&f.device, &OVDevice::sigLogoUploadError);
        QVERIFY(f.device.open(0x5548, 0x1009, "SN5", 0, 0, 0, 1));
        ImageStruct animation;
        animation.type = ImageStruct::Animation;
        QVERIFY(f.device.sendSingleData(animation, false));
        // Waits for all five reports, so that one still on its way cannot be mistaken for one told
        // after the stop.
        QTRY_COMPARE(progress.size(), 5);
        f.device.stopUpload();
        f.device.updateUploadLogoState(false, true);
        const QList<RecordingDeviceBackend::Step> steps = f.backend->steps();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].step, OVDeviceStep::StopUpload);
        QCOMPARE(steps[1].step, OVDeviceStep::LogoState);
        // The two flags, false and true, reach the back end as the single value 2.
        QCOMPARE(steps[1].value, 2);
        // Lets the event loop run, so that a late report would be delivered and change the counts
        // below.
        QTest::qWait(50);
        QCOMPARE(ends.size(), 0);
        QCOMPARE(progress.size(), 5);
        // The stop is told once, as the upload's end; a second stop has nothing left to end.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0][0].toString(), QString("the upload was stopped"));
        f.device.stopUpload();
        QCOMPARE(errors.size(), 1);
    }

    // Each answer of the device is awaited for the record's answer time: a device that goes silent
    // midway has the rest dropped (its STOPUPLOAD step) and the upload fails saying so, once; one that
    // answers steadily finishes however long the whole upload takes.
    void silentDeviceFailsTheUpload_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("answerMs");
        QTest::addColumn<QString>("end");
        QTest::newRow("silent after 3 of 10") << "10:1-3:hold" << 300 << OVDevice::noAnswerText(300);
        // The answer time also covers the wait for the first progress after the maximum, not just
        // the gaps between reports.
        QTest::newRow("silent after the maximum") << "10:-:hold" << 300 << OVDevice::noAnswerText(300);
        // 39 reports 20 ms apart take about 780 ms, nearly twice the answer time of 400 ms. The
        // row passes only if each answer starts the wait again.
        QTest::newRow("steady, longer than one answer time") << "40:1-39:finished:20" << 400 << "finished";
    }
    void silentDeviceFailsTheUpload()
    {
        QFETCH(QString, script);
        QFETCH(int, answerMs);
        QFETCH(QString, end);
        Fixture f;
        f.backend->setUploadScript(*RecordingDeviceBackend::UploadScript::parse(script));
        const UploadLog upload(f.device);
        QVERIFY(f.device.open(0x5548, 0x1009, "SN5", 0, 0, 0, 1));
        ImageStruct video;
        video.type = ImageStruct::Video;
        // The answer time travels with the record; a default record allows 5000 ms.
        video.timing = answerMs;
        video.payload = "mov";
        QVERIFY(f.device.sendSingleData(video, false));
        // The upload has ended once its last entry is "finished" or an error. The check for an
        // empty log comes first because last() needs an entry.
        const auto ended = [&] {
            return !upload.entries.isEmpty()
                   && (upload.entries.last() == "finished" || upload.entries.last().startsWith("error"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 20000);
        QCOMPARE(upload.entries.last(), end == "finished" ? end : "error " + end);
        const QList<RecordingDeviceBackend::Step> steps = f.backend->steps();
        // Only the silent device is sent a step, the one that drops the rest of the upload. An
        // upload that finishes by itself needs none.
        QCOMPARE(steps.size(), end == "finished" ? 0 : 1);
        if (!steps.isEmpty())
            QCOMPARE(steps.first().step, OVDeviceStep::StopUpload);
        // Nothing more is told of that upload.
        const qsizetype told = upload.entries.size();
        // Longer than one more answer time, so a timer left running after the end would fire
        // within the wait and add an entry.
        QTest::qWait(answerMs + 100);
        QCOMPARE(upload.entries.size(), told);
    }

    void uploadScripts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("pace");
        QTest::newRow("range and pace") << "10:1-9:finished:50" << true << 10 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 50;
        // Single steps are parted by semicolons, and a script without a fourth field has a pace of
        // 0.
        QTest::newRow("list") << "8:2;5:hold" << true << 8 << QList<int>{2, 5} << 0;
        // A dash stands for no steps at all, and a maximum of 0 is accepted.
        QTest::newRow("no steps") << "0:-:error" << true << 0 << QList<int>{} << 0;
        // The rows marked false fill the remaining columns only because a row needs them; the test
        // returns before reading them.
        QTest::newRow("unknown end") << "10:1-9:done" << false << 0 << QList<int>{} << 0;
        QTest::newRow("backwards range") << "10:9-1:finished" << false << 0 << QList<int>{} << 0;
        QTest::newRow("too few fields") << "10:finished" << false << 0 << QList<int>{} << 0;
    }
    void uploadScripts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto script = RecordingDeviceBackend::UploadScript::parse(text);
        QCOMPARE(script.has_value(), valid);
        if (!valid)
            return;
        QTEST(script->maximum, "maximum");
        QTEST(script->steps, "steps");
        QTEST(script->paceMs, "pace");
    }

    void imageStructDefaults()
    {
        const ImageStruct record;
        QCOMPARE(record.type, 5);
        QCOMPARE(record.flag, quint8(0));
        QCOMPARE(record.limits, (std::array<int, 8>{3000, 20000, 300000, 20000, 5242880, 10000, 30000, 3000}));
        QCOMPARE(record.timing, 5000);
        // An empty QRect at the origin has its right edge at 0 + 0 - 1, hence -1 here and for the
        // bottom.
        QCOMPARE(record.rect.right(), -1);
        QCOMPARE(record.rect.bottom(), -1);
        QVERIFY(record.rect.isNull());
        QCOMPARE(record.value, qint64(-1));
        QCOMPARE(ImageStruct::command("CRT").type, 15);
        // The numbers are pinned because the type is written into the header of each report:
        // renumbering the enumeration would change what the device receives.
        QCOMPARE(int(ImageStruct::SettingsRecord), 7);
        QCOMPARE(int(ImageStruct::Address), 10);
        QCOMPARE(int(ImageStruct::WholeScreenImage), 16);
    }

    void dottedFirmwareText_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("dotted");
        QTest::newRow("dotted already") << "V2.10.3" << "V2.10.3";
        QTest::newRow("underscores") << "V2_10_3" << "V2.10.3";
        // Outer blanks are trimmed and inner separators become dots, while the leading zero of
        // "01" is kept.
        QTest::newRow("dashes and blanks") << " V3-01 7 " << "V3.01.7";
        QTest::newRow("one field") << "V25" << "V25";
        QTest::newRow("none reported") << "" << "";
    }

    void dottedFirmwareText()
    {
        QFETCH(QString, reported);
        QFETCH(QString, dotted);
        Fixture f;
        f.backend->setFirmwareVersion(reported);
        // The reported text is passed on as it came, even before the device is opened; only the
        // dotted form is rewritten.
        QCOMPARE(f.device.getFirmwareVersion(), reported);
        QCOMPARE(f.device.getDottedFirmwareVersion(), dotted);
    }

    void closedDeviceSendsNothing()
    {
        Fixture f;
        ImageStruct record = ImageStruct::keyImage(3, "jpeg");
        // The caller learns of the refusal from the return value. The wake that follows returns
        // nothing, so the empty step list is its only trace.
        QVERIFY(!f.device.sendSingleData(record, false));
        f.device.wake();
        QVERIFY(f.backend->records().isEmpty());
        QVERIFY(f.backend->steps().isEmpty());
    }

    void openRecordsAddressAndEverythingSent()
    {
        Fixture f;
        // Made before the open because the signal is given during it; the count is compared with
        // no wait.
        QSignalSpy started(&f.device, &OVDevice::sigWriteThreadHasStarted);
        QVERIFY(f.device.open(0x6603, 0x1014, "SN1", 0xFFA0, 1, 0, 1));
        QCOMPARE(started.count(), 1);
        QVERIFY(f.device.isHidDeviceOpen());
        QCOMPARE(f.device.getSerialNumber(), QString("SN1"));
        QCOMPARE(f.backend->address().usagePage, 0xFFA0);

        ImageStruct key = ImageStruct::keyImage(3, "jpeg");
        // The length 8 is needed: taken as a plain C string, the command would end at its first
        // zero byte, after "CRT".
        QList<ImageStruct> list{ImageStruct::keyImage(1, "a"), ImageStruct::command(QByteArray("CRT\0\0CLE", 8))};
        QVERIFY(f.device.sendSingleData(key, false));
        QVERIFY(f.device.sendDataList(list, false));
        f.device.addModeChangedCommand(50);
        f.device.setBrightness(150);

        QCOMPARE(f.backend->records(), (QList<ImageStruct>{key, list[0], list[1]}));
        const auto steps = f.backend->steps();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].step, OVDeviceStep::ModeChanged);
        QCOMPARE(steps[0].value, 50);
        QCOMPARE(steps[1].step, OVDeviceStep::Brightness);
        // 150 is cut to 100 before it is sent, and the getter returns the value sent, not the one
        // asked for.
        QCOMPARE(steps[1].value, 100);
        QCOMPARE(f.device.getBrightness(), 100);
    }

    // A list of key pictures handed over again goes again: the device may not show it any more.
    void aRepeatedListIsHandedEveryTime()
    {
        Fixture f;
        QVERIFY(f.device.open(0x6603, 0x1014, "SN1", 0, 0, 0, 1));
        QList<ImageStruct> shown{ImageStruct::keyImage(1, "red"), f.device.getTrailingRecord()};
        QVERIFY(f.device.sendDataList(shown, false));
        QVERIFY(f.device.sendDataList(shown, false));
        // Two records sent twice make four; a device that skipped unchanged pictures would leave
        // fewer.
        QCOMPARE(f.backend->records(), shown + shown);
    }

    // A settings upload is handed over whole, closed by the finish command; a closed device gets none of it.
    void settingsUploadEndsWithTheFinishCommand()
    {
        Fixture f;
        ImageStruct setting;
        setting.type = ImageStruct::SettingsRecord;
        setting.payload = "jpeg";
        setting.json = R"({"UUID":"x"})";
        const QList<ImageStruct> upload{setting, f.device.getUploadFinishedCommand()};
        f.device.insertSettings(upload);
        // The closed device neither passes the upload on nor keeps it for later: after the open
        // below, the records equal one upload, not two.
        QVERIFY(f.backend->records().isEmpty());

        QVERIFY(f.device.open(0x6603, 0x1008, "SN2", 0, 0, 0, 1));
        f.device.insertSettings(upload);
        QCOMPARE(f.backend->records(), upload);
        const ImageStruct finish = f.backend->records().last();
        QCOMPARE(finish.type, int(ImageStruct::Command));
        QVERIFY(finish.payload.startsWith(QByteArray("CRT\0\0", 5)));
        // The finish command shares its first five bytes with the trailing record but must stay
        // distinct from it.
        QVERIFY(finish.payload != f.device.getTrailingRecord().payload);
    }

    void failedOpenStaysClosed()
    {
        Fixture f;
        f.backend->setFailOpen(true);
        QVERIFY(!f.device.open(1, 2, "x", false));
        QVERIFY(!f.device.isHidDeviceOpen());
    }

    void keyEventsAndErrorsReachTheSignals()
    {
        Fixture f;
        QSignalSpy keys(&f.device, &OVDevice::sigHandleKeyEvents);
        QSignalSpy errors(&f.device, &OVDevice::sigClosedHidDeviceConnectionOnError);
        QSignalSpy closed(&f.device, &OVDevice::sigClosedHidDeviceConnection);
        QVERIFY(f.device.open(1, 2, "SN9", 0, 0, 0, 1));
        f.backend->pressKey(4, 1);
        f.backend->pressKey(4, 0);
        QCOMPARE(keys.count(), 2);
        QCOMPARE(keys[0], (QVariantList{4, 1}));
        f.backend->failConnection("unplugged");
        QCOMPARE(errors.count(), 1);
        // The error carries the serial number from the open, so a receiver can tell which device
        // was lost.
        QCOMPARE(errors[0], (QVariantList{"SN9", "unplugged"}));
        f.device.close();
        // The loss has already been told as an error, so closing afterwards must not report an
        // ordinary close as well.
        QCOMPARE(closed.count(), 0);
    }

    void factoryBackendIsUsedByDevicesMadeLater()
    {
        RecordingDeviceBackend *made = nullptr;
        OVDevice::setBackendFactory([&made] {
            auto backend = std::make_unique<RecordingDeviceBackend>();
            made = backend.get();
            return backend;
        });
        // Given no back end, the device asks the factory while it is being constructed, which is
        // why the pointer is set by the next line.
        OVDevice device(nullptr);
        QVERIFY(made);
        QVERIFY(device.open(1, 2, "s", false));
        device.sendTextCommand("hello", false);
        QCOMPARE(made->records().size(), 1);
        QCOMPARE(made->records()[0].payload, QByteArray("hello"));
        // The factory outlives this test and holds a reference to a local variable, so it has to
        // be cleared before the function returns.
        OVDevice::setBackendFactory({});
    }
};

ORVANE_TEST_MAIN(TestOVDevice)
#include "tst_ovdevice.moc"
