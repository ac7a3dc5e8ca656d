#pragma once
// quiz-local-server: a small game server for playing and checking the client
// on this machine. The server directory over HTTP and the game over TCP, both
// on 127.0.0.1 only; accounts and roles live in memory for the run.
#include <functional>
#include <string>
#include <vector>

#include "tools/local-server/LocalDirectory.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalMatch.h"
#include "tools/local-server/LocalRoom.h"
#include "tools/local-server/LocalWorld.h"

struct LocalServerOptions {
    int httpPort = 8081;                    // the client's default directory port
    int gamePort = 19990;                   // the client's default game port
    std::string clientConfig;               // when given, the client's settings file is written there
    bool verbose = false;                   // one log line for each message received and sent
    int matchLives = LocalMatches::kLives;  // misses a seat may make in a match (1 to 9)
    bool help = false;

    // Reads the arguments (argv[0] excluded); false with the reason in `error`.
    static bool parse(const std::vector<std::string>& args, LocalServerOptions& out, std::string& error);
    static std::string usage();
};

class LocalServer {
public:
    using Log = std::function<void(const std::string&)>;
    // Log lines go to `log` (standard error when none).
    explicit LocalServer(Log log = {});
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Listens (directory, then game) and writes the client's settings when asked.
    bool start(const LocalServerOptions& options, std::string& error);
    void stop();

    int httpPort() const { return m_directory.port(); }
    int gamePort() const { return m_game.port(); }
    // "ready <http port> <game port>"
    std::string readyLine() const;

    // The client's settings for this server: both directory endpoints at its
    // HTTP port and its public key for sealed fields.
    std::string clientSettings() const;
    // Writes them to a file (whole, through a temporary file).
    bool writeClientSettings(const std::string& path, std::string& error) const;

    // One round of the game server (see LocalGameServer::pump).
    bool pump(int timeoutMs, int wakeFd = -1) { return m_game.pump(timeoutMs, wakeFd); }
    // Pumps until `wakeFd` becomes readable.
    void run(int wakeFd);

    LocalGameServer& game() { return m_game; }
    LocalWorld& world() { return m_world; }
    LocalMatches& matches() { return m_matches; }
    LocalRooms& rooms() { return m_rooms; }

private:
    Log m_log;
    LocalWorld m_world;
    LocalGameServer m_game;
    LocalMatches m_matches{m_game, m_world};
    LocalRooms m_rooms{m_game, m_world};
    LocalDirectory m_directory;
};
