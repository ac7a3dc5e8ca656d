/*
 * Brings the resource files up to date from an XML manifest. update() fetches and parses the
 * manifest, and onManifest() compares each entry's SHA-256 with the file in use and lists those
 * that differ. After doUpdateDownload() the listed files are fetched one by one into a staging
 * folder, verified, and moved into the update folder once all have passed. m_state decides which
 * call is accepted. m_generation changes with a new check, a failure or a cancel, so callbacks
 * from earlier work are ignored.
 */
#include "platform/services/XoUpdateManager.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/services/XoFileUtil.h"
#include "platform/services/XoHTTPTask.h"
#include "platform/services/XoMultiThreadSystem.h"
#include "platform/ui/XoUISystem.h"

namespace fs = std::filesystem;

namespace {
// Appended directly to the writable path, which therefore has to end with a separator.
const char* kStaging = "update/.staging/";  // relative to the writable folder

bool isHex64(const std::string& s) {
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return s;
}

// A path that names a file below the resource folder.
bool isResourcePath(const std::string& path) {
    // The normalised form is tested as well: "a/.." becomes "." and "a/" has an empty file name,
    // so neither names a file.
    if (!XoFileUtil::isSafeRelativePath(path)) return false;
    fs::path normal = fs::path(path).lexically_normal();
    return !normal.empty() && normal.filename() != "." && !normal.filename().empty() && *normal.begin() != "..";
}

// The file the client uses now for a resource path: the installed update, else the shipped one.
std::string currentFile(const std::string& path) {
    std::error_code ec;
    std::string updated = XoFileUtil::getInstance().getUpdateResourcePath();
    // An installed update hides the shipped file of the same path, so a later check compares
    // against what an earlier update installed.
    if (!updated.empty() && fs::is_regular_file(updated + path, ec)) return updated + path;
    return XoSettings::current().resourceDir + "/" + path;
}
}  // namespace

// One bad entry rejects the whole manifest. On false, `out` may already hold the entries before
// it, so its contents are not to be used.
bool XoUpdateManifest::parse(const std::string& xml, XoUpdateManifest& out, std::string& error) {
    out = XoUpdateManifest{};
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) return error = std::string("manifest is not well-formed XML: ") + res.description(), false;
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "Update") return error = "manifest root is not <Update>", false;
    out.version = root.attribute("Version").as_string();
    out.newClientUrl = root.attribute("NewClientUrl").as_string();
    std::set<std::string> seen;
    long long cap = XoSettings::current().downloadMaxBytes;
    for (pugi::xml_node f : root.children("File")) {
        Entry e;
        e.path = f.attribute("Path").as_string();
        e.url = f.attribute("Url").as_string();
        // Lower case matches the output of sodium_bin2hex, so the hashes can later be compared as
        // plain strings.
        e.sha256 = lower(f.attribute("Sha256").as_string());
        std::string size = f.attribute("Size").as_string();
        auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), e.size);
        if (!isResourcePath(e.path)) return error = "manifest entry leaves the resource folder: " + e.path, false;
        std::string normal = fs::path(e.path).lexically_normal().string();
        // Duplicates are found on the normalised path: "a/./b.png" and "a/b.png" are both
        // "a/b.png", and the second one is refused.
        if (!seen.insert(normal).second) return error = "manifest names " + e.path + " twice", false;
        if (!XoHTTPTask::isAllowedURL(e.url)) return error = "manifest entry " + e.path + " has no http address", false;
        // The whole text must be one number: "12a" stops before the end, an overflow sets ec, and
        // a size equal to the cap is still accepted.
        if (size.empty() || ec != std::errc() || end != size.data() + size.size() || e.size < 0 || e.size > cap)
            return error = "manifest entry " + e.path + " has a bad size", false;
        if (!isHex64(e.sha256)) return error = "manifest entry " + e.path + " has no SHA-256", false;
        e.path = normal;
        out.files.push_back(e);
    }
    return true;
}

// Returns "" when the file cannot be read. That never equals a manifest hash, which parse()
// requires to have 64 digits, so a missing file counts as one to fetch.
std::string XoUpdateManager::sha256OfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    if (sodium_init() < 0) return "";
    crypto_hash_sha256_state st;
    crypto_hash_sha256_init(&st);
    char buf[8192];
    // The last, short read sets the fail state but still delivers bytes, hence the gcount() test.
    // A file of 10000 bytes is hashed as 8192 and then 1808.
    while (in.read(buf, sizeof buf) || in.gcount() > 0)
        crypto_hash_sha256_update(&st, reinterpret_cast<unsigned char*>(buf), (unsigned long long)in.gcount());
    if (in.bad()) return "";
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&st, digest);
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

XoUpdateManager::~XoUpdateManager() = default;

bool XoUpdateManager::update(const std::string& manifestUrl, XoUpdateListener* listener) {
    // A manifest that is checked but not yet downloaded does not block a new check; its pending
    // list is dropped below.
    if (m_state == STATE_CHECKING || m_state == STATE_DOWNLOADING) {
        xoerror("update: a check or download is under way");
        return false;
    }
    m_listener = listener;
    m_state = STATE_CHECKING;
    m_manifest = {};
    m_pending.clear();
    // The callback keeps this number and does nothing once m_generation has moved on.
    int gen = ++m_generation;
    xolog("update: manifest %s", XoHTTPTask::loggable(manifestUrl).c_str());
    m_task = XoHTTPInfoTask::create(0, manifestUrl, [this, gen](int, const std::string& body, bool, bool failed) {
        if (gen == m_generation) onManifest(body, failed);
    });
    // The return value is not needed: a task that cannot run still reports a failure, which
    // arrives in onManifest().
    XoUISystem::getInstance().getMultiThreadSystem()->addTask(m_task);
    return true;
}

