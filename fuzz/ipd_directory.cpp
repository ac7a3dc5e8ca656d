// Server-directory reply reader: any bytes give a list or nothing, never a
// crash. Every record it keeps has the fields a record must have, a port in
// range, and comes back unchanged after being chosen, saved and read again.
#include <cstdlib>
#include <string_view>

#include "core/saved/TSavedValue.h"
#include "fuzz/FuzzTarget.h"
#include "net/TIpdData.h"

QUIZ_FUZZ_TARGET(ipd_directory) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto list = TIpdServer::decodeList(body);
    if (!list) return 0;
    for (const TIpdServer& r : *list) {
        if (!r.serviceId || !r.serviceName || !r.address || !r.port || !r.status || !r.enter || !r.version)
            std::abort();
        if (*r.port < 1 || *r.port > 65535) std::abort();
        TIpdData& chosen = TIpdData::getInstance();
        chosen.assign(r);
        auto text = TSavedValue::write(chosen.toTable());
        if (!text) std::abort();
        chosen.assign(TIpdServer{});
        chosen.assign(TSavedValue::parse(*text));
        if (!(chosen.toServer() == r)) std::abort();
    }
    return 0;
}
