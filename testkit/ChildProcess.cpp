/*
 * Starts a program with its output and error streams on pipes and lets the caller read lines, send
 * signals, wait with a time limit and stop it. The waiting calls go through one polling step,
 * which collects output into two buffers and checks for the exit. A descriptor is -1 once closed,
 * and the exit status is stored when the child is reaped. The child leads its own process group,
 * so signals also reach the processes it started in that group.
 */
#include "testkit/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

// Clamped to 0 to 1000, so a wait of 2.5 seconds is polled as about 1000, 1000 and 500
// milliseconds, with the deadline checked in between.
int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : (int)std::min<long long>(left, 1000);
}

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}
}  // namespace

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::start(const std::string& program, const Options& options, std::string& error) {
    // The process id is kept after the exit, so one object runs one child in its lifetime.
    if (m_pid > 0) {
        error = "already started";
        return false;
    }
    int outPipe[2], errPipe[2];
    // Close-on-exec keeps these descriptors out of other programs started meanwhile; a stray write
    // end would hold back the end of the output.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return false;
    }

    std::vector<std::string> argStore;
    argStore.push_back(program);
    argStore.insert(argStore.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    // The pointers are taken only after the strings are all stored, since growth of the vector
    // could move them. The environment below is built the same way.
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The map holds each name once, so an entry from the options replaces the inherited one.
    std::map<std::string, std::string> envMap;
    for (char** e = environ; e && *e; ++e) {
        std::string kv = *e;
        // Split at the first equals sign, because a value may contain more of them.
        size_t eq = kv.find('=');
        if (eq != std::string::npos) envMap[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (auto& [k, v] : options.env) envMap[k] = v;
    std::vector<std::string> envStore;
    for (auto& [k, v] : envMap) envStore.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicated descriptors do not inherit close-on-exec, so the child keeps just these as
    // its streams.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setpgroup(&attr, 0);  // its own group, killed as a whole
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // The child starts with no blocked signals and default handling, whatever this process has
    // set, so an inherited block or ignore cannot swallow the SIGTERM of stop().
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp.data());
    // After the spawn this process must give up its own write ends too; while it held them,
    // reading would not reach the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (rc != 0) {
        // posix_spawn returns the error number itself, so the text comes from rc and not from
        // errno.
        error = program + ": " + std::strerror(rc);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return false;
    }
    m_pid = pid;
    m_outFd = outPipe[0];
    m_errFd = errPipe[0];
    ::fcntl(m_outFd, F_SETFL, O_NONBLOCK);
    ::fcntl(m_errFd, F_SETFL, O_NONBLOCK);
#ifdef SYS_pidfd_open
    m_pidFd = (int)::syscall(SYS_pidfd_open, pid, 0);  // readable at the child's end; -1 on old kernels
#endif
    return true;
}

void ChildProcess::drain(int& fd, std::string& into) {
    if (fd < 0) return;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, (size_t)n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means the end of the stream, and errno is not consulted then. An empty but
        // open pipe gives EAGAIN and stays open for the next call.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            ::close(fd);
            fd = -1;
        }
        return;
    }
}

void ChildProcess::reap(bool block) {
    if (m_pid <= 0 || m_exited) return;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == m_pid) {
        m_exited = true;
        // An exit code is kept as it is; death by a signal gives 128 plus its number, so SIGKILL
        // (9) gives 137.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : status;
    } else if (r < 0) {
        m_exited = true;  // not our child any more
        m_status = -1;
    }
}

void ChildProcess::pollOnce(int timeoutMs) {
    pollfd fds[3];
    int n = 0;
    if (m_outFd >= 0) fds[n++] = {m_outFd, POLLIN, 0};
    if (m_errFd >= 0) fds[n++] = {m_errFd, POLLIN, 0};
    // After the exit this descriptor stays readable and would make each poll return at once, so it
    // is no longer watched.
    bool watchExit = m_pidFd >= 0 && !m_exited;
    if (watchExit) fds[n++] = {m_pidFd, POLLIN, 0};
    // Without a process descriptor the exit is looked for in short slices.
    int slice = m_pidFd >= 0 || m_exited ? timeoutMs : std::min(timeoutMs, 20);
    if (n > 0) ::poll(fds, (nfds_t)n, slice);
    drain(m_outFd, m_out);
    drain(m_errFd, m_err);
    reap(false);
}

std::optional<std::string> ChildProcess::readLine(double ceilingSeconds) {
    auto deadline = after(ceilingSeconds);
    for (;;) {
        // Lines are cut from the kept buffer at m_lineStart. From "ab\r\ncd" the first call gives
        // "ab" and moves the start to 4; "cd" waits for its newline, and without one is not
        // returned as a line. A line already buffered is returned even with no time left.
        size_t nl = m_out.find('\n', m_lineStart);
        if (nl != std::string::npos) {
            std::string line = m_out.substr(m_lineStart, nl - m_lineStart);
            m_lineStart = nl + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (m_outFd < 0) return std::nullopt;  // the output has ended
        if (Clock::now() >= deadline) return std::nullopt;
        pollOnce(msLeft(deadline));
    }
}

std::optional<std::string> ChildProcess::readLineContaining(const std::string& part, double ceilingSeconds) {
    auto deadline = after(ceilingSeconds);
    for (;;) {
        // The one deadline covers all lines together. Lines that do not match are consumed, so
        // later reads no longer see them.
        double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        auto line = readLine(left > 0 ? left : 0);
        if (!line) return std::nullopt;
        if (line->find(part) != std::string::npos) return line;
    }
}

void ChildProcess::signal(int sig) {
    // A negative id addresses the whole group, whose id equals the child's because it was started
    // as group leader.
    if (running()) ::kill(-m_pid, sig);
}

std::optional<int> ChildProcess::wait(double ceilingSeconds) {
    if (m_pid <= 0) return std::nullopt;
    auto deadline = after(ceilingSeconds);
    while (!m_exited) {
        // Running out of time leaves the child running; only stop() goes on to kill it.
        if (Clock::now() >= deadline) return std::nullopt;
        pollOnce(msLeft(deadline));
    }
    // The rest of what it wrote (the pipes end with it).
    auto drainDeadline = after(2);
    while ((m_outFd >= 0 || m_errFd >= 0) && Clock::now() < drainDeadline) pollOnce(msLeft(drainDeadline));
    return m_status;
}

int ChildProcess::stop(double graceSeconds) {
    if (m_pid <= 0) return -1;
    if (!m_exited) {
        signal(SIGTERM);
        if (!wait(graceSeconds)) kill();
    }
    return m_status;
}

void ChildProcess::kill() {
    // The blocking reap after the kill collects the status and leaves no zombie behind.
    if (m_pid > 0 && !m_exited) {
        ::kill(-m_pid, SIGKILL);
        ::kill(m_pid, SIGKILL);
        reap(true);
    }
    // What is still in the pipes is saved before they are closed. With the descriptors at -1, a
    // repeated call, such as the destructor's after stop(), does nothing.
    drain(m_outFd, m_out);
    drain(m_errFd, m_err);
    for (int* fd : {&m_outFd, &m_errFd, &m_pidFd}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}
