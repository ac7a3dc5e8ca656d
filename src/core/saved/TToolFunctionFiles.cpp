// Saved-table files of TToolFunction: the text form and the files in the
// host's writable directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "core/TToolFunction.h"
#include "core/saved/TSavedFileWriter.h"
#include "platform/base/XoLog.h"
#include "platform/services/XoFileUtil.h"

std::optional<std::string> TToolFunction::serialize(const TSavedValue& value) {
    std::string error;
    auto text = TSavedValue::write(value, &error);
    if (!text && !error.empty()) xologx("%s", error.c_str());
    return text;
}

TSavedValue TToolFunction::unserialize(const std::optional<std::string>& text) {
    return text ? unserialize(std::string_view(*text)) : TSavedValue();
}

TSavedValue TToolFunction::unserialize(std::string_view text) { return TSavedValue::parse(text); }

std::string TToolFunction::getWriteablePath() {
    std::string dir = XoFileUtil::getInstance().getWritablePath();
    if (dir.empty()) xologx("get writeable path failed!");
    return dir;
}

namespace {
// A saved file's name: a path below the writable directory that stays there.
bool checkFileName(const std::string& fileName) {
    if (XoFileUtil::isSafeRelativePath(fileName)) return true;
    xologx("fileName error");
    return false;
}

// Reads a saved file: a regular file of at most kMaxSavedFileBytes. Anything
// else (a pipe, a device, a folder, a huge file) is refused without waiting
// on it, with a log line naming why.
bool readAll(const std::string& path, std::string& out) {
    // Non-blocking, so that opening a pipe does not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        xologx("saved file %s is not a regular file: not read", path.c_str());
        ok = false;
    } else if (ok && st.st_size > (off_t)TToolFunction::kMaxSavedFileBytes) {
        xologx("saved file %s holds %lld bytes, over %zu: not read", path.c_str(), (long long)st.st_size,
               TToolFunction::kMaxSavedFileBytes);
        ok = false;
    }
    char buf[16384];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (out.size() + (size_t)n > TToolFunction::kMaxSavedFileBytes) {
            xologx("saved file %s grew over %zu bytes: not read", path.c_str(), TToolFunction::kMaxSavedFileBytes);
            ok = false;
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}
}  // namespace

bool TToolFunction::writeStringToFile(const std::string& text, const std::string& fileName, FileAccess access) {
    // The file itself may be a link: the rename replaces the link, never what it points at.
    if (!checkFileName(fileName) || !XoFileUtil::getInstance().isLinkFree(fileName, false)) return false;
    std::string dir = getWriteablePath();
    if (dir.empty()) return false;
    const std::string path = dir + fileName;
    // A write that waits is refused now when its folder is missing, as a write made at once would be.
    const size_t slash = path.find_last_of('/');
    struct stat st {};
    if (slash != std::string::npos && (::stat(path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        xologx("open file failed! %s (%s)", path.c_str(), "no such folder");
        return false;
    }
    // A write from a global object's tear-down, once the writer is gone, is made at once.
    if (XoSingletons::tearingDown() && !TSavedFileWriter::exists())
        return TSavedFileWriter::replaceFile(path, text, access);
    return TSavedFileWriter::getInstance().write(path, text, access);
}

bool TToolFunction::writeTableToFile(const TSavedValue& value, const std::string& fileName, FileAccess access) {
    auto text = serialize(value);
    if (!text) {
        xologx("writeTableToFile: nothing to save in %s", fileName.c_str());
        return false;
    }
    return writeStringToFile(*text, fileName, access);
}

std::optional<std::string> TToolFunction::readFileToString(const std::string& fileName) {
    if (!checkFileName(fileName)) return std::nullopt;
    std::string dir = getWriteablePath();
    if (dir.empty()) return std::nullopt;
    if (TSavedFileWriter::exists())
        if (const std::string* text = TSavedFileWriter::getInstance().waiting(dir + fileName)) return *text;
    std::string content;
    if (!readAll(dir + fileName, content)) {
        xologx("open file failed! %s", fileName.c_str());
        return std::nullopt;
    }
    return content;
}

TSavedValue TToolFunction::readFileToTable(const std::string& fileName) {
    // Every saved record is a table: a file holding anything else is no record.
    TSavedValue v = unserialize(readFileToString(fileName));
    return v.isTable() ? v : TSavedValue();
}

bool TToolFunction::removeFile(const std::string& path) {
    // A bare name is taken in the writable directory, a full path as it is.
    if (path.empty()) return false;
    if (TSavedFileWriter::exists()) {
        const bool full = path.front() == '/';
        const std::string dir = full ? std::string() : XoFileUtil::getInstance().getWritablePath();
        TSavedFileWriter::getInstance().forget(dir + path);
    }
    return XoFileUtil::getInstance().removeFile(path);
}

bool TToolFunction::createDirectory(const std::string& relativePath) {
    return XoFileUtil::isSafeRelativePath(relativePath) && XoFileUtil::getInstance().makeDirectory(relativePath);
}

bool TToolFunction::delDirectory(const std::string& relativePath) {
    // Never the writable directory itself, nor a folder outside it.
    if (!XoFileUtil::isSafeRelativePath(relativePath)) return false;
    if (TSavedFileWriter::exists()) {
        std::string folder = XoFileUtil::getInstance().getWritablePath() + relativePath;
        if (!folder.ends_with('/')) folder += '/';
        TSavedFileWriter::getInstance().forgetUnder(folder);
    }
    return XoDataFile::getInstance().removeDirectory(relativePath);
}

void TToolFunction::flushSavedFiles() {
    if (TSavedFileWriter::exists()) TSavedFileWriter::getInstance().flush();
}
