// Encrypted text fields: sealed to the game server's public key, opened only by its secret key.
#include <gtest/gtest.h>

#include "SocketProbe.h"
#include "platform/base/XoSettings.h"
#include "platform/socket/XoFieldCipher.h"

namespace {
// SocketFixture is a base and server a member, so h exists by the time server is built from it.
// SetUp asserts the connection, so a test body starts with an open one.
class SocketCipher : public ::testing::Test, public SocketFixture {
protected:
    void SetUp() override { ASSERT_TRUE(connectAndAccept(server)); }
    ScriptedServer server{h};
};
}  // namespace

TEST_F(SocketCipher, AnEncryptedFieldOpensOnlyWithTheServersKey) {
    const std::string secret = "device-identity-7f3a";
    auto s = KProtocolSender::create(1, 10);
    s->writeStringEncrypt(secret);
    s->writeString("plain");
    s->writeStringEncrypt(secret);
    sock().send(s);
    h.frame();
    auto m = server.expectWire(1, 10, "sss");
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(std::string::npos, m->body.find(secret)) << "the text never travels in the clear";
    const std::string& sealed = m->fields.getString(0);
    // The secret is 20 bytes, and its sealed field is exactly kOverhead bytes longer.
    EXPECT_EQ(secret.size() + XoFieldCipher::kOverhead, sealed.size());
    EXPECT_EQ(secret, server.open(sealed));
    EXPECT_EQ(secret, server.open(m->fields.getString(2)));
    EXPECT_NE(sealed, m->fields.getString(2)) << "each seal is new";
    EXPECT_EQ("plain", m->fields.getString(1));

    ScriptedServer stranger;  // another key pair
    EXPECT_FALSE(stranger.open(sealed));
    std::string tampered = sealed;
    // One flipped bit in the last byte keeps the length the same, so opening has to fail on the
    // content.
    tampered[tampered.size() - 1] ^= 1;
    EXPECT_FALSE(server.open(tampered));
    EXPECT_FALSE(h.logContains(secret));
}

TEST_F(SocketCipher, WithoutAUsableKeyTheMessageIsRefusedAndNothingLeaks) {
    const std::string secret = "pa55word";
    const std::pair<const char*, const char*> cases[] = {
        {"", "no game-server public key is set"},
        {"abcd", "not 64 hex digits"},
        {"zz00000000000000000000000000000000000000000000000000000000000000", "not 64 hex digits"},
    };
    for (auto& [key, reason] : cases) {
        SCOPED_TRACE(key);
        // The second and third keys give the same reason, so without this the count of 1 below
        // would be 2 in the last pass.
        h.clearLog();
        XoSettings::current().gameServerPublicKey = key;
        KProtocolSender s(1, 10);
        s.writeString("before");
        s.writeStringEncrypt(secret);
        EXPECT_FALSE(s.isValid());
        // The refused message is still handed to send, and the reason must stay logged once rather
        // than again here.
        sock().send(s);
        EXPECT_EQ(1, h.logCount(reason));
        EXPECT_FALSE(h.logContains(secret));
    }
    h.frame();
    EXPECT_TRUE(server.expectNothing());
}

TEST(SocketCipherKey, KeysAreReadAsExactly64HexDigits) {
    XoFieldCipher::PublicKey k;
    EXPECT_TRUE(XoFieldCipher::parsePublicKey(std::string(64, 'a'), k));
    EXPECT_EQ(0xaa, k[31]);
    EXPECT_TRUE(XoFieldCipher::parsePublicKey(std::string(64, 'F'), k));
    EXPECT_FALSE(XoFieldCipher::parsePublicKey(std::string(63, 'a'), k));
    EXPECT_FALSE(XoFieldCipher::parsePublicKey(std::string(66, 'a'), k));
    // 62 plus 2 characters makes 64, so the length is right and the digits decide: g follows f,
    // and the colon follows 9 in ASCII.
    EXPECT_FALSE(XoFieldCipher::parsePublicKey(std::string(62, 'a') + "g0", k));
    EXPECT_FALSE(XoFieldCipher::parsePublicKey(std::string(62, 'a') + ": ", k));
}
