#pragma once
// Encrypted text fields: a libsodium sealed box of the text to the game
// server's public key (the gameServerPublicKey setting, 64 hex digits). Only
// the holder of the server's secret key opens it; the client holds no secret.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace XoFieldCipher {
constexpr size_t kKeySize = 32;
constexpr size_t kOverhead = 48;  // bytes a sealed box adds to its text
using PublicKey = std::array<uint8_t, kKeySize>;

// Reads a key written as 64 hex digits; false for anything else.
bool parsePublicKey(std::string_view hex, PublicKey& out);
// Seals `text` to `key`.
std::string seal(std::string_view text, const PublicKey& key);
// Whether the settings hold a usable game-server key; else false with the reason.
bool gameServerKeyUsable(std::string& reason);
// Seals `text` to the key of the settings. False, with a reason that holds no
// part of the text, when no usable key is set.
bool sealForGameServer(std::string_view text, std::string& sealed, std::string& reason);
}  // namespace XoFieldCipher
