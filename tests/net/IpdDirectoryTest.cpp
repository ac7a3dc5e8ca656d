// The server directory: the request to the main and the second endpoint, the
// decoding of the reply, the lookups, the chosen record and the version check.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/TConfig.h"
#include "core/TDefaultServerData.h"
#include "core/TToolFunction.h"
#include "net/TIpdConnect.h"
#include "net/TIpdServerList.h"
#include "tests/net/IpdTestSupport.h"

using namespace ipdtest;

namespace {
// Drives the directory client with real HTTP requests to two loopback servers, and tries its
// decoder, lookups and version check on hand-built records. The connection object and the chosen
// record are singletons, so what one step writes is there for the next, and a check often needs
// the record blanked first. A request reports through a callback while settle() runs frames, so
// the reply body must be set before the call and the codes read after settling. Tests without
// traffic create their own ClientHarness and write straight into the singletons' fields.
TIpdConnect& ipd() { return TIpdConnect::getInstance(); }
TIpdData& chosen() { return TIpdData::getInstance(); }

class IpdDirectory : public DirectoryFixture {
protected:
    // Passing no address and no port makes the client use its release endpoints, the two loopback
    // servers of the fixture. The callback stores into the fixture, and it fills both vectors
    // together, so equal indexes belong to the same answer.
    void ask() {
        ipd().connectToIpd(
            std::nullopt, std::nullopt,
            [this](XoObject* s, int code) {
                codes.push_back(code);
                senders.push_back(s);
            },
            &sender);
    }
    XoObject sender{"sender"};
    std::vector<int> codes;
    std::vector<XoObject*> senders;
};
}  // namespace

TEST_F(IpdDirectory, TheMainEndpointIsAskedWithTheClientIdentity) {
    mainServer.setBody("/", list({record(1, "一区", 1, 1), record(2, "二区", 0, 0)}));
    ask();
    // The step is 1 while the main endpoint is being asked, 2 for the second one, and -1 when no
    // round is under way.
    EXPECT_EQ(1, ipd().m_releaseConnectTryStep);
    EXPECT_TRUE(codes.empty()) << "the result comes from a later frame";
    settle();
    EXPECT_EQ(std::vector<int>{RET_SUCCESS}, codes);
    EXPECT_EQ(&sender, senders.at(0));
    EXPECT_EQ(-1, ipd().m_releaseConnectTryStep);
    EXPECT_EQ(0, asked(secondServer));
    ASSERT_EQ(1, asked(mainServer));
    // The comparison covers the whole raw query, so the order of the parameters is checked along
    // with their values.
    EXPECT_EQ("appId=zup2&version=3.0.1&device=mini&channel=8001&language=zh-cn&area=CN",
              mainServer.requests().at(0).rawQuery);
    ASSERT_TRUE(ipd().getGameServerList());
    EXPECT_EQ(2u, ipd().getGameServerList()->size());
    // Positions count from 1, so 2 is the last of the two records. It is returned although its
    // status and enter are both 0: a lookup by position does not filter.
    EXPECT_EQ("二区", ipd().getServerByIndex(2)->serviceName);
}

TEST_F(IpdDirectory, TheSecondEndpointIsAskedWhenTheMainOneFails) {
    mainServer.setBody("/", "down", 503);
    secondServer.setBody("/", list({record(3, "三区", 1, 1)}));
    ask();
    // One call is enough for both requests, because settle() goes on running frames as long as a
    // task is left, including the one started by the first failure.
    settle();
    EXPECT_EQ(std::vector<int>{RET_SUCCESS}, codes) << "one success and no failure";
    EXPECT_EQ(1, asked(mainServer));
    EXPECT_EQ(1, asked(secondServer)) << "the second address gets the scheme prefix";
    EXPECT_EQ(3, ipd().getServerByIndex(1)->serviceId);
    EXPECT_EQ(-1, ipd().m_releaseConnectTryStep);
}

