// Hands 32 key records of a 96x96 JPEG to a device object and times until every record is cut
// into output reports, for the model packet sizes; prints the median per batch and records/s.
//   bench_devicepath [rounds]

#include "hidreportframer.h"
#include "ovdevice.h"
#include "recordingdevicebackend.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {
// Measures how long a device object takes to pass a batch of key pictures to its back end and have
// them cut into reports. One JPEG is drawn and encoded up front and shared by all records, so
// encoding is not part of the timing. For each report size a new device is opened on a back end
// that frames every record and keeps just the number of reports. The batch times are then sorted
// to read off the median and the 99th percentile.
constexpr int recordsPerBatch = 32;

// The recording back end, framing each record as the HID back end does before its write thread.
class FramingBackend : public RecordingDeviceBackend
{
public:
    explicit FramingBackend(int reportSize) : m_reportSize(reportSize) {}
    // Replaces the recording of the base class without calling it, so no records pile up over
    // thousands of batches. The framed data is dropped once its reports are counted.
    void submit(const QList<ImageStruct> &records) override
    {
        for (const ImageStruct &record : records)
            reports += HidReportFramer::frame(record, m_reportSize, 0).size();
    }
    qint64 reports = 0;

private:
    int m_reportSize;
};

// Draws a gradient, a disc and a caption so that the JPEG has some detail to encode, unlike a flat
// colour. The gradient fill covers the whole image, whose pixels start out uninitialised.
QByteArray keyJpeg()
{
    QImage image(96, 96, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 96, 96);
    gradient.setColorAt(0, QColor(20, 40, 90));
    gradient.setColorAt(1, QColor(200, 60, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(250, 220, 60));
    painter.drawEllipse(24, 14, 48, 48);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 66, 96, 28), Qt::AlignCenter, "Record");
    // Painting is finished before the image is read for encoding.
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}
}

int main(int argc, char *argv[])
{
    // Must come before the application object, which picks its platform plugin when constructed. A
    // platform already chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 2000;
    const QByteArray jpeg = keyJpeg();
    QTextStream out(stdout);
    out << "96x96 JPEG of " << jpeg.size() << " bytes, " << recordsPerBatch << " records per batch, " << rounds
        << " batches\n";
    for (int reportSize : {64, 512, 1024}) {
        // The device takes ownership through the unique_ptr; the plain pointer is kept to read the
        // report count, and is valid just as long as the device of this pass.
        auto *backend = new FramingBackend(reportSize);
        OVDevice device{std::unique_ptr<OVDeviceBackend>(backend)};
        device.open(0x6603, 0x1014, "BENCH", 0xFFA0, 1, 0, 1);
        std::vector<double> batches;
        batches.reserve(size_t(rounds));
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (int location = 0; location < recordsPerBatch; ++location) {
                // Building the record is inside the timed part, so its cost counts towards the
                // batch.
                ImageStruct record = ImageStruct::keyImage(location, jpeg);
                device.sendSingleData(record, false);
            }
            batches.push_back(timer.nsecsElapsed() / 1000.0);
        }
        std::sort(batches.begin(), batches.end());
        const double median = batches[batches.size() / 2];
        // The 99th percentile rather than the maximum: 2000 rounds give index 1980, and a single
        // round gives index 0.
        const double worst = batches[batches.size() * 99 / 100];
        // The rate follows from the median in microseconds: 2000 us for 32 records would be 16000
        // records/s. The report count covers all rounds, hence the division.
        out << "report size " << reportSize << ": median " << median << " us per 32 records (p99 " << worst
            << " us), " << qRound64(recordsPerBatch * 1e6 / median) << " records/s, "
            << backend->reports / rounds << " reports per batch\n";
    }
    out << "target: 32 records under 2000 us\n";
    return 0;
}
