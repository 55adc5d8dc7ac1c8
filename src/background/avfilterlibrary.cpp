/*
 * Loads libavfilter on the first call of functions() and fills one static table of function
 * pointers. Later calls return the same result, so a failed load is not tried again while the
 * program runs.
 */
#include "avfilterlibrary.h"

#include "backgroundlog.h"

#include <QDebug>
#include <QLibrary>

namespace {
template <typename Function>
bool resolveFilterFunction(QLibrary &library, const char *name, Function &function)
{
    // The cast relies on the library having the signatures of the headers, which is why the load
    // below asks for their major version.
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        qCWarning(lcBackground).noquote() << "Video cut: libavfilter has no" << name << "-" << library.errorString();
    return function != nullptr;
}

AvFilterLibrary *loadFilterLibrary()
{
    static QLibrary library(QStringLiteral("avfilter"), LIBAVFILTER_VERSION_MAJOR);
    if (!library.load()) {
        qCWarning(lcBackground).noquote() << "Video cut: cannot load libavfilter -" << library.errorString();
        return nullptr;
    }
    static AvFilterLibrary functions;
    // The chain stops at the first missing name, so one warning is logged; the partly filled table
    // is then withheld by returning null.
    const bool complete = resolveFilterFunction(library, "avfilter_graph_alloc", functions.graphAlloc)
        && resolveFilterFunction(library, "avfilter_graph_free", functions.graphFree)
        && resolveFilterFunction(library, "avfilter_graph_create_filter", functions.graphCreateFilter)
        && resolveFilterFunction(library, "avfilter_graph_config", functions.graphConfig)
        && resolveFilterFunction(library, "avfilter_get_by_name", functions.getByName)
        && resolveFilterFunction(library, "avfilter_link", functions.link)
        && resolveFilterFunction(library, "av_buffersrc_add_frame_flags", functions.bufferSourceAddFrameFlags)
        && resolveFilterFunction(library, "av_buffersink_get_frame", functions.bufferSinkGetFrame);
    return complete ? &functions : nullptr;
}
}

const AvFilterLibrary *AvFilterLibrary::functions()
{
    static const AvFilterLibrary *library = loadFilterLibrary();
    return library;
}
