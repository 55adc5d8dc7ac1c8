// An input report from a key-pad of every model the edition drives, read as the device back end
// reads it and routed by the canvas to the key it addresses.
#include "fuzzcanvas.h"
#include "fuzzenvironment.h"
#include "hidinputreport.h"
#include "recordingdevicebackend.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
FuzzCanvas *canvas = nullptr;
QList<RecordingDeviceBackend *> devices; // one per model
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    canvas = new FuzzCanvas;
    for (const FuzzCanvas::Device &device : canvas->connectModels())
        devices.append(device.backend);
    if (devices.isEmpty())
        std::abort();
    FuzzEnvironment::settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the device; the rest is its report.
    RecordingDeviceBackend *device = devices.at(data[0] % devices.size());
    const QByteArray report(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    int code = 0, state = 0;
    if (HidInputReport::readKey(report, code, state))
        device->pressKey(code, state);
    FuzzEnvironment::settle();
    canvas->forgetRecords();
    return 0;
}
