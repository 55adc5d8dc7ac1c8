#include "systemvolume.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/volume.h>

#include <algorithm>

namespace SystemVolume {
namespace {
bool waitUntilReady(pa_mainloop *loop, pa_context *context)
{
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop, 1, nullptr) < 0)
            return false;
    }
}
}

double defaultSinkVolume()
{
    double volume = 0.0;
    pa_mainloop *loop = pa_mainloop_new();
    pa_context *context = pa_context_new(pa_mainloop_get_api(loop), "Orvane");
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 && waitUntilReady(loop, context)) {
        pa_operation *operation = pa_context_get_sink_info_by_name(
            context, "@DEFAULT_SINK@",
            [](pa_context *, const pa_sink_info *info, int last, void *result) {
                if (!last && info)
                    *static_cast<double *>(result) =
                        std::clamp(double(pa_cvolume_avg(&info->volume)) / PA_VOLUME_NORM, 0.0, 1.0);
            },
            &volume);
        while (operation && pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
            pa_mainloop_iterate(loop, 1, nullptr);
        if (operation)
            pa_operation_unref(operation);
        pa_context_disconnect(context);
    }
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return volume;
}
}
