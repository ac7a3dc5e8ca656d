// quiz-local-server: the program. Reads the options, starts the server,
// prints the ready line and serves until SIGINT or SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/local-server/LocalServer.h"

namespace {
// Global because a signal handler receives nothing but the signal number.
int g_wakeWrite = -1;

void onSignal(int) {
    char b = 1;
    // Async-signal-safe; a full pipe already wakes the loop.
    [[maybe_unused]] ssize_t n = ::write(g_wakeWrite, &b, 1);
}

bool installSignals(int& wakeRead) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    wakeRead = fds[0];
    // Must be set before the handlers are installed, or an early signal would write to descriptor
    // -1.
    g_wakeWrite = fds[1];
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // Restartable calls resume after a signal, so the byte in the pipe is what carries the stop
    // request. Ignoring SIGPIPE below makes a write to a closed peer fail with EPIPE instead of
    // ending the process.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}
}  // namespace

// Exit status is 2 for bad options, 1 for a failed start, 0 for help or a normal stop.
int main(int argc, char** argv) {
    LocalServerOptions options;
    std::string error;
    if (!LocalServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "quiz-local-server: %s\n%s", error.c_str(), LocalServerOptions::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LocalServerOptions::usage().c_str(), stdout);
        return 0;
    }
    int wakeRead = -1;
    if (!installSignals(wakeRead)) {
        std::perror("quiz-local-server: pipe");
        return 1;
    }
    LocalServer server;
    if (!server.start(options, error)) {
        std::fprintf(stderr, "quiz-local-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", server.readyLine().c_str());
    // Stdout is fully buffered when piped, so without the flush a waiting parent process would not
    // see the ready line.
    std::fflush(stdout);
    server.run(wakeRead);
    std::fprintf(stderr, "quiz-local-server: stopping\n");
    server.stop();
    ::close(wakeRead);
    return 0;
}
