/*
 * Turns two lists of function names into everything a call to FFmpeg needs at run time. Each list
 * is expanded into the members of a table and into wrappers in the namespace FFmpeg, and the
 * loaders expand it once more to look the names up. A wrapper fetches its table, which loads the
 * libraries on first use, then calls through the member or returns a failure value when the table
 * is null. Because one list entry feeds all three, a new function needs only its line in the list,
 * under the library that exports it, and its header included here.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <type_traits>

// The one door to FFmpeg's libraries: they are not linked but loaded at the first call, so a
// program that plays no video does not map them. Call FFmpeg::name(...) for FFmpeg's name(...),
// always qualified: an unqualified call may pick FFmpeg's own declaration, which nothing links.
// libavfilter, which brings thirty libraries of its own, has a table of its own, loaded at the first
// filter call. When a library or a function is missing (logged once) every call of its table fails
// as FFmpeg's calls fail: null, a negative error code, or nothing done.

// Every function the program calls, with the library that has it.
#define ORVANE_FFMPEG_FUNCTIONS(F)                                                                                     \
    F(avutil, av_dict_free)                                                                                            \
    F(avutil, av_dict_set)                                                                                             \
    F(avutil, av_frame_alloc)                                                                                          \
    F(avutil, av_frame_free)                                                                                           \
    F(avutil, av_frame_get_buffer)                                                                                     \
    F(avutil, av_frame_make_writable)                                                                                  \
    F(avutil, av_frame_unref)                                                                                          \
    F(avutil, av_free)                                                                                                 \
    F(avutil, av_image_fill_max_pixsteps)                                                                              \
    F(avutil, av_malloc)                                                                                               \
    F(avutil, av_opt_set)                                                                                              \
    F(avutil, av_opt_set_bin)                                                                                          \
    F(avutil, av_pix_fmt_desc_get)                                                                                     \
    F(avutil, av_rescale_q)                                                                                            \
    F(avutil, av_strerror)                                                                                             \
    F(avcodec, av_packet_alloc)                                                                                        \
    F(avcodec, av_packet_free)                                                                                         \
    F(avcodec, av_packet_rescale_ts)                                                                                   \
    F(avcodec, av_packet_unref)                                                                                        \
    F(avcodec, avcodec_alloc_context3)                                                                                 \
    F(avcodec, avcodec_find_decoder)                                                                                   \
    F(avcodec, avcodec_find_encoder)                                                                                   \
    F(avcodec, avcodec_flush_buffers)                                                                                  \
    F(avcodec, avcodec_free_context)                                                                                   \
    F(avcodec, avcodec_open2)                                                                                          \
    F(avcodec, avcodec_parameters_copy)                                                                                \
    F(avcodec, avcodec_parameters_from_context)                                                                        \
    F(avcodec, avcodec_parameters_to_context)                                                                          \
    F(avcodec, avcodec_receive_frame)                                                                                  \
    F(avcodec, avcodec_receive_packet)                                                                                 \
    F(avcodec, avcodec_send_frame)                                                                                     \
    F(avcodec, avcodec_send_packet)                                                                                    \
    F(avformat, av_guess_frame_rate)                                                                                   \
    F(avformat, av_interleaved_write_frame)                                                                            \
    F(avformat, av_read_frame)                                                                                         \
    F(avformat, av_write_trailer)                                                                                      \
    F(avformat, avformat_alloc_output_context2)                                                                        \
    F(avformat, avformat_close_input)                                                                                  \
    F(avformat, avformat_find_stream_info)                                                                             \
    F(avformat, avformat_free_context)                                                                                 \
    F(avformat, avformat_network_init)                                                                                 \
    F(avformat, avformat_new_stream)                                                                                   \
    F(avformat, avformat_open_input)                                                                                   \
    F(avformat, avformat_seek_file)                                                                                    \
    F(avformat, avformat_write_header)                                                                                 \
    F(avformat, avio_close_dyn_buf)                                                                                    \
    F(avformat, avio_closep)                                                                                           \
    F(avformat, avio_open)                                                                                             \
    F(avformat, avio_open2)                                                                                            \
    F(avformat, avio_open_dyn_buf)                                                                                     \
    F(swscale, sws_freeContext)                                                                                        \
    F(swscale, sws_getCachedContext)                                                                                   \
    F(swscale, sws_getColorspaceDetails)                                                                               \
    F(swscale, sws_getContext)                                                                                         \
    F(swscale, sws_scale)                                                                                              \
    F(swscale, sws_setColorspaceDetails)

// The filter-graph functions, loaded apart at the first video cut.
#define ORVANE_AVFILTER_FUNCTIONS(F)                                                                                   \
    F(avfilter, av_buffersink_get_frame)                                                                               \
    F(avfilter, av_buffersrc_add_frame_flags)                                                                          \
    F(avfilter, avfilter_get_by_name)                                                                                  \
    F(avfilter, avfilter_graph_alloc)                                                                                  \
    F(avfilter, avfilter_graph_config)                                                                                 \
    F(avfilter, avfilter_graph_create_filter)                                                                          \
    F(avfilter, avfilter_graph_free)                                                                                   \
    F(avfilter, avfilter_link)

namespace FFmpeg {

// Declares a pointer member with the name and exact type of FFmpeg's function. For av_frame_alloc
// it gives a member av_frame_alloc of type AVFrame *(*)(). The leading :: picks the header's
// global declaration instead of the member or wrapper of the same name, and decltype does not
// evaluate it, so no link to the library arises. The library column is not used here.
#define ORVANE_FFMPEG_MEMBER(library, name) decltype(&::name) name = nullptr;
// The functions, resolved once from the libraries of the versions the program was built with.
struct Functions
{
    // One pointer for each entry of the list, null until the loader fills it. Code that takes the
    // table from functions() finds them all set, since a partly filled table is not given out.
    ORVANE_FFMPEG_FUNCTIONS(ORVANE_FFMPEG_MEMBER)
};
// The same kind of table for the filter graph. It is a separate type with a separate loader, so a
// missing libavfilter makes the filter calls fail while decoding, encoding and scaling go on
// working.
struct FilterFunctions
{
    // The member macro serves both tables, so it can be undefined only after this expansion.
    ORVANE_AVFILTER_FUNCTIONS(ORVANE_FFMPEG_MEMBER)
};
#undef ORVANE_FFMPEG_MEMBER

// The tables, each loaded at its first call (on any thread); null when a library or a function is missing.
const Functions *functions();
// Independent of functions(): calling one does not load the other's table. Both must be declared
// before the wrappers below, which name them in their bodies.
const FilterFunctions *filterFunctions();

// What a call returns when FFmpeg is missing.
template <typename Result>
Result unavailable()
{
    // The failure value follows from the return type alone. A void function such as av_frame_free
    // returns with nothing done. An integer function such as avcodec_open2 gives AVERROR(ENOSYS),
    // which is below zero and so passes the usual "result < 0" test as an error. What is left,
    // such as the pointer from av_frame_alloc, becomes null. Callers therefore need no check of
    // their own for absent libraries, as long as they test results as they would with FFmpeg
    // linked in.
    if constexpr (std::is_void_v<Result>)
        return;
    else if constexpr (std::is_integral_v<Result>)
        return Result(AVERROR(ENOSYS));
    else
        return Result{};
}

// Defines a wrapper that takes its arguments by value and passes them on unchanged; a function
// that must change the caller's pointer still gets its address, as in av_frame_free(&frame).
// Result is read from the header's declaration without calling it, so both branches of the
// conditional have one type. Since the parameter types are deduced, a braced list such as {1, 25}
// cannot be passed directly and needs a typed AVRational, and a null pointer must be written
// nullptr, because a plain 0 would arrive as an int.
#define ORVANE_FFMPEG_FORWARD(table, name)                                                                             \
    template <typename... Arguments>                                                                                   \
    inline auto name(Arguments... arguments)                                                                           \
    {                                                                                                                  \
        using Result = decltype(::name(arguments...));                                                                 \
        const auto *loaded = table();                                                                                  \
        return loaded ? loaded->name(arguments...) : unavailable<Result>();                                            \
    }
// Adapts the wrapper macro to the two columns of the list: the library name is dropped, because by
// now it no longer matters which library a pointer came from, and functions is fixed as the table
// to ask.
#define ORVANE_FFMPEG_FORWARDER(library, name) ORVANE_FFMPEG_FORWARD(functions, name)
// As above, but the wrapper asks filterFunctions, so a filter call is what brings libavfilter in.
// A function listed under the wrong macro would be looked for in the wrong table's libraries.
#define ORVANE_AVFILTER_FORWARDER(library, name) ORVANE_FFMPEG_FORWARD(filterFunctions, name)
// The wrappers come into being here, one template for each list entry. The helper macros are
// expanded at this point and not where they are defined, so they have to stay defined until both
// lists are through.
ORVANE_FFMPEG_FUNCTIONS(ORVANE_FFMPEG_FORWARDER)
ORVANE_AVFILTER_FUNCTIONS(ORVANE_AVFILTER_FORWARDER)
#undef ORVANE_AVFILTER_FORWARDER
#undef ORVANE_FFMPEG_FORWARDER
#undef ORVANE_FFMPEG_FORWARD

}
