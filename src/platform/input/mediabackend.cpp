#include "mediabackend.h"

#include "backendslot.h"
#include "mprismediabackend.h"

using MediaSlot = BackendSlot<MediaBackend, MprisMediaBackend>;

MediaBackend::~MediaBackend() = default;

MediaBackend &MediaBackend::current()
{
    return MediaSlot::get();
}

void MediaBackend::setCurrent(MediaBackend *backend)
{
    MediaSlot::set(backend);
}
