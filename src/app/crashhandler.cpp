/*
 * Prepares what a dump needs while the process is healthy, then writes the dump from inside the
 * signal handler. CrashHandler::setDumpPath checks the folder, copies it into a static buffer and
 * installs the handler; setLogFileName fills a second buffer. On a fatal signal onFatalSignal
 * calls writeDump, which takes its text from those buffers and the signal's own data without using
 * Qt. CrashReportUploader parses the header lines at a later start, so both sides must agree on
 * their format.
 */
#include "crashhandler.h"

#include "applog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <ucontext.h>
#include <unistd.h>

namespace {
constexpr int handledSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the handler reads is prepared before a crash: no allocation in the handler.
char g_dumpFolder[4096];
// Stays empty until setLogFileName runs; a crash before that writes a log line without a value.
char g_logStamp[64];
bool g_installed = false;
// A stack overflow leaves no room on the normal stack, so the handler runs on this one. Its
// locals, among them the path and copy buffers of about 4 KB each, must fit in these 64 KB.
alignas(16) char g_alternateStack[64 * 1024];

// Async-signal-safe output helpers.
void writeText(int fd, const char *text)
{
    // write may take only part of the text, so the loop goes on with the rest. An interrupted call
    // is repeated; another failure gives up quietly.
    size_t length = strlen(text);
    while (length > 0) {
        const ssize_t written = write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

void formatNumber(char *buffer, unsigned long long value, unsigned base)
{
    // Digits come out lowest first and are copied back in reverse: 255 in base 16 gives f, f and
    // becomes 0xff. The do loop makes 0 print as one digit. The caller's buffer must hold the
    // longest result, which is 20 decimal digits plus the terminator for a 64-bit value.
    char digits[32];
    int count = 0;
    do {
        const unsigned digit = unsigned(value % base);
        digits[count++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= base;
    } while (value > 0 && count < int(sizeof digits));
    int index = 0;
    if (base == 16) {
        buffer[index++] = '0';
        buffer[index++] = 'x';
    }
    while (count > 0)
        buffer[index++] = digits[--count];
    buffer[index] = '\0';
}

void writeNumber(int fd, unsigned long long value, unsigned base = 10)
{
    char buffer[40];
    formatNumber(buffer, value, base);
    writeText(fd, buffer);
}

void writeField(int fd, const char *key, unsigned long long value, unsigned base = 10)
{
    writeText(fd, key);
    writeText(fd, ": ");
    writeNumber(fd, value, base);
    writeText(fd, "\n");
}

void writeRegisters(int fd, const void *context)
{
#if defined(__x86_64__)
    static const struct
    {
        const char *name;
        int index;
    } registers[] = {{"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX},
                     {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"r8", REG_R8},
                     {"r9", REG_R9},   {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13},
                     {"r14", REG_R14}, {"r15", REG_R15}, {"eflags", REG_EFL}};
    // The kernel passes this context to an SA_SIGINFO handler; it holds the registers as they were
    // when the signal struck, not those of the handler.
    const auto *ucontext = static_cast<const ucontext_t *>(context);
    for (const auto &reg : registers) {
        writeText(fd, reg.name);
        writeText(fd, " ");
        writeNumber(fd, static_cast<unsigned long long>(ucontext->uc_mcontext.gregs[reg.index]), 16);
        writeText(fd, "\n");
    }
#else
    (void)context;
    writeText(fd, "(not recorded on this architecture)\n");
#endif
}

void copyFile(int fd, const char *path)
{
    const int source = open(path, O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return;
    // Passing the file on in pieces means its length need not be known and no heap memory is
    // needed.
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(source, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        ssize_t offset = 0;
        while (offset < count) {
            const ssize_t written = write(fd, buffer + offset, size_t(count - offset));
            if (written <= 0)
                break;
            offset += written;
        }
    }
    close(source);
}

void writeDump(int signalNumber, siginfo_t *info, void *context)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long long milliseconds =
        static_cast<unsigned long long>(now.tv_sec) * 1000ULL + static_cast<unsigned long long>(now.tv_nsec / 1000000);

    char path[sizeof g_dumpFolder + 64];
    char number[40];
    path[0] = '\0';
    // Each strncat is bounded by the room left. Folder /d, 1700000000123 ms and pid 42 give
    // /d/1700000000123-42.dmp.
    strncat(path, g_dumpFolder, sizeof path - 1);
    strncat(path, "/", sizeof path - strlen(path) - 1);
    formatNumber(number, milliseconds, 10);
    strncat(path, number, sizeof path - strlen(path) - 1);
    strncat(path, "-", sizeof path - strlen(path) - 1);
    formatNumber(number, static_cast<unsigned long long>(getpid()), 10);
    strncat(path, number, sizeof path - strlen(path) - 1);
    strncat(path, ".dmp", sizeof path - strlen(path) - 1);

    // O_EXCL refuses a name that exists, so an earlier dump is not overwritten; 0600 lets only the
    // owner read it.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeText(fd, "Orvane crash dump\n");
    writeField(fd, "time-ms", milliseconds);
    writeField(fd, "signal", static_cast<unsigned long long>(signalNumber));
    writeField(fd, "pid", static_cast<unsigned long long>(getpid()));
    writeText(fd, "log: ");
    writeText(fd, g_logStamp);
    writeText(fd, "\n");
    writeField(fd, "address", reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 16);
    // The leading newline makes the empty line at which readDumpHeader stops.
    writeText(fd, "\nregisters:\n");
    writeRegisters(fd, context);
    writeText(fd, "\nbacktrace:\n");
    void *frames[64];
    const int depth = backtrace(frames, 64);
    backtrace_symbols_fd(frames, depth, fd);
    writeText(fd, "\nmaps:\n");
    copyFile(fd, "/proc/self/maps");
    fsync(fd);
    close(fd);
}

void onFatalSignal(int signalNumber, siginfo_t *info, void *context)
{
    // Only the first crash is recorded; a second fault inside ends the process as the signal would.
    static volatile sig_atomic_t handling = 0;
    if (!handling) {
        handling = 1;
        writeDump(signalNumber, info, context);
    }
    // The signal is blocked while its handler runs, so raise leaves it pending. On return the
    // default action ends the process with the same signal, which its parent can then see.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void install()
{
    if (g_installed)
        return;
    // The alternate stack is registered before the handlers that ask for it with SA_ONSTACK. Later
    // calls of setDumpPath return above and change only the folder.
    stack_t stack{};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    sigaltstack(&stack, nullptr);
    // backtrace() loads libgcc on first use, which is not safe inside the handler: do it now.
    void *frame = nullptr;
    backtrace(&frame, 1);
    struct sigaction action{};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : handledSignals)
        sigaction(signalNumber, &action, nullptr);
    g_installed = true;
}

void copyInto(char *target, size_t size, const QByteArray &value)
{
    // Cuts the value to leave room for the terminator: a log stamp keeps at most 63 bytes. size
    // must be at least 1.
    const size_t length = std::min(size - 1, size_t(value.size()));
    memcpy(target, value.constData(), length);
    target[length] = '\0';
}
}

CrashHandler *CrashHandler::instance()
{
    static CrashHandler handler;
    return &handler;
}

void CrashHandler::setDumpPath(const QString &path)
{
    QString folder = path;
    if (QDir::isRelativePath(folder))
        folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + '/' + folder);
    if (QDir::isRelativePath(folder)) {
        qCCritical(lcApp) << "setDumpPath" << "- Invalid file path.";
        return;
    }
    const QByteArray encoded = QFile::encodeName(folder);
    // An over-long folder is refused rather than cut, since a shortened path would name another
    // folder. Both checks come before any state changes, so the previous path stays in force.
    if (!QDir().mkpath(folder) || size_t(encoded.size()) >= sizeof g_dumpFolder) {
        qCCritical(lcApp) << "setDumpPath" << "- Failed to set dump path which not exists:" << folder;
        return;
    }
    m_dumpPath = folder;
    copyInto(g_dumpFolder, sizeof g_dumpFolder, encoded);
    install();
}

QString CrashHandler::getDumpPath() const
{
    return m_dumpPath;
}

void CrashHandler::setLogFileName(const QString &stamp)
{
    copyInto(g_logStamp, sizeof g_logStamp, stamp.toUtf8());
}

#ifdef ORVANE_TEST_HOOKS
void CrashHandler::crashIfAskedForTest()
{
    // Raised signals go through the installed handler, so a dump appears only if setDumpPath
    // succeeded earlier. An unset variable matches neither kind.
    const QByteArray kind = qgetenv("ORVANE_TEST_CRASH");
    if (kind == "segv")
        raise(SIGSEGV);
    else if (kind == "abort")
        abort();
}
#endif
