/*
 * Turns command-line arguments into options, joins the feature modules to one game server over one
 * in-memory world, and opens the game and directory listeners. The constructor registers the
 * handlers and the hooks between modules, so they are in place before start() opens a port. The
 * ports that readyLine() and clientSettings() report are settled by start(), so call these after
 * it succeeds. From then on, run() drives the game server round by round.
 */
#include "tools/local-server/LocalServer.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/TDefaultServerData.h"
#include "net/TProtocol.h"
#include "tools/local-server/LocalActivity.h"
#include "tools/local-server/LocalBackpack.h"
#include "tools/local-server/LocalChat.h"
#include "tools/local-server/LocalDuel.h"
#include "tools/local-server/LocalFriends.h"
#include "tools/local-server/LocalIsland.h"
#include "tools/local-server/LocalLoginRoad.h"
#include "tools/local-server/LocalLottery.h"
#include "tools/local-server/LocalMail.h"
#include "tools/local-server/LocalPoint.h"
#include "tools/local-server/LocalProgress.h"
#include "tools/local-server/LocalSettings.h"
#include "tools/local-server/LocalShop.h"
#include "tools/local-server/LocalSkills.h"
#include "tools/local-server/LocalTasks.h"
#include "tools/local-server/LocalTitles.h"
#include "tools/local-server/LocalWeiboShare.h"

namespace {
// Accepts decimal digits only, so signs and spaces are refused. The five-character cap keeps v at
// 99999 or less, which cannot overflow an int: "70000" passes the loop and then fails the range
// check. out is written only on success.
bool parsePort(const std::string& text, int& out) {
    if (text.empty() || text.size() > 5) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > 65535) return false;
    out = v;
    return true;
}
}  // namespace

// Works from left to right, so a repeated option keeps its last value. Fields without an argument
// keep what out already held, and on failure out may already carry the options read before the bad
// one. --help does not end the parsing: a bad argument after it still fails.
bool LocalServerOptions::parse(const std::vector<std::string>& args, LocalServerOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool hasValue = false;
        // Splits "--http-port=9000" at the first '=', so a file name given as a value may itself
        // contain '='. Arguments without the leading "--" are left whole.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        // Without an inline value the next argument is consumed by moving the loop's own index, so
        // the loop does not read it again as an option. Whatever stands there is taken, even text
        // that begins with "--".
        auto takeValue = [&]() {
            if (hasValue) return true;
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        if (name == "--help" || name == "-h") {
            out.help = true;
        } else if (name == "--verbose") {
            out.verbose = true;
        } else if (name == "--http-port" || name == "--game-port") {
            if (!takeValue()) return false;
            int& port = name == "--http-port" ? out.httpPort : out.gamePort;
            if (!parsePort(value, port)) {
                error = name + ": \"" + value + "\" is not a port (0..65535, 0 for any free one)";
                return false;
            }
        } else if (name == "--match-lives") {
            if (!takeValue()) return false;
            // The length test comes first, so value[0] is read only when there is exactly one
            // character; "" and "10" are both refused here.
            if (value.size() != 1 || value[0] < '1' || value[0] > '9') {
                error = "--match-lives: \"" + value + "\" is not 1 to 9";
                return false;
            }
            out.matchLives = value[0] - '0';
        } else if (name == "--client-config") {
            if (!takeValue()) return false;
            // Reached by "--client-config=" or an empty argument. An empty name cannot be stored,
            // because start() reads it as "write no file".
            if (value.empty()) {
                error = "--client-config needs a file name";
                return false;
            }
            out.clientConfig = value;
        } else {
            // Quotes the argument as typed, since name has already lost any "=value" part.
            error = "unknown option " + args[i];
            return false;
        }
    }
    return true;
}

std::string LocalServerOptions::usage() {
    return "usage: quiz-local-server [options]\n"
           "  --http-port N         server directory port (default 8081; 0: any free port)\n"
           "  --game-port N         game port (default 19990; 0: any free port)\n"
           "  --client-config FILE  write a quizclient settings file that points at this server\n"
           "  --match-lives N       misses a player may make in a match (1 to 9, default 2)\n"
           "  --verbose             log every message received and sent\n"
           "  --help                this text\n"
           "Listens on 127.0.0.1 only; prints \"ready <http port> <game port>\" once it listens;\n"
           "stops on SIGINT or SIGTERM.\n";
}

