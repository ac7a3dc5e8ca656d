// The message-id table: the settled numbers, the ranges the error message can
// carry, uniqueness, and docs/protocol.md listing the same table.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "testkit/ClientHarness.h"
#include "testkit/ScriptedServer.h"

// Pins the message-id table to literal numbers and then holds the protocol document to that table.
// The document tests read the text line by line with regular expressions, collect what it states
// in maps and compare in both directions, so a change on one side fails until the other follows.
// Line order matters there: a heading sets the current group or message, and the rows after it are
// credited to it. A line that fits no pattern is skipped silently and shows up later as a missing
// entry or a wrong count.
TEST(ProtocolTable, SettledNumbersStandAsGiven) {
    struct Case {
        int actual, given;
    } cases[] = {
        {TProtocol::MAIN_ERROR, 127},
        {TProtocol::ERROR_ProtocolError, 127},
        {TProtocol::MAIN_ACCOUNT, 10},
        {TProtocol::MAIN_BULLETINT, 11},
        {TProtocol::ACCOUNT_QuickRegister, 3},
        {TProtocol::ACCOUNT_QuickRegisterOk, 4},
        {TProtocol::ACCOUNT_ChannelLogin, 5},
        {TProtocol::ACCOUNT_ChannelLoginOk, 6},
        {TProtocol::ACCOUNT_WeiBoLogin, 7},
        {TProtocol::ACCOUNT_WeiBoLoginFail, 8},
        {TProtocol::ACCOUNT_Login, 9},
        {TProtocol::ACCOUNT_ThirdLogin, 10},
        {TProtocol::ACCOUNT_LoginOk, 11},
        {TProtocol::ACCOUNT_CreateRoleActor, 12},
        {TProtocol::ACCOUNT_GetRoleActorList, 13},
        {TProtocol::ACCOUNT_GetRoleActorListOk, 14},
        {TProtocol::ACCOUNT_RoleActorLogin, 15},
        {TProtocol::ACCOUNT_RoleActorLoginOk, 16},
        {TProtocol::ACCOUNT_RoleActorRepeat, 17},
        {TProtocol::ACCOUNT_GetRandomName, 18},
        {TProtocol::ACCOUNT_GetRandomNameOk, 19},
        {TProtocol::ACCOUNT_SetToken, 20},
        {TProtocol::ACCOUNT_SetTokenOk, 21},
        {TProtocol::ACCOUNT_ToBackGround, 22},
        {TProtocol::ACCOUNT_FromBackGround, 23},
        {TProtocol::ACCOUNT_UpdateAccountInfo, 24},
        {TProtocol::ACCOUNT_UpdateAccountInfoOk, 25},
        {TProtocol::ACCOUNT_GetInfo, 26},
        {TProtocol::ACCOUNT_GetInfoOk, 27},
        {TProtocol::ACCOUNT_Binding, 28},
        {TProtocol::ACCOUNT_BindingOk, 29},
        {TProtocol::ACCOUNT_LoginRemind, 31},
        {TProtocol::BULLETINT_GetBulletin, 1},
        {TProtocol::BULLETINT_GetBulletinOk, 2},
        {TProtocol::BULLETINT_GetAbout, 3},
        {TProtocol::BULLETINT_GetAboutOk, 4},
        {TProtocol::BULLETINT_GetHelp, 5},
        {TProtocol::BULLETINT_GetHelpOk, 6},
        {TProtocol::BULLETINT_GetWeiboInfo, 7},
        {TProtocol::BULLETINT_GetWeiboInfoOk, 8},
    };
    // Expectations rather than assertions, so one run reports every number that moved.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.given);
    // MAIN_ACCOUNT has no sub id 30.
    for (const auto& s : TProtocol::subs()) {
        // The settled list goes from 29 to 31 in this group; other groups may use 30.
        if (s.mainId == TProtocol::MAIN_ACCOUNT) {
            EXPECT_NE(s.subId, 30) << s.name;
        }
    }
}

