#pragma once

enum class MediaCommand { PlayPause, Next, Previous, Stop, SeekForward, SeekBackward };

// The door to the media player the user listens to: MPRIS on the session bus, a recorder in tests.
class MediaBackend
{
public:
    virtual ~MediaBackend();

    // False, with a log line, when no player took the command.
    virtual bool send(MediaCommand command) = 0;

    static MediaBackend &current();
    // Puts a back end in place (not owned); nullptr returns to MPRIS.
    static void setCurrent(MediaBackend *backend);
};
