/*
 * Loads FFmpeg's shared libraries and fills the two function tables by looking up each listed
 * name. The first call of functions or filterFunctions runs its loader, and the outcome is kept
 * for later calls. A table is handed out only when its libraries and names were all found, so a
 * reader need not test single members.
 */
#include "ffmpeglibrary.h"

#include "transcodelog.h"

#include <QDebug>
#include <QLibrary>

namespace FFmpeg {
namespace {
// The library of each name in the list, by the major version of the headers built against.
struct Libraries
{
    QLibrary avutil{QStringLiteral("avutil"), LIBAVUTIL_VERSION_MAJOR};
    QLibrary avcodec{QStringLiteral("avcodec"), LIBAVCODEC_VERSION_MAJOR};
    QLibrary avformat{QStringLiteral("avformat"), LIBAVFORMAT_VERSION_MAJOR};
    QLibrary swscale{QStringLiteral("swscale"), LIBSWSCALE_VERSION_MAJOR};
};

const char *const unreadable = "videos cannot be read or written";
const char *const uncut = "videos cannot be cut";

bool load(QLibrary &library, const char *loss)
{
    if (library.load())
        return true;
    qCWarning(lcTranscode).noquote() << "FFmpeg: cannot load" << library.fileName() << "-" << library.errorString()
                                     << "-" << loss;
    return false;
}

// The cast checks nothing; it holds because the name looked up and the member's type come from the
// same list entry.
template <typename Function>
bool resolve(QLibrary &library, const char *name, Function &function, const char *loss)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        qCWarning(lcTranscode).noquote() << "FFmpeg:" << library.fileName() << "has no" << name << "-" << loss;
    return function != nullptr;
}

const Functions *loadFunctions()
{
    // Kept loaded for the life of the program: the table points into them.
    static Libraries libraries;
    if (!load(libraries.avutil, unreadable) || !load(libraries.avcodec, unreadable)
        || !load(libraries.avformat, unreadable) || !load(libraries.swscale, unreadable))
        return nullptr;
    static Functions table;
    bool complete = true;
// The list's first column picks the member of Libraries. After a missing name the rest are not
// looked up, so one warning is logged.
#define ORVANE_FFMPEG_RESOLVE(library, name)                                                                           \
    complete = complete && resolve(libraries.library, #name, table.name, unreadable);
    ORVANE_FFMPEG_FUNCTIONS(ORVANE_FFMPEG_RESOLVE)
#undef ORVANE_FFMPEG_RESOLVE
    return complete ? &table : nullptr;
}

const FilterFunctions *loadFilterFunctions()
{
    static QLibrary avfilter(QStringLiteral("avfilter"), LIBAVFILTER_VERSION_MAJOR);
    if (!load(avfilter, uncut))
        return nullptr;
    static FilterFunctions table;
    bool complete = true;
// Here library expands to avfilter, so the variable above must keep the name that the list uses.
#define ORVANE_AVFILTER_RESOLVE(library, name) complete = complete && resolve(library, #name, table.name, uncut);
    ORVANE_AVFILTER_FUNCTIONS(ORVANE_AVFILTER_RESOLVE)
#undef ORVANE_AVFILTER_RESOLVE
    return complete ? &table : nullptr;
}
}

const Functions *functions()
{
    // Other threads wait here while the first one loads. A null is kept too, so a failed load is
    // not tried again.
    static const Functions *const table = loadFunctions();
    return table;
}

const FilterFunctions *filterFunctions()
{
    static const FilterFunctions *const table = loadFilterFunctions();
    return table;
}

}
