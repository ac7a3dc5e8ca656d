#pragma once
// The game server's side of the sealed text fields: a key pair made at start,
// the public key as the client's setting, and opening of sealed fields.
#include <optional>
#include <string>
#include <string_view>

class ServerKeyPair {
public:
    ServerKeyPair();   // a fresh pair; ok() is false when libsodium did not start
    ~ServerKeyPair();  // the secret key is wiped
    ServerKeyPair(const ServerKeyPair&) = delete;
    ServerKeyPair& operator=(const ServerKeyPair&) = delete;

    bool ok() const { return m_ok; }
    // The public key as 64 hex digits (the gameServerPublicKey setting).
    std::string publicKeyHex() const;
    // Opens a sealed field; none when it does not open with this pair.
    std::optional<std::string> open(std::string_view sealed) const;

private:
    bool m_ok = false;
    unsigned char m_public[32] = {}, m_secret[32] = {};
};