TEST(ProtocolTable, EveryIdFitsTheErrorMessageAndIsUniqueInItsGroup) {
    std::set<int> mains;
    std::set<std::string> mainNames;
    for (const auto& m : TProtocol::mains()) {
        EXPECT_GE(m.id, 0) << m.name;
        // The upper limit is itself in use: MAIN_ERROR and ERROR_ProtocolError are both 127.
        EXPECT_LE(m.id, 127) << m.name;
        // insert reports false in second when the value was already there, which is how duplicates
        // are found here and below.
        EXPECT_TRUE(mains.insert(m.id).second) << m.name;
        EXPECT_TRUE(mainNames.insert(m.name).second) << m.name;
    }
    std::set<std::pair<int, int>> pairs;
    std::set<std::string> subNames;
    for (const auto& s : TProtocol::subs()) {
        EXPECT_GE(s.subId, 0) << s.name;
        EXPECT_LE(s.subId, 127) << s.name;
        // Sub ids may repeat across groups, so the pair is what must be unique: 10/5 is
        // ACCOUNT_ChannelLogin and 11/5 is BULLETINT_GetHelp.
        EXPECT_TRUE(pairs.insert({s.mainId, s.subId}).second) << s.name;
        // Names must be unique over the whole table, because findSub takes a name without its
        // group.
        EXPECT_TRUE(subNames.insert(s.name).second) << s.name;
        // The group is a main id of the table, and the name starts with the group's name.
        const auto* group = TProtocol::findMain(s.group);
        // Fatal, since the next line reads through the pointer.
        ASSERT_NE(group, nullptr) << s.name;
        EXPECT_EQ(group->id, s.mainId) << s.name;
        // Dropping the five characters of "MAIN_" turns "MAIN_ACCOUNT" into "ACCOUNT", and
        // "ACCOUNT_" must then start the name. rfind from position 0 can match only at the very
        // beginning, so 0 means a prefix.
        EXPECT_EQ(std::string(s.name).rfind(std::string(s.group).substr(5) + "_", 0), 0u) << s.name;
    }
}

TEST(ProtocolTable, LookupsByNameAndByNumber) {
    const auto* login = TProtocol::findSub("ACCOUNT_Login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->mainId, TProtocol::MAIN_ACCOUNT);
    EXPECT_EQ(login->subId, 9);
    // Irregular capitals are names of their own.
    EXPECT_NE(TProtocol::findSub("BATTLE_getItemList"), nullptr);
    EXPECT_NE(TProtocol::findSub("TRATE_BuyItemsOK"), nullptr);
    EXPECT_NE(TProtocol::findSub("VIP_GetVipPreferentialOK"), nullptr);
    // Lookup is case-sensitive: with a capital G this is a different name, and an unknown name
    // gives null.
    EXPECT_EQ(TProtocol::findSub("BATTLE_GetItemList"), nullptr);
    EXPECT_EQ(TProtocol::findMain("MAIN_NONE"), nullptr);
    // A known pair gives its name; an unknown one falls back to the two numbers joined by a slash,
    // as the next line shows.
    EXPECT_EQ(TProtocol::nameOf(10, 9), "ACCOUNT_Login");
    EXPECT_EQ(TProtocol::nameOf(TProtocol::MAIN_BULLETINT, 9), "11/9");  // a sub id means something only in its group
}

TEST(ProtocolTable, TheTestKitRefusesWithTheTablesErrorIds) {
    // The test kit has constants of its own for the error ids. If they drifted from the table, its
    // refusals would miss the handler registered for the table's ids.
    EXPECT_EQ(ScriptedServer::kErrorMain, TProtocol::MAIN_ERROR);
    EXPECT_EQ(ScriptedServer::kErrorSub, TProtocol::ERROR_ProtocolError);
}

TEST(ProtocolTable, GetSenderGivesNoneWhileDisconnected) {
    ClientHarness h(ClientHarness::Options{.loadLayouts = false});
    ScriptedServer server(h);
    // The server object exists but the client has not connected to it yet, so callers must be
    // ready for null.
    EXPECT_EQ(TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login), nullptr);
    ASSERT_TRUE(server.connectClient()) << server.lastError();
    auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_Login);
    // Fatal, because the sender is dereferenced below.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getMainId(), 10);
    EXPECT_EQ(s->getSubId(), 9);
}

namespace {
// The lines of docs/protocol.md under the heading "## HEADING", up to the next
// "## " heading; false when the document or the heading is missing.
bool documentSection(const char* heading, std::istringstream& lines) {
    // The macro is joined to the path at compile time and must therefore be a string literal.
    std::ifstream in(QUIZ_SOURCE_DIR "/docs/protocol.md");
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    // The line breaks on both sides make the whole line count: "Messages" matches neither "###
    // Messages" nor "## Messages and more".
    const size_t from = doc.find(std::string("\n## ") + heading + "\n");
    if (from == std::string::npos) return false;
    // Starts one past the line break found above, or the section would end at its own heading.
    // "\n### " does not match because a space must follow the second mark, so subsections stay
    // inside.
    const size_t to = doc.find("\n## ", from + 1);
    // The last section of the document has no next heading and runs to the end of the text.
    lines.str(doc.substr(from, to == std::string::npos ? std::string::npos : to - from));
    return true;
}
}  // namespace

