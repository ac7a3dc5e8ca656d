#pragma once
// The server directory of the local server: HTTP on 127.0.0.1 (cpp-httplib,
// on its own thread). GET / answers with a JSON array of one open record that
// points at the local game server and names the client's own version, so the
// client goes straight on to its login screen. Under /ad it also serves the
// advert configuration (info and version files) and small sample pictures.
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

struct LocalDirectoryRecord {
    int serviceId = 1;
    std::string serviceName = "本地服务器";
    std::string address = "127.0.0.1";
    int port = 0;         // the game port
    std::string version;  // the client's own version
};

class LocalDirectory {
public:
    LocalDirectory();
    ~LocalDirectory();
    LocalDirectory(const LocalDirectory&) = delete;
    LocalDirectory& operator=(const LocalDirectory&) = delete;

    // The directory's body for a record: a JSON array with that one record.
    static std::string body(const LocalDirectoryRecord& record);

    // Listens on 127.0.0.1 at `port` (0: any free one) and answers with the
    // record's body. False with the reason.
    bool start(int port, const LocalDirectoryRecord& record, std::string& error);
    void stop();
    int port() const { return m_port; }

    // The adverts' base address on this directory, once it listens.
    std::string advertBase() const;
    // The advert info file naming pictures under a base address: a full-screen
    // advert at trigger point 1 and one at its own size at point 2.
    static std::string advertInfo(const std::string& base);
    static constexpr const char* kAdvertVersion = R"({"verson":1})";
    // The sample advert pictures under the base address, by size class.
    static const char* const kAdvertPictures[];
    // A 1 by 1 PNG picture, the body of every sample picture.
    static std::string samplePicture();

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::string m_body;
    int m_port = 0;
};
