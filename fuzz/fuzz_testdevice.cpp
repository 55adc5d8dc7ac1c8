// A test device's byte stream, cut into lines and read as the test-device server reads them.
#include "fuzzenvironment.h"
#include "testdevicelines.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte is the size of the reads the stream arrives in.
    const qsizetype read = 1 + data[0];
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    TestDeviceLines::Reader reader;
    bool greeted = false;
    for (qsizetype at = 0; at < stream.size(); at += read) {
        bool overflowed = false;
        for (const QByteArray &line : reader.feed(stream.mid(at, read), overflowed)) {
            if (TestDeviceLines::parse(line, greeted).kind == TestDeviceLines::Event::Kind::Hello)
                greeted = true;
        }
    }
    return 0;
}