// docs/protocol.md lists every id with the table's number, and nothing else.
TEST(ProtocolTable, TheProtocolDocumentListsTheSameTable) {
    std::ifstream in(QUIZ_SOURCE_DIR "/docs/protocol.md");
    ASSERT_TRUE(in) << "docs/protocol.md";
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    size_t from = doc.find("## Message ids");
    ASSERT_NE(from, std::string::npos);
    // Everything before the id tables is cut off, but the rest is scanned to the end of the
    // document, not just to the next heading.
    doc = doc.substr(from);

    std::map<std::string, int> mainsInDoc;
    std::map<std::string, std::pair<std::string, int>> subsInDoc;  // name -> (group, number)
    std::regex mainRow(R"(^\| `(MAIN_\w+)` \| (\d+) \|)");
    std::regex groupHeading(R"(^### `(MAIN_\w+)`)");
    // This pattern would accept a MAIN_ row too, so the loop uses the current group to decide
    // which pattern applies.
    std::regex subRow(R"(^\| `([A-Z]+_\w+)` \| (\d+) \|)");
    std::string group;
    std::istringstream lines(doc);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, groupHeading)) {
            // The group never becomes empty again, so the table of main ids has to come before the
            // first group heading.
            group = m[1];
        } else if (group.empty() && std::regex_search(line, m, mainRow)) {
            // A row such as "| `MAIN_ACCOUNT` | 10 |" is stored as MAIN_ACCOUNT with 10; emplace
            // reports false when the name is listed twice.
            EXPECT_TRUE(mainsInDoc.emplace(m[1], std::stoi(m[2])).second) << m[1];
        } else if (!group.empty() && std::regex_search(line, m, subRow)) {
            EXPECT_TRUE(subsInDoc.emplace(m[1], std::make_pair(group, std::stoi(m[2]))).second) << m[1];
        }
    }
    // The size is compared before the loop because operator[] inserts names it does not find and
    // would change the count. Equal sizes plus a match for each table entry also rule out extra
    // rows.
    EXPECT_EQ(mainsInDoc.size(), TProtocol::mains().size());
    for (const auto& m : TProtocol::mains()) EXPECT_EQ(mainsInDoc[m.name], m.id) << m.name;
    EXPECT_EQ(subsInDoc.size(), TProtocol::subs().size());
    // Compares group and number together, so an id listed under the wrong group fails even if its
    // number is right.
    for (const auto& s : TProtocol::subs())
        EXPECT_EQ(subsInDoc[s.name], std::make_pair(std::string(s.group), s.subId)) << s.name;
}

// docs/protocol.md describes every message of the shape table under "## Messages":
// its ids and direction, its fields in order with their types and sealed
// marks, and for a request what answers it; and no message the table lacks.
TEST(ProtocolTable, TheProtocolDocumentDescribesEveryShape) {
    std::istringstream lines;
    ASSERT_TRUE(documentSection("Messages", lines)) << "docs/protocol.md has no section \"Messages\"";

    // What the document says of one message, gathered line by line until the next message heading.
    struct Described {
        int mainId = 0, subId = 0;
        std::string direction;
        std::vector<std::string> fields;  // "name type" or "name type sealed"
        bool noField = false, answer = false;
    };
    std::map<std::string, Described> described;
    // Captures name, main id, sub id and direction, as in "### `NAME` (10/9), client to server".
    std::regex heading(R"(^### `(\w+)` \((\d+)/(\d+)\), (client to server|server to client|both ways)$)");
    std::regex row(R"(^\| (\d+) \| `(\w+)` \| (i|t|b|s|vi|vs|vb)( sealed)? \| .+ \|$)");
    // Points into the map while more entries are added; this works because std::map does not move
    // its elements on insertion.
    Described* current = nullptr;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, heading)) {
            // Must come before the operator[] below, which creates the entry and would make every
            // message look described twice.
            EXPECT_FALSE(described.count(m[1])) << m[1] << " is described twice";
            current = &described[m[1]];
            current->mainId = std::stoi(m[2]);
            current->subId = std::stoi(m[3]);
            current->direction = m[4];
        } else if (current && std::regex_match(line, m, row)) {
            // Rows are numbered from 1 without gaps: with two fields stored, the next row must say
            // 3.
            EXPECT_EQ(std::stoi(m[1]), (int)current->fields.size() + 1) << line;
            // The fourth group is optional; matched tells whether the sealed mark was there. The
            // result reads "name s" or "name s sealed".
            current->fields.push_back(std::string(m[2]) + " " + std::string(m[3]) + (m[4].matched ? " sealed" : ""));
        } else if (current && line == "No field.") {
            current->noField = true;
        } else if (current && line.rfind("Answer: ", 0) == 0) {
            current->answer = true;
        }
    }
    for (const auto& s : TProtocol::shapes()) {
        SCOPED_TRACE(s.name);
        auto it = described.find(s.name);
        // Fatal, because the iterator is dereferenced next; the test stops at the first message
        // without a description.
        ASSERT_NE(it, described.end()) << s.name << " is not described";
        const Described& d = it->second;
        EXPECT_EQ(d.mainId, s.mainId);
        EXPECT_EQ(d.subId, s.subId);
        // Any direction other than the two tested here is written as "both ways".
        const char* direction = s.direction == TDirection::ToServer   ? "client to server"
                                : s.direction == TDirection::ToClient ? "server to client"
                                                                      : "both ways";
        EXPECT_EQ(d.direction, direction);
        std::vector<std::string> fields;
        // Builds the same strings as the parser above, so comparing the vectors checks number,
        // order, names, types and sealed marks at once.
        for (int i = 0; i < s.fieldCount(); ++i)
            fields.push_back(s.fieldName(i) + " " + s.fieldType(i) + (s.sealed(i) ? " sealed" : ""));
        EXPECT_EQ(d.fields, fields);
        // The "No field." line is required when a message has no fields and wrong when it has
        // some.
        EXPECT_EQ(d.noField, fields.empty());
        EXPECT_EQ(d.answer, s.sentByClient()) << "a request says what answers it";
    }
    // The other direction: a message described in the document must exist in the shape table.
    for (const auto& [name, d] : described) EXPECT_NE(TProtocol::findShape(name), nullptr) << name << " has no shape";
}

