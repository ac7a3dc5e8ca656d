#pragma once
// A scripted HTTP server for tests and the local server: cpp-httplib on
// 127.0.0.1 with an ephemeral port. A path answers with a scripted body and
// status, a redirect, a body held part-way until the test releases it, or a body
// cut after some bytes; files put in its file area are served under /files/.
// Every request is recorded. The server answers on its own threads; nothing in
// it waits on a timer.
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class DirectoryServer {
public:
    struct Request {
        std::string path;
        std::map<std::string, std::string> query;  // decoded parameters
        std::string rawQuery;                      // as sent, after the "?"
    };

    DirectoryServer();
    ~DirectoryServer();
    DirectoryServer(const DirectoryServer&) = delete;
    DirectoryServer& operator=(const DirectoryServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string url(const std::string& path) const;

    // A path answers with this status and body (until scripted again).
    void setBody(const std::string& path, const std::string& body, int status = 200,
                 const std::string& contentType = "application/json");
    // A path answers with a redirect to the location.
    void setRedirect(const std::string& path, const std::string& location, int status = 302);
    // Headers and the first `sentBytes` of the body go out at once; the rest waits
    // until release(path) (or the server stops, which cuts it).
    void setHeldBody(const std::string& path, const std::string& body, size_t sentBytes = 0);
    void release(const std::string& path);
    // The whole length is declared but the connection closes after `cutAfter` bytes.
    void setCutBody(const std::string& path, const std::string& body, size_t cutAfter);

    // Files here are served under /files/NAME.
    const std::filesystem::path& fileArea() const { return m_files; }
    void addFile(const std::string& name, const std::string& bytes);
    std::string fileUrl(const std::string& name) const { return url("/files/" + name); }

    std::vector<Request> requests() const;
    int requestCount(const std::string& path) const;
    // Blocks until `count` requests for the path have come, or `ceilingSeconds` of
    // real time have passed (false then): for a held answer to be under way.
    bool waitForRequests(const std::string& path, int count, double ceilingSeconds = 10);

private:
    struct Script {
        enum Kind { Body, Redirect, Held, Cut } kind = Body;
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::string location;
        size_t split = 0;  // held: bytes sent at once; cut: bytes sent at all
        bool released = false;
    };
    static Script partial(Script::Kind kind, const std::string& body, size_t split);
    void install(const std::string& path, Script script);
    void handle(const httplib::Request& req, httplib::Response& res);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::filesystem::path m_files;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::shared_ptr<Script>> m_scripts;
    std::vector<Request> m_requests;
    bool m_stopping = false;
};

// A loopback port whose connections never complete: it listens with a full
// accept queue and never accepts, so a client's connect stays pending. For
// connect time-out tests.
class StalledListener {
public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;
    int port() const { return m_port; }
    std::string url(const std::string& path) const;

private:
    int m_listen = -1, m_filler = -1, m_port = 0;
};
