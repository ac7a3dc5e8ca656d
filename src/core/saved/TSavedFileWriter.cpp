/*
 * Limits how often a saved file reaches the disk. write() either writes at once or parks the text
 * in m_waiting, depending on the time in m_lastWrite; tick(), hooked to the frames when the first
 * file starts to wait, writes what has come due. replaceFile does the disk work through a
 * temporary file, so a reader of the path finds the old text or the new one, never a part.
 */
#include "core/saved/TSavedFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"

namespace {
const char* const kHook = "TSavedFileWriter";

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    // The system call may take only part of the text or be interrupted by a signal; p and left
    // carry on from where it stopped.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool TSavedFileWriter::replaceFile(const std::string& path, const std::string& text, TToolFunction::FileAccess access) {
    const std::string tmp = path + ".tmp";
    const mode_t mode = access == TToolFunction::FileAccess::OwnerOnly ? 0600 : 0644;
    ::unlink(tmp.c_str());  // a leftover of an interrupted write
    // O_EXCL makes sure the file is new: open() applies the mode only to a file it creates, so an
    // old one would keep its own rights.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        xologx("open file failed! %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be on the disk before the rename, or a power loss could leave the path naming
    // an incomplete file.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // Kept now, as close() and unlink() may change errno before it is logged.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        xologx("write file failed! %s (%s)", path.c_str(), std::strerror(err));
    }
    return ok;
}

TSavedFileWriter::~TSavedFileWriter() {
    flush();
    // The hook holds this, so it must not outlive the object; at exit the director may already be
    // gone.
    if (XoDirector::exists()) XoDirector::getInstance().removeFrameHook(kHook);
}

bool TSavedFileWriter::writeNow(const std::string& path, const std::string& text, TToolFunction::FileAccess access) {
    ++m_writes;
    return replaceFile(path, text, access);
}

bool TSavedFileWriter::write(const std::string& path, const std::string& text, TToolFunction::FileAccess access) {
    // Without the director's clock (no frames run) every write is made at once.
    if (!XoDirector::exists()) {
        m_waiting.erase(path);
        return writeNow(path, text, access);
    }
    XoDirector& director = XoDirector::getInstance();
    const double now = director.now();
    auto last = m_lastWrite.find(path);
    if (!m_waiting.count(path) && (last == m_lastWrite.end() || now - last->second >= kIntervalSeconds)) {
        m_lastWrite[path] = now;
        return writeNow(path, text, access);
    }
    if (m_waiting.empty()) director.addFrameHook(kHook, [this](double) { tick(); });
    auto [it, added] = m_waiting.try_emplace(path);
    // The due time is set once, when the file starts to wait. Written at 10.0 and changed at 10.3
    // and 10.7, it stays due at 11.0 and only the 10.7 text is written. If each change moved it, a
    // steady stream would never reach the disk.
    if (added) it->second.due = last == m_lastWrite.end() ? now : last->second + kIntervalSeconds;
    it->second.text = text;
    it->second.access = access;
    return true;
}

void TSavedFileWriter::tick() {
    if (!XoDirector::exists()) return;
    const double now = XoDirector::getInstance().now();
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it->second.due > now) {
            ++it;
            continue;
        }
        const Waiting w = std::move(it->second);
        const std::string path = it->first;
        it = m_waiting.erase(it);
        m_lastWrite[path] = now;
        writeNow(path, w.text, w.access);
    }
    // Files not written for a second need no time kept.
    std::erase_if(m_lastWrite, [now](const auto& l) { return now - l.second >= kIntervalSeconds; });
    if (m_waiting.empty()) XoDirector::getInstance().removeFrameHook(kHook);
}

const std::string* TSavedFileWriter::waiting(const std::string& path) const {
    auto it = m_waiting.find(path);
    return it == m_waiting.end() ? nullptr : &it->second.text;
}

void TSavedFileWriter::forget(const std::string& path) { m_waiting.erase(path); }

void TSavedFileWriter::forgetUnder(const std::string& folder) {
    // The map is sorted, so the paths with this beginning stand side by side from lower_bound on.
    for (auto it = m_waiting.lower_bound(folder); it != m_waiting.end() && it->first.starts_with(folder);)
        it = m_waiting.erase(it);
}

void TSavedFileWriter::flush() {
    auto files = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& [path, w] : files) writeNow(path, w.text, w.access);
}