// Every id of the id tables has a section of its own under "## Messages": a
// message with a shape is described as above; an id with no shape (the client
// neither sends nor reads it) has a section headed ", id only" that says so.
TEST(ProtocolTable, TheProtocolDocumentHasASectionForEveryId) {
    std::istringstream lines;
    ASSERT_TRUE(documentSection("Messages", lines)) << "docs/protocol.md has no section \"Messages\"";
    // The heading pattern of the shape test with "id only" as a fourth choice, so one pass sees
    // both kinds of section.
    std::regex heading(R"(^### `(\w+)` \((\d+)/(\d+)\), (client to server|server to client|both ways|id only)$)");
    std::map<std::string, std::pair<int, int>> sections;
    std::set<std::string> idOnly;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, heading)) continue;
        // A second section for the same name makes emplace report false.
        EXPECT_TRUE(sections.emplace(m[1], std::make_pair(std::stoi(m[2]), std::stoi(m[3]))).second) << m[1];
        if (m[4] == "id only") idOnly.insert(m[1]);
    }
    for (const auto& s : TProtocol::subs()) {
        SCOPED_TRACE(s.name);
        auto it = sections.find(s.name);
        ASSERT_NE(it, sections.end()) << s.name << " has no section";
        EXPECT_EQ(it->second, std::make_pair(s.mainId, s.subId));
        // Holds both ways: an id without a shape must be marked "id only", and one with a shape
        // must not be.
        EXPECT_EQ(idOnly.count(s.name) == 1, TProtocol::findShape(s.name) == nullptr)
            << "\", id only\" heads exactly the ids without a shape";
    }
    // Each table id was found above, so an equal count means that the document has no section for
    // an unknown id.
    EXPECT_EQ(sections.size(), TProtocol::subs().size());
}

TEST(ProtocolTable, TheProtocolDocumentDescribesEveryOtherLayout) {
    std::istringstream lines;
    ASSERT_TRUE(documentSection("Other layouts of replies", lines))
        << "docs/protocol.md has no section \"Other layouts of replies\"";
    // These headings are one level deeper than those of messages, and the rows below carry no
    // sealed mark.
    std::regex heading(R"(^#### Layout of `(\w+)` read by .+$)");
    std::regex row(R"(^\| (\d+) \| `(\w+)` \| (i|t|b|s|vi|vs|vb) \| .+ \|$)");
    std::map<std::string, std::vector<std::string>> described;
    std::vector<std::string>* current = nullptr;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, heading)) {
            // A repeated heading continues the entry already there, so its row 1 then fails the
            // numbering check below.
            current = &described[m[1]];
        } else if (current && std::regex_match(line, m, row)) {
            EXPECT_EQ(std::stoi(m[1]), (int)current->size() + 1) << line;
            current->push_back(std::string(m[2]) + " " + std::string(m[3]));
        }
    }
    // Compared before the loop, since operator[] below adds an empty entry for a layout that was
    // not described.
    EXPECT_EQ(described.size(), TProtocol::layouts().size());
    // Taken by reference because the last check compares addresses; a copy would never be the
    // table's own entry.
    for (const auto& l : TProtocol::layouts()) {
        SCOPED_TRACE(l.name);
        std::vector<std::string> fields;
        for (int i = 0; i < l.fieldCount(); ++i) fields.push_back(l.fieldName(i) + " " + l.fieldType(i));
        EXPECT_EQ(described[l.name], fields);
        EXPECT_TRUE(TProtocol::hasLayouts(l.mainId, l.subId));
        // The ids and types must lead back to this very entry, so two layouts of one message need
        // different types.
        EXPECT_EQ(&l, TProtocol::layoutOf(l.mainId, l.subId, l.types));
    }
}
