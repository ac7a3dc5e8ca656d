/*
 * Answers the directory request and the advert files from a thread that start() launches and
 * stop() joins. start() renders the record into m_body once, registers the routes and binds the
 * port before that thread exists, so the handlers read members that are already set. The advert
 * addresses are built from m_port when a request arrives, so they carry the port that was really
 * bound, including one picked by the system.
 */
#include "tools/local-server/LocalDirectory.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace {
constexpr const char* kAdvertRoot = "/ad";
}  // namespace

// Ends in nullptr because the route loop in start() runs until it meets it. Each name keeps its
// leading slash, as it is appended straight to the root: "/ad" and "/own320.png" give
// "/ad/own320.png".
const char* const LocalDirectory::kAdvertPictures[] = {"/close.png",  "/full320.png", "/full480.png", "/full720.png",
                                                       "/own320.png", "/own480.png",  "/own720.png",  nullptr};

// Defined here, where httplib::Server is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to destroy it.
LocalDirectory::LocalDirectory() = default;

std::string LocalDirectory::advertBase() const { return "http://127.0.0.1:" + std::to_string(m_port) + kAdvertRoot; }

std::string LocalDirectory::advertInfo(const std::string& base) {
    auto point = [&base](int n, const char* stem, double disappear) {
        const std::string pic = std::string("Advertisement/") + stem + ".png";
        // The picture address ends in the bare stem, with no size or extension: for "full" it is
        // the base followed by "/full".
        return nlohmann::json{{"Point", n},
                              {"buttonPicName", "Advertisement/close.png"},
                              {"closeBtnURL", base + "/close.png"},
                              {"Advertisement",
                               {{{"probability", 100},
                                 {"picName", pic},
                                 {"picURL", base + "/" + stem},
                                 {"DisappearTime", disappear},
                                 {"CloseBtnAppearTime", 2},
                                 {"ClickURL", "http://127.0.0.1/advert"}}}}};
    };
    // Both points are JSON objects rather than name and value pairs, so the inner braces become an
    // array of two.
    return nlohmann::json{{"verson", 1}, {"AdvertisementInfo", {point(1, "full", 0), point(2, "own", 10)}}}.dump();
}

std::string LocalDirectory::samplePicture() {
    static const char kPng[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
        "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xdf\xc0"
        "\x00\x00\x04\x01\x01\x80\xc5\x2a\x18\x5d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end; the 1 taken off is the literal's own terminator.
    return std::string(kPng, sizeof kPng - 1);
}

// Destroying a thread that is still joinable ends the process, so the listener is stopped and
// joined first.
LocalDirectory::~LocalDirectory() { stop(); }

std::string LocalDirectory::body(const LocalDirectoryRecord& r) {
    nlohmann::json record = {
        {"serviceId", r.serviceId},
        {"serviceName", r.serviceName},
        {"address", r.address},
        {"port", r.port},
        {"status", 1},  // normal
        {"enter", 1},   // open for entry
        {"mark", 2},    // recommended
        {"remark", ""},
        {"bulletin", ""},
        {"current", 0},
        {"max", 1000},
        {"version", r.version},
        {"updateUrl", ""},
        {"updateUrl2", ""},
        {"appraisal", ""},
        {"areaCode", 0},
        {"companyCode", 0},
        {"machineCode", 0},
    };
    // The explicit array() keeps the outer list even though it holds a single record.
    return nlohmann::json::array({record}).dump();
}

bool LocalDirectory::start(int port, const LocalDirectoryRecord& record, std::string& error) {
    // Checked before anything is changed: 65535 passes, 65536 is refused with the reason.
    if (port < 0 || port > 65535) {
        error = "port " + std::to_string(port) + " is not 0..65535";
        return false;
    }
    m_body = body(record);
    m_server = std::make_unique<httplib::Server>();
    // One request per connection, so that nothing lingers when the server stops.
    m_server->set_keep_alive_max_count(1);
    // The handler captures this, so the object must outlive the server thread; stop() in the
    // destructor sees to that.
    m_server->Get(
        "/", [this](const httplib::Request&, httplib::Response& res) { res.set_content(m_body, "application/json"); });
    const std::string root = kAdvertRoot;
    m_server->Get(root + "/pallowInsertAdVer.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kAdvertVersion, "application/json");
    });
    m_server->Get(root + "/pallowInsertAdInfo.json", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(advertInfo(advertBase()), "application/json");
    });
    for (const char* const* p = kAdvertPictures; *p; ++p)
        m_server->Get(root + *p, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(samplePicture(), "image/png");
        });
    // Binding happens on the caller's thread, so a port in use is reported as a return value and
    // port() is known before start() returns. A failed bind gives -1 here.
    m_port =
        port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0) {
        error = "http port " + std::to_string(port) + " cannot be bound";
        m_server.reset();
        m_port = 0;
        return false;
    }
    // listen_after_bind() blocks for as long as the server runs, hence the separate thread.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only takes effect on a running server: wait for its accept loop (it starts at once).
    while (!m_server->is_running()) std::this_thread::yield();
    return true;
}

// The order matters: stop() makes the listener return, join() waits for it, and only then may the
// server it was using be destroyed. With no server and no thread, as after an earlier call, it
// does nothing.
void LocalDirectory::stop() {
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}
