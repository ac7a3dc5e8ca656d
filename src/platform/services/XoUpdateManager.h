#pragma once
// The resource updater. `update` fetches a manifest, compares it with the
// resources in place and tells the listener what would be downloaded;
// `doUpdateDownload` then fetches those files over the HTTP tasks, checks each
// one's size and SHA-256 against the manifest, and installs them together in
// the update folder of the writable directory (KEngine loads from there). Every
// listener call comes from the frame loop, never inside update or
// doUpdateDownload. The updater also holds the client's integer user data.
//
// Manifest (XML):
//   <Update Version="3.0.2" NewClientUrl="">
//     <File Path="layouts/SceneLogin.xml" Url="http://host/res/SceneLogin.xml"
//           Size="1234" Sha256="64 hex digits"/>
//   </Update>
// A non-empty NewClientUrl means the update needs a new client, not resources.
// The whole update fails (updateFinishCallback(true)) when the manifest cannot
// be fetched or read, or an entry's path is absolute or leaves the resource
// folder, its address is not http or https, its size is missing or above the
// download cap, its hash is not 64 hex digits, or its path appears twice.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"

class XoHTTPTask;

class XoUpdateListener {
public:
    virtual ~XoUpdateListener() = default;
    virtual void checkUpdateCallback(bool updateNeeded, const std::string& newClientUrl, int fileCount,
                                     long long totalSize) = 0;
    // Sizes in bytes; a total of 0 after the download means installing.
    virtual void updateVersionCallback(const std::string& version, long long totalSize, long long sizeDone) = 0;
    virtual void updateFinishCallback(bool error) = 0;
};

struct XoUpdateManifest {
    struct Entry {
        std::string path, url, sha256;
        long long size = 0;
    };
    std::string version;
    std::string newClientUrl;
    std::vector<Entry> files;

    // False with the reason for a manifest that must not be used.
    static bool parse(const std::string& xml, XoUpdateManifest& out, std::string& error);
};

class XoUpdateManager : public XoSingleton<XoUpdateManager> {
public:
    enum State { STATE_IDLE, STATE_CHECKING, STATE_READY, STATE_DOWNLOADING };

    ~XoUpdateManager();

    void setUserData(int value) { m_userData = value; }
    int getUserData() const { return m_userData; }

    // Starts a check; false when one is under way (nothing is reported then).
    bool update(const std::string& manifestUrl, XoUpdateListener* listener);
    // Downloads and installs what the check found; false unless a check is ready.
    // The flag is accepted for the callers' sake; the files are always installed.
    bool doUpdateDownload(bool install);
    // Forgets the listener and stops (an under-way download is abandoned).
    void cancel();

    State getState() const { return m_state; }
    const XoUpdateManifest& getManifest() const { return m_manifest; }
    // The entries the check found out of date.
    const std::vector<XoUpdateManifest::Entry>& getPending() const { return m_pending; }

    // SHA-256 of a file as 64 lower-case hex digits; empty when it cannot be read.
    static std::string sha256OfFile(const std::string& path);

private:
    void onManifest(const std::string& body, bool failed);
    void downloadNext();
    void onFile(const XoUpdateManifest::Entry& entry, const std::string& path, bool finished);
    void install();
    void fail(const std::string& why);
    void removeStaging();

    int m_userData = 0;
    State m_state = STATE_IDLE;
    XoUpdateListener* m_listener = nullptr;
    XoUpdateManifest m_manifest;
    std::vector<XoUpdateManifest::Entry> m_pending;
    size_t m_next = 0;
    long long m_total = 0, m_done = 0;
    int m_generation = 0;  // results of an abandoned run are ignored
    std::shared_ptr<XoHTTPTask> m_task;
};