void XoUpdateManager::onManifest(const std::string& body, bool failed) {
    if (failed) return fail("the manifest cannot be fetched");
    std::string error;
    if (!XoUpdateManifest::parse(body, m_manifest, error)) return fail(error);
    m_total = 0;
    for (const auto& e : m_manifest.files) {
        // Files already up to date are left out of both count and total. With sizes 100, 200 and
        // 250 and the second one current, two files and 350 bytes are reported.
        if (sha256OfFile(currentFile(e.path)) == e.sha256) continue;
        m_pending.push_back(e);
        m_total += e.size;
    }
    bool needed = !m_pending.empty();
    // A manifest that names a new client address leaves the state idle, so doUpdateDownload()
    // refuses to run. The state is set before the listener is told, which lets it start the
    // download from inside the callback.
    m_state = needed && m_manifest.newClientUrl.empty() ? STATE_READY : STATE_IDLE;
    xolog("update: version %s, %d files to fetch, %lld bytes", m_manifest.version.c_str(), (int)m_pending.size(),
          m_total);
    if (m_listener) m_listener->checkUpdateCallback(needed, m_manifest.newClientUrl, (int)m_pending.size(), m_total);
}

bool XoUpdateManager::doUpdateDownload(bool) {
    if (m_state != STATE_READY) {
        xoerror("update: nothing to download");
        return false;
    }
    m_state = STATE_DOWNLOADING;
    // Clears what an interrupted run may have left, so the staging folder holds files of this run
    // only.
    removeStaging();
    m_next = 0;
    m_done = 0;
    // Can reach fail() at once when there is no writable folder; the listener then hears of it
    // before this method returns true.
    downloadNext();
    return true;
}

void XoUpdateManager::downloadNext() {
    if (m_next >= m_pending.size()) return install();
    const auto& entry = m_pending[m_next];
    std::string writable = XoFileUtil::getInstance().getWritablePath();
    std::error_code ec;
    if (writable.empty()) return fail("no writable folder");
    fs::create_directories(fs::path(writable + kStaging + entry.path).parent_path(), ec);
    int gen = m_generation;
    // The callback owns a copy, since m_pending may be emptied by a new update() before the result
    // arrives.
    auto e = entry;
    auto task =
        XoHTTPFileTask::create((int)m_next, entry.url, kStaging + entry.path,
                               [this, gen, e](int, const std::string& path, long long, long long, bool fin, bool) {
                                   if (gen == m_generation) onFile(e, path, fin);
                               });
    task->setMaxSize(entry.size);  // more than the manifest says is refused while it arrives
    m_task = task;
    XoUISystem::getInstance().getMultiThreadSystem()->addDownloadTask(task);
}

void XoUpdateManager::onFile(const XoUpdateManifest::Entry& entry, const std::string& path, bool finished) {
    if (!finished) return fail("the download of " + entry.path + " failed");
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // The size is compared first because it needs no reading of the file; the hash then decides on
    // the content.
    if (ec || (long long)size != entry.size) return fail(entry.path + " does not have the manifest's size");
    if (sha256OfFile(path) != entry.sha256) return fail(entry.path + " does not have the manifest's SHA-256");
    m_done += entry.size;
    ++m_next;
    // The listener may cancel or start over inside its callback. The saved number reveals that,
    // and the chain then stops instead of fetching the next file.
    int gen = m_generation;
    if (m_listener) m_listener->updateVersionCallback(m_manifest.version, m_total, m_done);
    if (gen == m_generation) downloadNext();
}

void XoUpdateManager::install() {
    int gen = m_generation;
    // Zero for both total and done tells the listener that downloading is over and installing
    // begins.
    if (m_listener) m_listener->updateVersionCallback(m_manifest.version, 0, 0);
    if (gen != m_generation) return;
    std::string writable = XoFileUtil::getInstance().getWritablePath();
    std::string target = XoFileUtil::getInstance().getUpdateResourcePath();
    // Every pending file has passed its size and hash check by now. The rename replaces an older
    // update of the same path.
    for (const auto& e : m_pending) {
        std::error_code ec;
        fs::create_directories(fs::path(target + e.path).parent_path(), ec);
        if (!ec) fs::rename(writable + kStaging + e.path, target + e.path, ec);
        if (ec) return fail("cannot install " + e.path + ": " + ec.message());
    }
    removeStaging();
    // Set before the final callback, so the listener can call update() again from there.
    m_state = STATE_IDLE;
    m_task.reset();
    xologx("update: version %s installed (%d files)", m_manifest.version.c_str(), (int)m_pending.size());
    if (m_listener) m_listener->updateFinishCallback(false);
}

// Common end of every failed step: the listener gets true for failure, where install() passes
// false. Raising the generation silences callbacks still on their way.
void XoUpdateManager::fail(const std::string& why) {
    xoerror("update failed: %s", why.c_str());
    removeStaging();
    m_state = STATE_IDLE;
    m_task.reset();
    ++m_generation;
    if (m_listener) m_listener->updateFinishCallback(true);
}

// Ends the work without telling the listener, which is dropped here. A task already running is not
// stopped by this; its late result is ignored through the generation.
void XoUpdateManager::cancel() {
    ++m_generation;
    m_listener = nullptr;
    m_state = STATE_IDLE;
    m_task.reset();
    removeStaging();
}

void XoUpdateManager::removeStaging() {
    std::string writable = XoFileUtil::getInstance().getWritablePath();
    // With an empty path the staging folder would be taken relative to the current directory and
    // removed there.
    if (writable.empty()) return;
    std::error_code ec;
    fs::remove_all(writable + kStaging, ec);
}
