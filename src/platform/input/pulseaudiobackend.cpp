/*
 * Reads and sets the volume and mute of the default sound devices by turning PulseAudio's
 * asynchronous API into blocking calls. Each public call builds its own PulseSession, checks
 * ready(), then starts its operations one at a time and lets the session turn the main loop until
 * a callback has filled a DeviceState or Done on the caller's stack. The clock starts with the
 * connection, so connecting and every operation of one call share the same time limit.
 */
#include "pulseaudiobackend.h"

#include "inputlog.h"

#include <QDebug>
#include <QElapsedTimer>

#include <pulse/pulseaudio.h>

#include <cmath>

namespace {

// A sound server that does not answer within this many milliseconds is given up.
constexpr int kTimeoutMs = 3000;

const char *deviceName(AudioDevice device)
{
    return device == AudioDevice::Output ? "@DEFAULT_SINK@" : "@DEFAULT_SOURCE@";
}

const char *deviceWord(AudioDevice device)
{
    return device == AudioDevice::Output ? "output" : "microphone";
}

// Keeps found at false when the server knows no such device, which is how readDevice() tells an
// answer without a device from a real one.
struct DeviceState
{
    bool found = false;
    pa_cvolume volume{};
    bool muted = false;
};

struct Done
{
    bool finished = false;
    bool success = false;
};

void onSink(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    // A query calls back with eol 0 for a device, then with a positive eol at the end, or a
    // negative one on error. Only the first kind carries an info to read.
    if (eol == 0 && info)
        *static_cast<DeviceState *>(userdata) = {true, info->volume, info->mute != 0};
}

void onSource(pa_context *, const pa_source_info *info, int eol, void *userdata)
{
    if (eol == 0 && info)
        *static_cast<DeviceState *>(userdata) = {true, info->volume, info->mute != 0};
}

void onSuccess(pa_context *, int success, void *userdata)
{
    *static_cast<Done *>(userdata) = {true, success != 0};
}

// One connection to the sound server, driven by hand until each operation ends or times out.
class PulseSession
{
public:
    // Blocks until the context is ready, has failed or the time is up. In the last two cases
    // m_ready stays false, and ready() logs that for the caller.
    PulseSession()
        : m_loop(pa_mainloop_new())
        , m_context(pa_context_new(pa_mainloop_get_api(m_loop), "Orvane"))
    {
        m_clock.start();
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        while (!expired()) {
            const pa_context_state_t state = pa_context_get_state(m_context);
            if (state == PA_CONTEXT_READY) {
                m_ready = true;
                return;
            }
            if (!PA_CONTEXT_IS_GOOD(state))
                return;
            step();
        }
    }

    ~PulseSession()
    {
        // The context works through the loop's API, so it has to be disconnected and released
        // before the loop is freed.
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_mainloop_free(m_loop);
    }

    bool ready(const char *what)
    {
        if (!m_ready)
            qCWarning(lcInput) << "Sound control: no sound server for" << what << "-" << error();
        return m_ready;
    }

    pa_context *context() const { return m_context; }

    // Runs the loop until the operation ends; false when it could not start or timed out.
    bool wait(pa_operation *operation)
    {
        if (!operation)
            return false;
        // Callbacks run inside step(), on this thread, so the objects they write to need no lock
        // but must live until this call returns.
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING && !expired())
            step();
        const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
        // After the cancel the callback cannot run any more, so a late reply does not write to a
        // stack object that is gone. The server may still carry out a request it has already
        // received.
        if (!done)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        // True means only that the server replied. Whether it found the device or accepted the
        // change is in the callback's object, so callers test both.
        return done;
    }

    QString error() const
    {
        // A timeout leaves no error code in the context, so it is checked before
        // pa_context_errno().
        if (expired())
            return QStringLiteral("no answer in time");
        return QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
    }

private:
    bool expired() const { return m_clock.elapsed() > kTimeoutMs; }

