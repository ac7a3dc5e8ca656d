/*
 * Turns a text into a libsodium sealed box that only the game server can open. The two game-server
 * functions read the key from the settings and parse it anew on each call, so no parsed key is
 * kept between calls. Failures come back as false or an empty string, and the game-server
 * functions add a reason.
 */
#include "platform/socket/XoFieldCipher.h"

#include <sodium.h>

#include "platform/base/XoSettings.h"

namespace XoFieldCipher {

static bool ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

bool parsePublicKey(std::string_view hex, PublicKey& out) {
    if (hex.size() != kKeySize * 2 || !ready()) return false;
    size_t len = 0;
    const char* end = nullptr;
    if (sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &len, &end) != 0) return false;
    // sodium_hex2bin also succeeds when it stops early at a character that is not hex: a 'g' at
    // index 10 gives len 5, which this check refuses.
    return len == kKeySize && end == hex.data() + hex.size();
}

std::string seal(std::string_view text, const PublicKey& key) {
    if (!ready()) return {};
    std::string out(text.size() + crypto_box_SEALBYTES, '\0');
    if (crypto_box_seal(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), text.size(), key.data()) != 0)
        return {};
    return out;
}

namespace {
bool settingsKey(PublicKey& key, std::string& reason) {
    const std::string& setting = XoSettings::current().gameServerPublicKey;
    if (setting.empty()) {
        reason = "no game-server public key is set (gameServerPublicKey)";
        return false;
    }
    if (!parsePublicKey(setting, key)) {
        reason = "the game-server public key is not 64 hex digits (gameServerPublicKey)";
        return false;
    }
    return true;
}
}  // namespace

bool gameServerKeyUsable(std::string& reason) {
    PublicKey key;
    return settingsKey(key, reason);
}

bool sealForGameServer(std::string_view text, std::string& sealed, std::string& reason) {
    static_assert(crypto_box_SEALBYTES == kOverhead);
    static_assert(crypto_box_PUBLICKEYBYTES == kKeySize);
    PublicKey key;
    if (!settingsKey(key, reason)) return false;
    sealed = seal(text, key);
    // Even an empty text seals to 48 bytes, so an empty result can only mean failure.
    if (sealed.empty()) {
        reason = "sealing failed";
        return false;
    }
    return true;
}

}  // namespace XoFieldCipher