// The handlers registered here capture this or references to the members, so they are tied to this
// one object, which is why the class cannot be copied.
LocalServer::LocalServer(Log log) : m_log(std::move(log)) {
    if (!m_log) m_log = [](const std::string& line) { std::fprintf(stderr, "quiz-local-server: %s\n", line.c_str()); };
    // The backpack holds the horns that the role record counts.
    std::shared_ptr<LocalBackpack::Packs> packs = LocalBackpack::install(m_game, m_world);
    // The lambdas copy the shared pointer, so the packs live as long as any handler that uses
    // them, well after this constructor returns.
    LocalLoginRoad::install(m_game, m_world, [packs](LocalRole& role) { LocalBackpack::syncHorns(*packs, role); });
    LocalChat::install(m_game, m_world, [packs](LocalRole& role, int subChannel) {
        return LocalBackpack::spendHorn(*packs, role, subChannel);
    });
    LocalFriends::install(m_game, m_world);
    LocalWeiboShare::install(m_game, m_world);
    // Passed as a callable, not as a value, because the directory is not started until start()
    // runs.
    LocalIsland::install(m_game, m_world, [this] { return m_directory.advertBase(); });
    // An accepted challenge is played at once, as a challenge match (battle mode 6).
    LocalDuel::install(m_game, m_world, [this](int requesterConn, int inviteeConn, int) {
        // Both seats are looked up when the challenge is accepted; if either connection has no
        // seat, no match starts.
        auto requester = m_matches.humanSeat(requesterConn), invitee = m_matches.humanSeat(inviteeConn);
        if (requester && invitee) m_matches.startBattle(6, *requester, *invitee);
    });
    LocalMail::install(m_game, m_world);
    LocalLottery::install(m_game, m_world);
    // Horns bought go into the backpack (and so into the chat's counts).
    LocalShop::install(m_game, m_world, [packs](LocalRole& role, int itemId, int count) {
        // Other goods leave the horns alone. The third argument is the kind of horn: 0 for the
        // plain one, 1 for the coloured one.
        if (itemId == LocalShop::kHornGood || itemId == LocalShop::kColourHornGood)
            LocalBackpack::addHorns(*packs, role.playerId, itemId == LocalShop::kHornGood ? 0 : 1, count);
    });
    LocalSettings::install(m_game, m_world);
    LocalSkills::install(m_game, m_world, packs);
    LocalTasks::install(m_game, m_world);
    LocalTitles::install(m_game, m_world);
    LocalActivity::install(m_game, m_world);
    LocalProgress::install(m_game, m_world);
    m_matches.install();
    LocalPoint::install(m_game, m_world, m_matches);
    m_rooms.install();
    // The stage rooms' bouts are the rooms' own: their loading reports go there.
    m_matches.setForeignLoading(
        [this](int conn, int battleId, bool finished) { return m_rooms.loading(conn, battleId, finished); });
    // After any change to a role (a match's rewards, a purchase, a claim, a used
    // item...), its client is told as a real server tells it: new horn counts
    // and the player-info message.
    m_game.afterWork([this, packs] {
        // Sessions without a role are skipped, and so are those for which syncHorns returns false.
        // The loop comes before pushPlayerInfo, so the horn counts in the roles are already up to
        // date when that runs.
        for (auto& [conn, session] : m_world.sessions()) {
            LocalRole* role = m_world.role(session.playerId);
            if (!role || !LocalBackpack::syncHorns(*packs, *role)) continue;
            m_game.sendRecord(
                conn, TMessage::CHAT_GetHornNumberOk{.hornNum = role->hornNum, .colorHornNum = role->colorHornNum});
        }
        LocalLoginRoad::pushPlayerInfo(m_game, m_world);
    });
    // The session is ended last, so the room and match clean-up run while the world still knows
    // who was on the connection.
    m_game.onClosed([this](int conn) {
        m_rooms.connectionClosed(conn);
        m_matches.connectionClosed(conn);
        m_world.endSession(conn);
    });
}

LocalServer::~LocalServer() { stop(); }

// The game listens first because the directory record carries its real port: with gamePort 0 that
// number exists only once listen() has succeeded. The log settings and match lives are set before
// any client can connect.
bool LocalServer::start(const LocalServerOptions& options, std::string& error) {
    m_game.setLog(m_log, options.verbose);
    m_matches.setLives(options.matchLives);
    if (!m_game.listen(options.gamePort, error)) return false;
    LocalDirectoryRecord record;
    record.serviceName = m_world.serverName();
    record.port = m_game.port();
    record.version = TDefaultServerData().version;
    if (!m_directory.start(options.httpPort, record, error)) return false;
    // Written only now because the file contains the directory's real port, which is known once
    // the directory has started.
    if (!options.clientConfig.empty() && !writeClientSettings(options.clientConfig, error)) return false;
    m_log("directory on http://127.0.0.1:" + std::to_string(httpPort()) +
          "/, game on 127.0.0.1:" + std::to_string(gamePort()));
    return true;
}

// Ends the directory only; the game server is a member and goes away with this object.
void LocalServer::stop() { m_directory.stop(); }

std::string LocalServer::readyLine() const {
    return "ready " + std::to_string(httpPort()) + " " + std::to_string(gamePort());
}

// Both directory entries are the same endpoint, so the client's second choice leads back here too.
// The port is written as a JSON string, such as "8081", not as a number.
std::string LocalServer::clientSettings() const {
    nlohmann::json endpoint = {
        {"serverName", "local-server"},
        {"serverIP", "http://127.0.0.1"},
        {"serverPort", std::to_string(httpPort())},
    };
    nlohmann::json settings = {
        {"directoryMainServer", endpoint},
        {"directorySecondServer", endpoint},
        {"gameServerPublicKey", m_game.publicKeyHex()},
    };
    return settings.dump(2) + "\n";
}

// The temporary file stands beside the target, so the rename stays within one file system and a
// reader finds either the old file or the complete new one. The process id keeps two servers
// apart: "client.json" written by process 412 goes through "client.json.tmp412".
bool LocalServer::writeClientSettings(const std::string& path, std::string& error) const {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << clientSettings();
        // Pushes buffered text out before the stream is tested, so a full disk is noticed here and
        // not after the rename. The enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        // The message is built before the clean-up, because remove() reuses ec and would overwrite
        // the reason for the failure.
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// A round waits up to 1000 ms; the loop goes on while pump() returns false and ends at its first
// true.
void LocalServer::run(int wakeFd) {
    while (!m_game.pump(1000, wakeFd)) {
    }
}