    void step()
    {
        // The timeout is in microseconds: poll sleeps for at most 100 ms, so the callers' loops
        // get to check expired() even when the server is silent.
        if (pa_mainloop_prepare(m_loop, 100 * 1000) < 0 || pa_mainloop_poll(m_loop) < 0)
            return;
        pa_mainloop_dispatch(m_loop);
    }

    // Must stay declared before m_context: members are initialised in this order, and the context
    // is made from the loop's API.
    pa_mainloop *m_loop;
    pa_context *m_context;
    QElapsedTimer m_clock;
    bool m_ready = false;
};

std::optional<DeviceState> readDevice(PulseSession &session, AudioDevice device)
{
    DeviceState state;
    pa_operation *operation = device == AudioDevice::Output
        ? pa_context_get_sink_info_by_name(session.context(), deviceName(device), onSink, &state)
        : pa_context_get_source_info_by_name(session.context(), deviceName(device), onSource, &state);
    if (!session.wait(operation) || !state.found) {
        qCWarning(lcInput) << "Sound control: no default" << deviceWord(device) << "device -" << session.error();
        return std::nullopt;
    }
    return state;
}

// Takes done by reference because the callback fills the caller's object during the wait below; a
// copy would still say false.
bool finish(PulseSession &session, pa_operation *operation, const Done &done, AudioDevice device, const char *what)
{
    if (!session.wait(operation) || !done.success) {
        qCWarning(lcInput) << "Sound control: cannot set the" << deviceWord(device) << what << "-" << session.error();
        return false;
    }
    return true;
}

} // namespace

std::optional<int> PulseAudioBackend::volume(AudioDevice device)
{
    PulseSession session;
    if (!session.ready("the volume"))
        return std::nullopt;
    const std::optional<DeviceState> state = readDevice(session, device);
    if (!state)
        return std::nullopt;
    // The loudest channel stands for the whole device. With PA_VOLUME_NORM at 65536, channels at
    // 32768 and 16384 give 50; an amplified device gives more than 100.
    return int(std::lround(pa_cvolume_max(&state->volume) * 100.0 / PA_VOLUME_NORM));
}

bool PulseAudioBackend::setVolume(AudioDevice device, int percent)
{
    PulseSession session;
    if (!session.ready("the volume"))
        return false;
    // The current channel volumes are needed first, since the new volume is made by scaling them.
    std::optional<DeviceState> state = readDevice(session, device);
    if (!state)
        return false;
    // 50 percent becomes 32768. Negative values count as 0, while values above 100 pass through as
    // amplification.
    const auto target = pa_volume_t(std::lround(std::max(percent, 0) * double(PA_VOLUME_NORM) / 100.0));
    // Sets the loudest channel to the target and keeps the balance: 32768 and 16384 scaled to
    // 65536 become 65536 and 32768. If all channels are at 0, each gets the target.
    pa_cvolume_scale(&state->volume, target);
    Done done;
    pa_operation *operation = device == AudioDevice::Output
        ? pa_context_set_sink_volume_by_name(session.context(), deviceName(device), &state->volume, onSuccess, &done)
        : pa_context_set_source_volume_by_name(session.context(), deviceName(device), &state->volume, onSuccess,
                                               &done);
    return finish(session, operation, done, device, "volume");
}

std::optional<bool> PulseAudioBackend::muted(AudioDevice device)
{
    PulseSession session;
    if (!session.ready("muting"))
        return std::nullopt;
    const std::optional<DeviceState> state = readDevice(session, device);
    if (!state)
        return std::nullopt;
    return state->muted;
}

bool PulseAudioBackend::setMuted(AudioDevice device, bool muted)
{
    PulseSession session;
    if (!session.ready("muting"))
        return false;
    // Mute is one flag for the whole device, so unlike setVolume() nothing has to be read first.
    Done done;
    pa_operation *operation = device == AudioDevice::Output
        ? pa_context_set_sink_mute_by_name(session.context(), deviceName(device), muted, onSuccess, &done)
        : pa_context_set_source_mute_by_name(session.context(), deviceName(device), muted, onSuccess, &done);
    return finish(session, operation, done, device, "mute");
}
