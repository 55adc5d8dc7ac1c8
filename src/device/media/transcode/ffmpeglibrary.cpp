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

bool load(QLibrary &library)
{
    if (library.load())
        return true;
    qCWarning(lcTranscode).noquote() << "FFmpeg: cannot load" << library.fileName() << "-" << library.errorString()
                                     << "- videos cannot be read or written";
    return false;
}

template <typename Function>
bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        qCWarning(lcTranscode).noquote() << "FFmpeg:" << library.fileName() << "has no" << name
                                         << "- videos cannot be read or written";
    return function != nullptr;
}

const Functions *loadFunctions()
{
    // Kept loaded for the life of the program: the table points into them.
    static Libraries libraries;
    if (!load(libraries.avutil) || !load(libraries.avcodec) || !load(libraries.avformat) || !load(libraries.swscale))
        return nullptr;
    static Functions table;
    bool complete = true;
#define ORVANE_FFMPEG_RESOLVE(library, name) complete = complete && resolve(libraries.library, #name, table.name);
    ORVANE_FFMPEG_FUNCTIONS(ORVANE_FFMPEG_RESOLVE)
#undef ORVANE_FFMPEG_RESOLVE
    return complete ? &table : nullptr;
}
}

const Functions *functions()
{
    static const Functions *const table = loadFunctions();
    return table;
}

}
