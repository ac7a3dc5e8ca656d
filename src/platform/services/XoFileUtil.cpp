#include "platform/services/XoFileUtil.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"

namespace fs = std::filesystem;

namespace {
bool hasDotDot(const fs::path& p) {
    for (const auto& part : p)
        if (part == "..") return true;
    return false;
}
bool refused(const std::string& path) {
    if (!hasDotDot(path)) return false;
    xoerror("file path refused (leaves its folder): %s", path.c_str());
    return true;
}
std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
}  // namespace

bool XoFileUtil::isSafeRelativePath(const std::string& path) {
    if (path.empty()) return false;
    fs::path p(path);
    return p.is_relative() && !p.has_root_name() && !p.has_root_directory() && !hasDotDot(p);
}

std::string XoFileUtil::getWritablePath() {
    const std::string& dir = XoSettings::current().writableDir;
    if (dir.empty()) {
        xoerror("no writable folder is set");
        return "";
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir, ec)) {
            xoerror("writable folder %s cannot be made: %s", dir.c_str(), ec.message().c_str());
            return "";
        }
    }
    return withSeparator(dir);
}

std::string XoFileUtil::getUpdateResourcePath() {
    std::string w = getWritablePath();
    return w.empty() ? "" : w + "update/res/";
}

std::string XoFileUtil::resolve(const std::string& path) {
    if (path.empty() || refused(path)) return "";
    if (fs::path(path).is_absolute()) return path;
    std::string w = getWritablePath();
    return w.empty() ? "" : w + path;
}

std::string XoFileUtil::fullPathForFilename(const std::string& name) {
    if (name.empty() || refused(name)) return "";
    if (fs::path(name).is_absolute()) return name;
    std::error_code ec;
    std::string w = getWritablePath();
    if (!w.empty()) {
        if (fs::exists(w + name, ec)) return w + name;
        std::string u = getUpdateResourcePath() + name;
        if (fs::exists(u, ec)) return u;
    }
    return withSeparator(XoSettings::current().resourceDir) + name;
}

bool XoFileUtil::isFileExist(const std::string& path) {
    std::string p = resolve(path);
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

bool XoFileUtil::isDirectoryExist(const std::string& path) {
    std::string p = resolve(path);
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

bool XoFileUtil::makeDirectory(const std::string& path) {
    std::string p = resolve(path);
    if (p.empty() || !isLinkFree(path, true)) return false;
    std::error_code ec;
    if (fs::is_directory(p, ec)) return true;
    fs::create_directory(p, ec);
    if (ec) {
        xoerror("cannot make folder %s: %s", p.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool XoFileUtil::removeFile(const std::string& path) {
    std::string p = resolve(path);
    if (p.empty() || !isLinkFree(path, false)) return false;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(p, ec)) && !fs::is_symlink(fs::symlink_status(p, ec))) return false;
    bool removed = fs::remove(p, ec);
    if (ec) xoerror("cannot remove %s: %s", p.c_str(), ec.message().c_str());
    return removed && !ec;
}

bool XoFileUtil::isLinkFree(const std::string& path, bool withLast) {
    if (!fs::path(path).is_relative()) return true;
    std::error_code ec;
    fs::path at = getWritablePath();
    std::vector<fs::path> steps;
    for (const auto& part : fs::path(path)) {
        if (part.empty() || part == ".") continue;
        at /= part;
        steps.push_back(at);
    }
    if (!withLast && !steps.empty()) steps.pop_back();
    for (const auto& step : steps) {
        if (fs::is_symlink(fs::symlink_status(step, ec))) {
            xoerror("%s is a link: not followed", step.string().c_str());
            return false;
        }
    }
    return true;
}

bool XoDataFile::removeDirectory(const std::string& path) {
    std::string p = XoFileUtil::getInstance().resolve(path);
    if (p.empty()) return false;
    std::error_code ec;
    // A link is never followed: what it points at may lie outside the writable folder.
    if (!XoFileUtil::getInstance().isLinkFree(path, true) || !fs::is_directory(fs::symlink_status(p, ec))) return false;
    std::vector<fs::path> entries;
    for (auto it = fs::directory_iterator(p, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        xoerror("cannot read folder %s: %s", p.c_str(), ec.message().c_str());
        return false;
    }
    bool ok = true;
    for (const auto& e : entries) {
        fs::remove_all(e, ec);  // a link is removed, never followed
        if (ec) {
            xoerror("cannot remove %s: %s", e.string().c_str(), ec.message().c_str());
            ok = false;
        }
    }
    return ok;
}
