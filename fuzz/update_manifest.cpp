// Resource update manifest reader: any downloaded text gives a manifest or a
// reason, never a crash, and an accepted manifest holds only safe entries.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/services/XoUpdateManager.h"

QUIZ_FUZZ_TARGET(update_manifest) {
    std::string xml(reinterpret_cast<const char*>(data), size);
    XoUpdateManifest m;
    std::string error;
    if (XoUpdateManifest::parse(xml, m, error)) {
        for (const auto& f : m.files) {
            // Accepted entries never leave the resource folder.
            if (f.path.empty() || f.path[0] == '/') std::abort();
            size_t start = 0;
            while (start <= f.path.size()) {
                size_t end = f.path.find('/', start);
                if (end == std::string::npos) end = f.path.size();
                if (f.path.compare(start, end - start, "..") == 0 && end - start == 2) std::abort();
                start = end + 1;
            }
            if (f.sha256.size() != 64 || f.size < 0) std::abort();
        }
    }
    return 0;
}
