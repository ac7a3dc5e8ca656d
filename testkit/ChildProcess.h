#pragma once
// A program run by a test (the real quizclient, the real quiz-local-server):
// its standard output and error read through pipes with poll() under
// real-time ceilings, never by sleeping. The child runs in its own process
// group; the destructor kills the group and reaps it, so a failing test
// leaves nothing running.
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ChildProcess {
public:
    struct Options {
        std::vector<std::string> args;  // after the program's name
        // Variables set (or replaced) over the test's own environment.
        std::vector<std::pair<std::string, std::string>> env;
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program; false with the reason.
    bool start(const std::string& program, const Options& options, std::string& error);
    bool running() const { return m_pid > 0 && !m_exited; }
    pid_t pid() const { return m_pid; }

    // The next whole line of standard output (without its line end), read
    // within `ceilingSeconds` of real time; none at the end of the output or
    // at the ceiling.
    std::optional<std::string> readLine(double ceilingSeconds);
    // Reads until a line of standard output holds `part`; that line, or none.
    std::optional<std::string> readLineContaining(const std::string& part, double ceilingSeconds);

    // Everything read so far.
    const std::string& out() const { return m_out; }
    const std::string& err() const { return m_err; }

    void signal(int sig);
    // Waits for the end within `ceilingSeconds`, reading both outputs
    // meanwhile: the exit code, 128 + the signal for a killed child, or none
    // at the ceiling (the child keeps running).
    std::optional<int> wait(double ceilingSeconds);
    // SIGTERM, a wait of up to `graceSeconds`, then SIGKILL; the exit status.
    int stop(double graceSeconds = 5);
    // Kills the process group at once and reaps the child.
    void kill();

private:
    // One poll round of at most `timeoutMs`: reads what both pipes hold and notes an exit.
    void pollOnce(int timeoutMs);
    void drain(int& fd, std::string& into);
    void reap(bool block);

    pid_t m_pid = -1;
    int m_outFd = -1, m_errFd = -1, m_pidFd = -1;
    bool m_exited = false;
    int m_status = 0;
    std::string m_out, m_err;
    size_t m_lineStart = 0;  // start of the next line not handed out by readLine
};
