#include "tools/local-server/LocalDirectory.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

LocalDirectory::LocalDirectory() = default;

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
    return nlohmann::json::array({record}).dump();
}

bool LocalDirectory::start(int port, const LocalDirectoryRecord& record, std::string& error) {
    if (port < 0 || port > 65535) {
        error = "port " + std::to_string(port) + " is not 0..65535";
        return false;
    }
    m_body = body(record);
    m_server = std::make_unique<httplib::Server>();
    // One request per connection, so that nothing lingers when the server stops.
    m_server->set_keep_alive_max_count(1);
    m_server->Get(
        "/", [this](const httplib::Request&, httplib::Response& res) { res.set_content(m_body, "application/json"); });
    m_port =
        port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0) {
        error = "http port " + std::to_string(port) + " cannot be bound";
        m_server.reset();
        m_port = 0;
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only takes effect on a running server: wait for its accept loop (it starts at once).
    while (!m_server->is_running()) std::this_thread::yield();
    return true;
}

void LocalDirectory::stop() {
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}
