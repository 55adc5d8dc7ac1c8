#pragma once

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

// The filter-graph functions of libavfilter, loaded at the first video cut: the library and the
// thirty it needs stay out of the program until a cut is made.
struct AvFilterLibrary
{
    decltype(&avfilter_graph_alloc) graphAlloc;
    decltype(&avfilter_graph_free) graphFree;
    decltype(&avfilter_graph_create_filter) graphCreateFilter;
    decltype(&avfilter_graph_config) graphConfig;
    decltype(&avfilter_get_by_name) getByName;
    decltype(&avfilter_link) link;
    decltype(&av_buffersrc_add_frame_flags) bufferSourceAddFrameFlags;
    decltype(&av_buffersink_get_frame) bufferSinkGetFrame;

    // The functions, loaded once; null (said once) when the library or one of them is missing.
    static const AvFilterLibrary *functions();
};
