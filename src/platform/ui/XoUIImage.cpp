/*
 * Finds a picture's size by reading the first 24 bytes of the file, without decoding it, and
 * remembers the answer per full path. One mutex guards the cache for both sizeOf() and
 * clearCache().
 */
#include "platform/ui/XoUIImage.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/services/XoFileUtil.h"

namespace {
std::mutex g_mutex;
std::map<std::string, std::optional<XoSize>> g_cache;

std::optional<XoSize> readPngSize(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return std::nullopt;
    auto be = [&](int o) {
        return (uint32_t)h[o] << 24 | (uint32_t)h[o + 1] << 16 | (uint32_t)h[o + 2] << 8 | h[o + 3];
    };
    // After the 8-byte signature come a 4-byte length and a 4-byte chunk type, so width is at 16
    // and height at 20, high byte first: 0, 0, 1, 0 is 256.
    return XoSize{(double)be(16), (double)be(20)};
}
}  // namespace

namespace XoImageInfo {
std::optional<XoSize> sizeOf(const std::string& file) {
    if (file.empty()) return std::nullopt;
    // Keyed by the full path: an installed update stands before the shipped picture.
    std::string full = XoFileUtil::getInstance().fullPathForFilename(file);
    if (full.empty()) return std::nullopt;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_cache.find(full);
    if (it != g_cache.end()) return it->second;
    auto s = readPngSize(full);
    // Failures are stored too, so an unreadable file is not opened again until clearCache().
    g_cache[full] = s;
    return s;
}
void clearCache() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.clear();
}
}  // namespace XoImageInfo

std::optional<XoSize> XoUIImage::getOriginSize() const { return XoImageInfo::sizeOf(m_sFile); }
