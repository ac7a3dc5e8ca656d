/*
 * Makes a libsodium box key pair once, in the constructor, and opens anonymous sealed boxes with
 * it; m_ok joins both start-up results, and open() gives nothing without it.
 */
#include "testkit/ServerKeyPair.h"

#include <sodium.h>

static_assert(crypto_box_PUBLICKEYBYTES == 32 && crypto_box_SECRETKEYBYTES == 32);

ServerKeyPair::ServerKeyPair() { m_ok = sodium_init() >= 0 && crypto_box_keypair(m_public, m_secret) == 0; }

ServerKeyPair::~ServerKeyPair() { sodium_memzero(m_secret, sizeof m_secret); }

std::string ServerKeyPair::publicKeyHex() const {
    char hex[sizeof m_public * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, m_public, sizeof m_public);
    return hex;
}

std::optional<std::string> ServerKeyPair::open(std::string_view sealed) const {
    // The length check must precede the subtraction below, which is unsigned and would wrap to a
    // huge size.
    if (!m_ok || sealed.size() < crypto_box_SEALBYTES) return std::nullopt;
    std::string text(sealed.size() - crypto_box_SEALBYTES, '\0');
    if (crypto_box_seal_open(reinterpret_cast<unsigned char*>(text.data()),
                             reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size(), m_public,
                             m_secret) != 0)
        return std::nullopt;
    return text;
}