TEST_F(IpdDirectory, BothEndpointsFailingReportOneFailureAfterTheSecond) {
    mainServer.setBody("/", "", 500);
    // The list in this body would be a usable one. The second request fails because the transfer
    // is cut short, not because of an error status like the main server's 500.
    secondServer.setCutBody("/", list({record(1, "一区", 1, 1)}), 10);
    ask();
    settle();
    EXPECT_EQ(std::vector<int>{RET_FAILED}, codes);
    EXPECT_EQ(1, asked(mainServer));
    EXPECT_EQ(1, asked(secondServer));
    EXPECT_FALSE(ipd().getGameServerList().has_value()) << "no list after a failed request";
    EXPECT_EQ(-1, ipd().m_releaseConnectTryStep);

    // The next round starts again with the main endpoint.
    mainServer.setBody("/", list({record(1, "一区", 1, 1)}));
    ask();
    settle();
    // The codes pile up over both rounds. The main server has then been asked twice and the second
    // still once, which shows that the failed round did not leave the step at 2.
    EXPECT_EQ((std::vector<int>{RET_FAILED, RET_SUCCESS}), codes);
    EXPECT_EQ(2, asked(mainServer));
    EXPECT_EQ(1, asked(secondServer));
}

TEST_F(IpdDirectory, AnUnusableReplyFailsAtOnceWithoutTheSecondEndpoint) {
    // An answered request ends the round even if its body is of no use; only a failed request
    // moves on to the second endpoint. A body that is no array leaves no list at all. An array
    // without a usable record leaves an empty list, yet the result is still RET_FAILED. In the
    // last case the only object has an id but lacks the other required fields, so it is dropped as
    // well.
    struct Case {
        const char* body;
        bool listKept;  // an array, even an empty one, is a list
    } cases[] = {
        {"<html>busy</html>", false},
        {"{\"serviceId\":1}", false},
        {"[{\"serviceId\":1,", false},
        {"[]", true},
        {"[1,\"a\",null,{\"serviceId\":1}]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The codes start afresh for each body, while the request counters run on, so the 0 for
        // the second server holds for all bodies tried so far.
        codes.clear();
        mainServer.setBody("/", c.body);
        ask();
        settle();
        EXPECT_EQ(std::vector<int>{RET_FAILED}, codes);
        EXPECT_EQ(0, asked(secondServer));
        EXPECT_EQ(c.listKept, ipd().getGameServerList().has_value());
        if (ipd().getGameServerList()) {
            EXPECT_TRUE(ipd().getGameServerList()->empty());
        }
        EXPECT_EQ(-1, ipd().m_releaseConnectTryStep);
    }
}

// The calls follow each other without a frame in between, so each one moves the step: the first
// asks the main server, the second call asks the second server, and the third finds no endpoint
// left, sets the step back to -1 and sends nothing.
TEST_F(IpdDirectory, AThirdCallAfterTheSecondEndpointAsksNothing) {
    ask();
    ask();
    EXPECT_EQ(2, ipd().m_releaseConnectTryStep);
    ask();
    EXPECT_EQ(-1, ipd().m_releaseConnectTryStep);
    settle();
    EXPECT_EQ(1, asked(mainServer));
    EXPECT_EQ(1, asked(secondServer));
}

TEST(IpdRecords, RecordsOfTheWrongShapeAreLeftOutAndTheRestKept) {
    ClientHarness h;
    const std::string good = record(1, "一区", 1, 1);
    // Of the eleven entries, nine are dropped: an id as text, a missing name, a port above 65535,
    // a port text with a letter, a fractional status, a mark as text, an area code as an array, an
    // id of 9000000000, and an entry that is no object. A wrong kind in an optional field such as
    // mark costs the whole record, whereas leaving that field out does not.
    std::string body = list({
        good,
        "{\"serviceId\":\"2\",\"serviceName\":\"x\",\"address\":\"h\",\"port\":1,\"status\":1,\"enter\":1,\"version\":"
        "\"3.0.1\"}",
        "{\"serviceId\":3,\"address\":\"h\",\"port\":1,\"status\":1,\"enter\":1,\"version\":\"3.0.1\"}",
        "{\"serviceId\":4,\"serviceName\":\"x\",\"address\":\"h\",\"port\":65536,\"status\":1,\"enter\":1,\"version\":"
        "\"3.0.1\"}",
        "{\"serviceId\":5,\"serviceName\":\"x\",\"address\":\"h\",\"port\":\"80x\",\"status\":1,\"enter\":1,"
        "\"version\":\"3.0.1\"}",
        "{\"serviceId\":6,\"serviceName\":\"x\",\"address\":\"h\",\"port\":1,\"status\":1.5,\"enter\":1,\"version\":"
        "\"3.0.1\"}",
        "{\"serviceId\":7,\"serviceName\":\"x\",\"address\":\"h\",\"port\":1,\"status\":1,\"enter\":1,\"version\":\"3."
        "0.1\",\"mark\":\"2\"}",
        "{\"serviceId\":8,\"serviceName\":\"x\",\"address\":\"h\",\"port\":1,\"status\":1,\"enter\":1,\"version\":\"3."
        "0.1\",\"areaCode\":[1]}",
        "{\"serviceId\":9000000000,\"serviceName\":\"x\",\"address\":\"h\",\"port\":1,\"status\":1,\"enter\":1,"
        "\"version\":\"3.0.1\"}",
        "[\"not an object\"]",
        // Port and codes as numbers or texts; a null counts as missing.
        "{\"serviceId\":10,\"serviceName\":\"十区\",\"address\":\"h\",\"port\":\"9010\",\"status\":1,\"enter\":0,"
        "\"version\":\"3.0.1\",\"areaCode\":86,\"companyCode\":\"C-7\",\"machineCode\":0,\"remark\":null}",
    });
    int skipped = 0;
    auto servers = TIpdServer::decodeList(body, &skipped);
    ASSERT_TRUE(servers);
    // The counter tells the caller how many entries were left out, since the returned list holds
    // just the good ones, in their order in the reply.
    EXPECT_EQ(9, skipped);
    ASSERT_EQ(2u, servers->size());
    EXPECT_EQ(1, (*servers)[0].serviceId);
    // The builder gives each record the port 9000 plus its id, so id 1 has 9001.
    EXPECT_EQ(9001, (*servers)[0].port);
    EXPECT_EQ("http://dl.example.com/client1", (*servers)[0].updateUrl);
    EXPECT_FALSE((*servers)[0].mark.has_value());
    const TIpdServer& ten = (*servers)[1];
    EXPECT_EQ(9010, ten.port);
    EXPECT_EQ("86", ten.areaCode);
    EXPECT_EQ("C-7", ten.companyCode);
    // The number 0 becomes the text "0" and does not count as a missing value.
    EXPECT_EQ("0", ten.machineCode);
    EXPECT_FALSE(ten.remark.has_value());
}

TEST(IpdRecords, LookupsByPositionAndByTheOpenFlag) {
    ClientHarness h;
    // The status and enter flags of a to d are 0/1, 1/0, 1/1 and 1/1. So a and b each fail one
    // half of the condition, and c comes before d.
    ipd().m_gameServerList = TIpdServer::decodeList(
        list({record(1, "a", 0, 1), record(2, "b", 1, 0), record(3, "c", 1, 1), record(4, "d", 1, 1)}));
    EXPECT_FALSE(ipd().getServerByIndex(0));
    EXPECT_EQ(1, ipd().getServerByIndex(1)->serviceId);
    EXPECT_EQ(4, ipd().getServerByIndex(4)->serviceId);
    EXPECT_FALSE(ipd().getServerByIndex(5)) << "beyond the list";
    EXPECT_EQ(3, ipd().getServerByFlag()->serviceId) << "the first with status 1 and enter 1";

    // With no record that has both flags set, the lookup returns nothing instead of falling back
    // to the first record.
    ipd().m_gameServerList = TIpdServer::decodeList(list({record(1, "a", 0, 1), record(2, "b", 1, 0)}));
    EXPECT_FALSE(ipd().getServerByFlag());
    // Having no list at all is a different state from having an empty one, and the lookups must
    // cope with it too.
    ipd().m_gameServerList.reset();
    EXPECT_FALSE(ipd().getServerByIndex(1));
    EXPECT_FALSE(ipd().getServerByFlag());
}

TEST(IpdRecords, ASavedRecordAndADirectoryRecordFillTheChosenRecordAlike) {
    ClientHarness h;
    auto servers = TIpdServer::decodeList(list({record(5, "五区", 1, 1, "3.0.2", ",\"mark\":3,\"areaCode\":21")}));
    ASSERT_TRUE(servers && servers->size() == 1);
    const TIpdServer& r = servers->front();

    ipd().setIpadData(r);
    const TSavedValue saved = chosen().toTable();
    EXPECT_EQ(5, saved["m_serviceId"].toInt());
    EXPECT_EQ("21", saved["m_areaCode"].toText());
    EXPECT_FALSE(saved.has("m_current")) << "fields without a value are left out";

    TSavedValue plain = TSavedValue::newTable();
    // Cutting two characters turns "m_port" into "port". This relies on each key of the saved
    // table starting with "m_".
    for (const auto& [key, value] : saved.entries()) plain.set(key.text().substr(2), value);
    plain.set("port", "9005");  // a port as text is the same port

    for (const TSavedValue& table : {saved, plain}) {
        // Blanking the record before each pass matters: otherwise the second table could seem to
        // work on values left by the first.
        chosen().assign(TIpdServer{});
        TIpdData& filled = ipd().setIpadData(table);
        // The call fills the singleton itself and returns a reference to it, not a separate
        // record.
        EXPECT_EQ(&chosen(), &filled);
        EXPECT_EQ(r, chosen().toServer());
    }

    // "m_" wins over the plain key; a field under neither becomes empty; a wrong kind too.
    TSavedValue mixed = saved;
    mixed.set("serviceName", "plain");
    mixed.set("m_serviceName", "prefixed");
    mixed.remove("m_version");
    // A text is accepted for the port, as shown above, but not for the status, so this "1" leaves
    // the status empty.
    mixed.set("m_status", "1");
    ipd().setIpadData(mixed);
    EXPECT_EQ("prefixed", chosen().m_serviceName);
    EXPECT_FALSE(chosen().m_version.has_value());
    EXPECT_FALSE(chosen().m_status.has_value());
}

TEST(IpdRecords, TheChosenRecordIsSavedWholeAndReadBack) {
    ClientHarness h;
    auto servers = TIpdServer::decodeList(list({record(6, "六区", 1, 1, "3.1.0", ",\"machineCode\":\"M\"")}));
    ipd().setIpadData(servers->front());
    ASSERT_TRUE(chosen().save());
    // With the record blanked, the equality at the end can come only from what was written to the
    // file.
    chosen().assign(TIpdServer{});
    TSavedValue read = TToolFunction::readFileToTable(TConfig::getInstance().m_sSaveFileIpdSet);
    ASSERT_TRUE(read.isTable());
    ipd().setIpadData(read);
    EXPECT_EQ(servers->front(), chosen().toServer());
}

TEST(IpdRecords, TheSavedServerIsRefreshedFromTheListByItsId) {
    ClientHarness h;
    // The id is the key of the refresh, so the outdated name and address must be replaced by those
    // of record 2, not of the first record.
    chosen().m_serviceId = 2;
    chosen().m_serviceName = "旧名";
    chosen().m_address = "old.host";
    ipd().m_gameServerList = TIpdServer::decodeList(list({record(1, "一区", 1, 1), record(2, "二区", 0, 0, "3.0.4")}));
    ipd().updateIpdData();
    EXPECT_EQ("二区", chosen().m_serviceName);
    EXPECT_EQ("10.0.0.2", chosen().m_address);
    EXPECT_EQ(0, chosen().m_status) << "a record under maintenance is taken like any other";
    EXPECT_EQ("3.0.4", chosen().m_version);

    // Id 9 is not in the list, so the refresh finds no match and must leave the record alone
    // rather than clear it.
    chosen().m_serviceId = 9;
    chosen().m_address = "kept.host";
    ipd().updateIpdData();
    EXPECT_EQ(9, chosen().m_serviceId);
    EXPECT_EQ("kept.host", chosen().m_address) << "a server no longer listed keeps its values";
}

TEST(IpdVersion, NewerPartsOfTheServersVersion) {
    ClientHarness h;
    // The result is the position of the first part in which the server is newer, or 0. Parts are
    // compared from the left, and an older part ends the comparison: for 3.1.0 against 3.0.9 the
    // second part decides, so the 9 after it does not count. The long row of zeros before a 2 is
    // simply 2, which must not overflow or be cut off. A part with a letter makes the pair a text
    // comparison, where "1a" comes after "1".
    struct Case {
        const char* own;
        const char* newest;
        int result;
    } cases[] = {
        {"3.0.1", "3.0.1", 0},
        {"3.0.1", "3.0.2", 3},
        {"3.0.1", "3.1.0", 2},
        {"3.0.1", "4.0.0", 1},
        {"3.0.1", "2.9.9", 0},
        {"3.1.0", "3.0.9", 0},
        // Fields of digits are numbers: 10 is newer than 9, 03 is 3.
        {"3.0.9", "3.0.10", 3},
        {"3.0.10", "3.0.9", 0},
        {"3.0.3", "3.0.03", 0},
        {"9.0.0", "10.0.0", 1},
        {"3.0.1", "3.0.00000000000000000000000000000002", 3},
        // Other parts are compared as texts.
        {"3.0.a", "3.0.b", 3},
        {"3.0.1b", "3.0.1a", 0},
        {"3.0.1", "3.0.1a", 3},
        // A missing newest version is no update.
        {"3.0.1", "", 0},
    };
    for (const auto& c : cases) {
        TDefaultServerData::getInstance().version = c.own;
        chosen().m_version = c.newest;
        EXPECT_EQ(c.result, ipd().checkHasUpdateVersion()) << c.own << " against " << c.newest;
    }
    // No version at all gives the same answer as the empty text in the table.
    chosen().m_version.reset();
    TDefaultServerData::getInstance().version = "3.0.1";
    EXPECT_EQ(0, ipd().checkHasUpdateVersion());
}

TEST(IpdEndpoints, TheChannelsShareOneTableAndTheDebugListEndsWithTheReleaseEndpoints) {
    ClientHarness h;
    for (int channel : {1000, 1016, 1001, 1078, 1067, 8001}) {
        auto table = TIpdServerList::find(channel);
        ASSERT_TRUE(table) << channel;
        EXPECT_EQ(XoSettings::current().directoryMainServer, table->releaseList.mainServer);
        EXPECT_EQ("8081", table->releaseList.secondServer.serverPort);
    }
    // A channel that is not in the table gets no endpoints, not those of some default channel.
    EXPECT_FALSE(TIpdServerList::find(1234));

    auto endpoints = ipd().getIpdServerList();
    ASSERT_TRUE(endpoints);
    const auto& debug = XoSettings::current().directoryDebugList;
    // The two extra entries are the main and the second release endpoint, in this order, behind
    // the debug entries.
    ASSERT_EQ(debug.size() + 2, endpoints->size());
    for (size_t i = 0; i < debug.size(); ++i) EXPECT_EQ(debug[i], (*endpoints)[i]);
    EXPECT_EQ(XoSettings::current().directoryMainServer, (*endpoints)[debug.size()]);
    EXPECT_EQ(XoSettings::current().directorySecondServer, endpoints->back());

    // The list is looked up by the client's own channel, so changing that channel to an unlisted
    // one takes the whole list away.
    TDefaultServerData::getInstance().channel = 1234;
    EXPECT_FALSE(ipd().getIpdServerList());
}

TEST(IpdEndpoints, TheRequestAddressAddsTheSchemeOnlyWhenMissing) {
    ClientHarness h;
    const std::string query = "?appId=zup2&version=3.0.1&device=mini&channel=8001&language=zh-cn&area=CN";
    EXPECT_EQ("http://10.1.2.3:6887" + query, TIpdConnect::requestUrl("10.1.2.3", "6887"));
    EXPECT_EQ("http://dir.example.com:8081" + query, TIpdConnect::requestUrl("http://dir.example.com", "8081"));
    EXPECT_EQ("https://dir.example.com:8081" + query, TIpdConnect::requestUrl("https://dir.example.com", "8081"));
}

TEST_F(IpdDirectory, TheDebugBuildAsksTheGivenEndpointOnly) {
    TConfig::getInstance().m_bAppDebug = true;
    // This call has an address but no port, and the next one a port but no address. Either gap
    // stops the request, and no callback comes either: the codes still hold a single entry after
    // the later failure.
    ipd().connectToIpd(
        "127.0.0.1", std::nullopt, [this](XoObject*, int c) { codes.push_back(c); }, &sender);
    ipd().connectToIpd(
        std::nullopt, std::to_string(mainServer.port()), [this](XoObject*, int c) { codes.push_back(c); }, &sender);
    settle();
    EXPECT_EQ(0, asked(mainServer)) << "nothing without an address and a port";

    // The debug build does not move on to another endpoint after this 404, so the main server's
    // counter must stay at 0.
    secondServer.setBody("/", "", 404);
    ipd().connectToIpd(
        "127.0.0.1", std::to_string(secondServer.port()), [this](XoObject*, int c) { codes.push_back(c); }, &sender);
    settle();
    EXPECT_EQ(std::vector<int>{RET_FAILED}, codes) << "a failure is reported at once";
    EXPECT_EQ(0, asked(mainServer));
    // The port given to the call is kept in the connection object.
    EXPECT_EQ(std::to_string(secondServer.port()), ipd().m_serverPort);

    mainServer.setBody("/", list({record(1, "一区", 1, 1)}));
    ipd().connectToIpd(
        "127.0.0.1", std::to_string(mainServer.port()), [this](XoObject*, int c) { codes.push_back(c); }, &sender);
    settle();
    EXPECT_EQ((std::vector<int>{RET_FAILED, RET_SUCCESS}), codes);
}
