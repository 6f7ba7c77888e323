// Runs the command script in a terminal and waits for its session; see RunInTerminal.h.
#include "framework/posix/RunInTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/QuoteTargets.h"

extern char** environ;

namespace txposix {

namespace {

constexpr int kPollMilliseconds = 20;

// `bytes` as one word of the POSIX shell.
std::string ShellQuoted(std::string_view bytes) { return ConvertText("sh", bytes, NameRules::Posix).value(); }

// Runs in the terminal as: sh -c WRAPPER NAME SCRIPT FIFO. The FIFO is closed for the
// script (3>&-) so that what the commands leave running cannot hold the session open.
std::string Wrapper() {
    return "exec 3>\"$2\" && printf s >&3\n"
           "pause() { printf '%s' " +
           ShellQuoted(kPausePrompt) +
           "; read -r _ || :; }\n"
           "(. \"$1\") 3>&-\n"
           "status=$?\n"
           "if [ \"$status\" -ne 0 ]; then printf '\\n[exit status %s]\\n' \"$status\"; pause; fi\n";
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        std::string candidate = folder;
        candidate += '/';
        candidate += program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// A private folder holding the session's FIFO; removed with it.
class SessionFifo {
public:
    explicit SessionFifo(const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-run-XXXXXX";
        if (!mkdtemp(folder.data())) return;
        m_folder = folder;
        m_path = folder + "/session";
        if (mkfifo(m_path.c_str(), 0600) != 0) return;
        // Read end open before the terminal starts, so that the wrapper's open never blocks;
        // not inherited by the terminal, or the FIFO would never see its last writer go.
        m_fd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~SessionFifo() {
        if (m_fd >= 0) close(m_fd);
        if (!m_path.empty()) unlink(m_path.c_str());
        if (!m_folder.empty()) rmdir(m_folder.c_str());
    }
    SessionFifo(const SessionFifo&) = delete;
    SessionFifo& operator=(const SessionFifo&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

    // Reads what is there: true once the session has written its byte; `ended` once it had
    // and no writer is left.
    void Poll(bool& started, bool& ended) {
        if (started && !ended) {
            pollfd fd{m_fd, POLLIN, 0};
            poll(&fd, 1, kPollMilliseconds);
        } else {
            // Before any writer came a FIFO reads as at its end, and after the last one it
            // stays there: nothing to wait on but time.
            poll(nullptr, 0, kPollMilliseconds);
        }
        char buffer[64];
        const ssize_t got = read(m_fd, buffer, sizeof buffer);
        if (got > 0)
            started = true;
        else if (got == 0 && started && !ended)
            ended = true;
    }

private:
    std::string m_folder, m_path;
    int m_fd = -1;
};

pid_t Spawn(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // The terminal starts with every signal at its default and none blocked, whatever this
    // process ignores or blocks: closing its window must still end the shell by SIGHUP.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return failed ? -1 : pid;
}

// Waits as RunInTerminal.h says; true when the session started and ended.
bool WaitForSession(pid_t launcher, SessionFifo& fifo, const std::function<void()>& whileWaiting,
                    std::chrono::milliseconds startLimit) {
    using Clock = std::chrono::steady_clock;
    bool started = false, ended = false, launcherDone = false, launcherFailed = false;
    Clock::time_point launcherEnd;
    while (!(ended && launcherDone)) {
        if (whileWaiting) whileWaiting();
        fifo.Poll(started, ended);
        int status = 0;
        if (!launcherDone && waitpid(launcher, &status, WNOHANG) == launcher) {
            launcherDone = true;
            launcherFailed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
            launcherEnd = Clock::now();
        }
        if (launcherDone && !started && (launcherFailed || Clock::now() - launcherEnd > startLimit)) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> DefaultTerminal() {
    if (OnPath("x-terminal-emulator")) return {"x-terminal-emulator", "-e"};
    return {"xterm", "-e"};
}

std::vector<std::string> TerminalCommand(const std::vector<std::string>& terminal, const std::string& name,
                                         const std::string& scriptPath, const std::string& sessionFifo) {
    std::vector<std::string> command = terminal;
    command.insert(command.end(), {"/bin/sh", "-c", Wrapper(), name, scriptPath, sessionFifo});
    return command;
}

TerminalRun RunScriptInTerminal(const std::vector<std::string>& terminal, const std::string& name,
                                const std::string& scriptPath, const std::function<void()>& whileWaiting,
                                std::chrono::milliseconds startLimit) {
    SessionFifo fifo(name);
    if (!fifo.IsOpen()) return TerminalRun::CouldNotStart;
    const pid_t launcher = Spawn(TerminalCommand(terminal, name, scriptPath, fifo.Path()));
    if (launcher > 0 && WaitForSession(launcher, fifo, whileWaiting, startLimit)) return TerminalRun::Finished;
    return TerminalRun::CouldNotStart;
}

}  // namespace txposix
