#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <thread>

// Reads the recording back end's script on a thread of its own that sleeps until there is more to
// read: a FIFO is held open for writing as well, so a writer that closes leaves no end of file and
// the next writer is read as it comes; a regular file is read again when it is appended to.
class RecordingScriptReader
{
public:
    // Called on the reading thread with each chunk of bytes read, in order.
    using Chunk = std::function<void(const QByteArray &bytes)>;

    explicit RecordingScriptReader(Chunk chunk);
    RecordingScriptReader(const RecordingScriptReader &) = delete;
    RecordingScriptReader &operator=(const RecordingScriptReader &) = delete;
    ~RecordingScriptReader();

    // Opens the path and starts reading it; false (with the reason in error) when it cannot be read.
    bool start(const QString &path, QString *error);
    bool isRunning() const { return m_thread.joinable(); }

    // The reading thread's name, as the system lists the program's threads.
    static constexpr const char *threadName = "ScriptReader";

private:
    void run();
    // Reads what the script holds now; false once it cannot be read any more.
    bool drain();
    void stop();

    Chunk m_chunk;
    int m_fd = -1;
    int m_ownWriter = -1; // a FIFO's write end of our own
    int m_changes = -1;   // inotify, for a regular file
    int m_wake = -1;      // eventfd that ends the thread
    std::thread m_thread;
};
