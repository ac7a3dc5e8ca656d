/*
 * Serves scripted answers on a background thread and keeps a record of the requests. The test
 * thread puts a Script in a map by path; a server thread records the request, looks the script up
 * and answers from it. One mutex guards the scripts, the record and the stop flag, and one
 * condition variable wakes both tests waiting for requests and held answers waiting for release. A
 * separate class offers a port on which connects hang.
 */
#include "testkit/DirectoryServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>

namespace {
std::filesystem::path makeFileArea() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("quizclient-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

DirectoryServer::DirectoryServer() : m_server(std::make_unique<httplib::Server>()), m_files(makeFileArea()) {
    m_server->set_keep_alive_max_count(1);  // one request per connection: nothing lingers at stop
    m_server->set_mount_point("/files", m_files.string());
    // Runs ahead of the file area and the scripted answers, so requests under /files are recorded
    // too, and so are those that end in a 404. Returning Unhandled lets httplib go on to answer.
    m_server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        Request r;
        r.path = req.path;
        // A repeated parameter keeps its last value: for "?x=1&x=2" the map holds x as 2, while
        // rawQuery still shows both.
        for (auto& [k, v] : req.params) r.query[k] = v;
        size_t q = req.target.find('?');
        if (q != std::string::npos) r.rawQuery = req.target.substr(q + 1);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(std::move(r));
        }
        m_changed.notify_all();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    // Binding apart from listening makes the port known before the thread starts, so url() is
    // usable as soon as the constructor returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only takes effect on a running server: wait for the accept loop (it starts at once).
    while (!m_server->is_running()) std::this_thread::yield();
}

DirectoryServer::~DirectoryServer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so that a held answer cannot miss it between testing its condition
        // and going to sleep. Held answers must be woken before the join below, as each blocks a
        // server thread that would otherwise never finish.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    std::error_code ec;
    std::filesystem::remove_all(m_files, ec);
}

std::string DirectoryServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

DirectoryServer::Script DirectoryServer::partial(Script::Kind kind, const std::string& body, size_t split) {
    Script s;
    s.kind = kind;
    s.body = body;
    // A split beyond the end is limited to the body: 9 for a 5-byte body becomes 5, and then the
    // whole body is sent without a hold or a cut. The senders rely on this when they subtract from
    // it.
    s.split = std::min(split, body.size());
    return s;
}

void DirectoryServer::install(const std::string& path, Script script) {
    // Each call makes a new Script instead of changing the old one. An answer under way keeps its
    // own reference and finishes with the script it began with; after installation only the
    // released flag changes.
    auto s = std::make_shared<Script>(std::move(script));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[path] = s;
}

void DirectoryServer::setBody(const std::string& path, const std::string& body, int status,
                              const std::string& contentType) {
    Script s;
    s.status = status;
    s.body = body;
    s.contentType = contentType;
    install(path, std::move(s));
}

void DirectoryServer::setRedirect(const std::string& path, const std::string& location, int status) {
    Script s;
    s.kind = Script::Redirect;
    s.status = status;
    s.location = location;
    install(path, std::move(s));
}

void DirectoryServer::setHeldBody(const std::string& path, const std::string& body, size_t sentBytes) {
    install(path, partial(Script::Held, body, sentBytes));
}

void DirectoryServer::release(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_scripts.find(path);
        // Reaches only the script now installed for the path; an answer still held by a replaced
        // script waits until the server stops. The flag stays set, so later requests for the path
        // get the whole body without a hold.
        if (it != m_scripts.end()) it->second->released = true;
    }
    m_changed.notify_all();
}

void DirectoryServer::setCutBody(const std::string& path, const std::string& body, size_t cutAfter) {
    install(path, partial(Script::Cut, body, cutAfter));
}

void DirectoryServer::addFile(const std::string& name, const std::string& bytes) {
    auto p = m_files / name;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete when this
    // returns. An existing file of that name is replaced.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<DirectoryServer::Request> DirectoryServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int DirectoryServer::requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (auto& r : m_requests)
        if (r.path == path) ++n;
    return n;
}

bool DirectoryServer::waitForRequests(const std::string& path, int count, double ceilingSeconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counts from the server's start, not from this call: with 2 requests already recorded, a
    // count of 3 waits for one more and a count of 2 returns at once. The request is recorded
    // before its answer begins.
    return m_changed.wait_for(lock, std::chrono::duration<double>(ceilingSeconds), [&] {
        int n = 0;
        for (auto& r : m_requests)
            if (r.path == path) ++n;
        return n >= count;
    });
}

void DirectoryServer::handle(const httplib::Request& req, httplib::Response& res) {
    std::shared_ptr<Script> s;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_scripts.find(req.path);
        if (it != m_scripts.end()) s = it->second;
    }
    if (!s) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    switch (s->kind) {
        case Script::Body:
            res.status = s->status;
            res.set_content(s->body, s->contentType);
            return;
        case Script::Redirect: res.set_redirect(s->location, s->status); return;
        case Script::Held:
            res.status = 200;
            // httplib calls the provider after handle() has returned, hence the captured pointer,
            // and again until the declared length is sent. With a 10-byte body and a split of 4,
            // the call at offset 0 sends 4 bytes, and the call at offset 4 waits and then sends
            // the other 6.
            res.set_content_provider(s->body.size(), "application/octet-stream",
                                     [this, s](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset < s->split)
                                             return sink.write(s->body.data() + offset, s->split - offset);
                                         std::unique_lock<std::mutex> lock(m_mutex);
                                         m_changed.wait(lock, [&] { return s->released || m_stopping; });
                                         if (!s->released) return false;  // stopped: the rest is never sent
                                         // Writing to a slow client with the mutex held would
                                         // block the recording of other requests.
                                         lock.unlock();
                                         return sink.write(s->body.data() + offset, s->body.size() - offset);
                                     });
            return;
        case Script::Cut:
            res.status = 200;
            res.set_content_provider(s->body.size(), "application/octet-stream",
                                     [s](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= s->split) return false;  // close the connection here
                                         return sink.write(s->body.data() + offset, s->split - offset);
                                     });
            return;
    }
}

StalledListener::StalledListener() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    // Port 0 lets the system choose, and getsockname() writes the choice back into the address
    // that the filler connects to. On a failure the port stays 0 and the destructor closes
    // whatever was opened.
    if (m_listen < 0 || ::bind(m_listen, (sockaddr*)&a, sizeof a) != 0 || ::listen(m_listen, 0) != 0 ||
        ::getsockname(m_listen, (sockaddr*)&a, &len) != 0)
        return;
    m_port = ntohs(a.sin_port);
    // One connection fills the accept queue (backlog 0); later SYNs are dropped.
    m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
    // Returns although nothing calls accept(), because the system completes the handshake for a
    // queued connection.
    if (m_filler >= 0) ::connect(m_filler, (sockaddr*)&a, sizeof a);
}

StalledListener::~StalledListener() {
    if (m_filler >= 0) ::close(m_filler);
    if (m_listen >= 0) ::close(m_listen);
}

std::string StalledListener::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}
