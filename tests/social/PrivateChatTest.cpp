// Private chat: the ring of 50 lines a partner and its saved file, loading
// with a capacity change, records without startPos or maxLen, the partner
// menu with its call animation, adding through the friend chooser and from
// other screens, deleting a partner with his file, notices that are not
// stored, and partner or server ids that cannot name a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "core/saved/TSavedFileWriter.h"
#include "hub/TUIIslandPanel.h"
#include "net/TIpdData.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUITableContainer.h"
#include "social/TScenePallowFriendMini.h"
#include "tests/social/FriendTestSupport.h"

using namespace friendtest;

namespace {
using T = TSceneChatSystem;
constexpr const char* kFolder = "3/1001";  // the scripted server's id and the role's player id

// A partner record as a file holds it: `lines` texts "第k句" at ring indices from `first`.
TSavedValue record(int lines, std::optional<int> maxLen, std::optional<int> startPos, int first = 0, int ring = 0) {
    TSavedValue t = TSavedValue::newTable();
    t.set("name", "老朋友");
    t.set("headIcon", "headIcon/headIcon12.png");
    t.set("count", lines);
    if (maxLen) t.set("maxLen", *maxLen);
    if (startPos) t.set("startPos", *startPos);
    TSavedValue c = TSavedValue::newTable(), l = TSavedValue::newTable(), tm = TSavedValue::newTable();
    for (int k = 0; k < lines; ++k) {
        const int i = ring ? (first + k) % ring : first + k;
        c.set(i, "第" + std::to_string(k + 1) + "句");
        l.set(i, k % 2 == 0);
        tm.set(i, "09:05");
    }
    t.set("content", c);
    t.set("isLeft", l);
    t.set("timeStr", tm);
    return t;
}

// Keys run from 0 without gaps, as in the order file. The elements are TSavedValue rather than int
// so that a test can mix text, fractions and numbers too large for an int into the list.
TSavedValue order(std::initializer_list<TSavedValue> ids) {
    TSavedValue t = TSavedValue::newTable();
    int i = 0;
    for (const TSavedValue& v : ids) t.set(i++, v);
    return t;
}

// Adds to ChatFixture a way to have saved files in place before login, and helpers that send
// whisper lines as the server would and read back the files and the shown conversation.
class PrivateChat : public ChatFixture {
protected:
    // Files put in the role's folder before the login builds the window.
    std::vector<std::pair<std::string, TSavedValue>> saved;
    // The files must be written before ChatFixture::SetUp, because the partners are loaded during
    // it. A derived fixture therefore fills `saved` first and calls this afterwards. With `saved`
    // empty no folder is created, and HostileIdsNameNoFile relies on that when it checks that the
    // folder is absent.
    void SetUp() override {
        if (!saved.empty()) {
            TToolFunction::createDirectory("3");
            TToolFunction::createDirectory(kFolder);
            for (auto& [name, t] : saved)
                ASSERT_TRUE(TToolFunction::writeTableToFile(t, std::string(kFolder) + "/" + name));
        }
        ChatFixture::SetUp();
    }
    // Reads through TToolFunction and not from the disk directly, so a state whose write is still
    // waiting is seen too. The last test compares both ways of reading.
    TSavedValue file(const std::string& name) {
        return TToolFunction::readFileToTable(std::string(kFolder) + "/" + name);
    }
    static std::filesystem::path writable() { return TToolFunction::getWriteablePath(); }
    bool exists(const std::string& name) { return std::filesystem::exists(writable() / kFolder / name); }
    // The "(none)" fallback makes a later find() fail with a readable value instead of needing a
    // check at every call.
    std::string text(const std::string& name) {
        return TToolFunction::readFileToString(std::string(kFolder) + "/" + name).value_or("(none)");
    }
    // A line from the partner to the role 1001. The default head 12 is what the tests later expect
    // as headIcon/headIcon12.png. Passing -1 as the head makes the line a notice of the server.
    void from(int id, const std::string& text, int head = 12, const std::string& name = "老朋友") {
        ChatLine l;
        l.channel = T::CHANNEL_WHISPER;
        l.senderId = id, l.senderName = name, l.headId = head;
        l.receiverId = 1001, l.receiverName = "快乐答题王";
        l.text = text;
        pushLine(l);
    }
    // The server's copy of a line the role itself sent: the sender is 1001, so the partner has to
    // be taken from the receiver. The head 35 belongs to the role and must not end up as the
    // partner's picture.
    void mine(int to, const std::string& name, const std::string& text) {
        ChatLine l;
        l.channel = T::CHANNEL_WHISPER;
        l.senderId = 1001, l.senderName = "快乐答题王", l.headId = 35;
        l.receiverId = to, l.receiverName = name;
        l.text = text;
        pushLine(l);
    }
    // The conversation's texts, oldest first (two entries a line: spacer, row).
    std::vector<std::string> conversation() {
        // Only entries with a text box are collected, which drops the spacers, so the result can
        // be compared with a plain list of texts. A list that is not there gives an empty result
        // as well.
        std::vector<std::string> v;
        auto* l = list("SceneChatSystem_PrivateContent");
        for (int i = 0; l && i < l->getElementCount(); ++i)
            if (XoUIElement* row = l->getElement(i))
                if (auto* t = XoUIElement::castTo<XoUIFreeTextBox>(row->getChildElement("SceneChatSystem_RowText")))
                    v.push_back(t->getText());
        return v;
    }
    // Gives null when the menu has no cell `i`, so callers that need the head assert on it first.
    XoUIElement* cellHead(int i) {
        XoUIElement* cell = inWindow("SceneChatSystem_PrivateMenuCell" + std::to_string(i));
        return cell ? cell->getChildElement("SceneChatSystem_PrivateMenuCellPeoplePng") : nullptr;
    }
    void openPrivate() {
        chat().showChatWindow(T::Private);
        h.frame();
    }
};

// Starts with three saved partners, each with a different form of record, so that loading is
// tested through the normal login.
class PrivateChatLoaded : public PrivateChat {
protected:
    void SetUp() override {
        saved = {{"-1.db", order({4004, 5005, 6006})},
                 // 80 lines in a ring of 80 starting at 5: the newest 50 stay.
                 {"4004.db", record(80, 80, 5, 5, 80)},
                 // Three lines, neither startPos nor maxLen.
                 {"5005.db", record(3, std::nullopt, std::nullopt)},
                 // 20 lines in a ring of 30 that wrapped.
                 {"6006.db", record(20, 30, 25, 25, 30)}};
        PrivateChat::SetUp();
    }
};
}  // namespace

TEST_F(PrivateChat, The51stLineOverwritesTheOldestInTheRingAndTheFile) {
    for (int k = 1; k <= 51; ++k) from(3003, "消息" + std::to_string(k));
    const auto& p = chat().m_PrivateDetail.playerDetail.at(3003);
    EXPECT_EQ(50, p.count);
    EXPECT_EQ(1, p.startPos);
    EXPECT_EQ(50, p.maxLen);
    TSavedValue saved = file("3003.db");
    ASSERT_TRUE(saved.isTable());
    EXPECT_EQ(50, saved.get("count").toInt());
    EXPECT_EQ(1, saved.get("startPos").toInt());
    EXPECT_EQ("消息51", saved.get("content").get(0).toText()) << "line 51 took ring index 0";
    EXPECT_EQ("消息2", saved.get("content").get(1).toText());
    EXPECT_TRUE(saved.get("isLeft").get(0).isTrue());
    EXPECT_EQ("老朋友", saved.get("name").toText());
    EXPECT_EQ("headIcon/headIcon12.png", saved.get("headIcon").toText());
    EXPECT_FALSE(saved.has("sex")) << "a partner added by a line has no sex or VIP flag";
    EXPECT_NE(std::string::npos, text("3003.db").find("[0]=\"消息51\"")) << "ring indices stay numbers";
    EXPECT_EQ(3003, file("-1.db").get(0).toInt());
    EXPECT_NE(std::string::npos, text("-1.db").find("[0]=3003"));

    openPrivate();
    std::vector<std::string> expected;
    for (int k = 2; k <= 51; ++k) expected.push_back("消息" + std::to_string(k));
    EXPECT_EQ(expected, conversation());
    // A live line trims the oldest (a line is two entries of the list).
    from(3003, "消息52");
    expected.erase(expected.begin());
    expected.push_back("消息52");
    EXPECT_EQ(expected, conversation());
    // 50 lines of two entries each. A live line has to remove both entries of the oldest line, or
    // the list would grow past 100.
    EXPECT_EQ(100, rows("SceneChatSystem_PrivateContent"));
}

TEST_F(PrivateChatLoaded, LoadingBringsEachRecordToFiftyLinesKeepingTheNewest) {
    auto& d = chat().m_PrivateDetail;
    ASSERT_EQ(3, d.count);
    EXPECT_EQ((std::vector<int>{4004, 5005, 6006}), d.m_tOrder);
    // Loading selects nobody; the selection is made by the first opening below.
    EXPECT_EQ(-1, d.nowIndex);
    struct Case {
        int id, count;
        const char* oldest;
        const char* newest;
    } cases[] = {{4004, 50, "第31句", "第80句"}, {5005, 3, "第1句", "第3句"}, {6006, 20, "第1句", "第20句"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const T::PrivatePartner& p = d.playerDetail.at(c.id);
        EXPECT_EQ(c.count, p.count);
        EXPECT_EQ(0, p.startPos);
        EXPECT_EQ(50, p.maxLen);
        EXPECT_EQ(c.oldest, p.content.at(0));
        EXPECT_EQ(c.newest, p.content.at(c.count - 1));
    }
    // The first opening selects the first partner and shows his lines in order.
    openPrivate();
    EXPECT_EQ(0, d.nowIndex);
    std::vector<std::string> conv = conversation();
    ASSERT_EQ(50u, conv.size());
    EXPECT_EQ("第31句", conv.front());
    EXPECT_EQ("第80句", conv.back());
    // The file is rewritten in the new form at the partner's next line.
    from(5005, "第4句");
    // The saved record had neither maxLen nor startPos. After three lines at 0 to 2 the fourth
    // takes index 3, and the rewritten file carries both keys.
    TSavedValue saved = file("5005.db");
    EXPECT_EQ(4, saved.get("count").toInt());
    EXPECT_EQ(50, saved.get("maxLen").toInt());
    EXPECT_EQ(0, saved.get("startPos").toInt());
    EXPECT_EQ("第4句", saved.get("content").get(3).toText());
}

TEST_F(PrivateChatLoaded, DeletingThePartnerRemovesHisFileAndSelectsTheFirst) {
    openPrivate();
    // Index 1 is 5005, the middle partner, so the deletion has to close a gap in the order.
    chat().selectPrivatePeopleByIdx(1);
    ASSERT_TRUE(exists("5005.db"));
    ASSERT_TRUE(inWindow("SceneChatSystem_PrivateDel")->callHandler("onDelPrivatePeople"));
    auto& d = chat().m_PrivateDetail;
    EXPECT_EQ((std::vector<int>{4004, 6006}), d.m_tOrder);
    EXPECT_EQ(0, d.nowIndex);
    EXPECT_FALSE(exists("5005.db"));
    // The order file is numbered anew: 6006 moves from key 2 to key 1. Were the old key left, a
    // reader counting up from 0 would stop before it.
    TSavedValue o = file("-1.db");
    EXPECT_EQ(2u, o.size());
    EXPECT_EQ(6006, o.get(1).toInt());
    // Deleting the rest leaves an empty menu and conversation.
    ASSERT_TRUE(inWindow("SceneChatSystem_PrivateDel")->callHandler("onDelPrivatePeople"));
    ASSERT_TRUE(inWindow("SceneChatSystem_PrivateDel")->callHandler("onDelPrivatePeople"));
    EXPECT_EQ(0, d.count);
    EXPECT_TRUE(conversation().empty());
    EXPECT_EQ(0u, file("-1.db").size());
    EXPECT_FALSE(exists("4004.db"));
    // The server's copy of a line to a deleted partner adds him again, with the default picture.
    mine(4004, "老朋友", "还在吗");
    EXPECT_EQ(1, d.count);
    // The line carried head 35, the role's own. The partner's picture is not known from such a
    // line, so picture 0 is used.
    EXPECT_EQ("headIcon/headIcon0.png", d.playerDetail.at(4004).headIcon.value_or(""));
}

TEST_F(PrivateChat, HostileIdsNameNoFile) {
    // The server's copy of own lines with a partner id that is not positive: nothing stored.
    for (int bad : {0, -7}) mine(bad, "../../etc", "嗨");
    EXPECT_EQ(0, chat().m_PrivateDetail.count);
    EXPECT_FALSE(std::filesystem::exists(writable() / kFolder)) << "no file written";
    // Adding from the friend side takes another way in than a chat line and must refuse the same
    // ids.
    chat().callbackAddPrivate(-3, "坏人", 12, 0, false, true);
    EXPECT_EQ(0, chat().m_PrivateDetail.count);
    // Without a server id no folder is named, so nothing is written.
    auto serverId = TIpdData::getInstance().m_serviceId;
    TIpdData::getInstance().m_serviceId.reset();
    from(3003, "你好");
    EXPECT_EQ(1, chat().m_PrivateDetail.count) << "kept in memory";
    EXPECT_FALSE(std::filesystem::exists(writable() / "3"));
    TIpdData::getInstance().m_serviceId = serverId;
}

// Starts with an order file whose entries are mostly unusable as partner ids, and with a record
// whose numbers contradict its content.
class PrivateChatHostileOrder : public PrivateChat {
protected:
    void SetUp() override {
        // The entries are a text, a negative number, a fraction, a number beyond the int range,
        // 7007 twice and 8008. Just 7007 and 8008 may remain, each once: a second 7007 would give
        // one record two menu cells.
        saved = {{"-1.db", order({TSavedValue("../../x"), -1, 1.5, 1e12, 7007, 7007, 8008})},
                 {"7007.db", record(2, std::nullopt, std::nullopt)},
                 // Claims far more lines than it holds and a start outside its ring.
                 {"8008.db", record(1, 1000000, -4)}};
        PrivateChat::SetUp();
    }
};

TEST_F(PrivateChatHostileOrder, OnlyPositiveWholeIdsOfTheOrderArePartners) {
    auto& d = chat().m_PrivateDetail;
    EXPECT_EQ((std::vector<int>{7007, 8008}), d.m_tOrder);
    EXPECT_EQ(2, d.playerDetail.at(7007).count);
    const T::PrivatePartner& p = d.playerDetail.at(8008);
    // The record claims a capacity of 1000000 and a start of -4 but holds one line at index 0.
    // That line is kept, and the ring gets the usual start 0 and capacity 50.
    EXPECT_EQ(1, p.count);
    EXPECT_EQ(0, p.startPos);
    EXPECT_EQ(50, p.maxLen);
    EXPECT_EQ("第1句", p.content.at(0));
}

TEST_F(PrivateChat, ALineFromAnotherPartnerStartsHisCallAndSelectingHimStopsIt) {
    from(3003, "甲的消息");
    from(4004, "乙的消息", 13, "乙");
    openPrivate();
    auto& d = chat().m_PrivateDetail;
    EXPECT_EQ(0, d.nowIndex) << "the first partner is selected";
    // Opening selects partner 0 and clears his mark; partner 1 stays marked until he is selected
    // himself.
    EXPECT_EQ((std::vector<bool>{false, true}), d.m_bHasNew);
    ASSERT_NE(nullptr, cellHead(1));
    EXPECT_GT(cellHead(1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(0u, cellHead(0)->getNumberOfRunningActions());
    // The head shakes between 0.76 and 0.83 (y stays 0.4), then rests.
    double lo = 1, hi = 0;
    for (int f = 0; f < 90; ++f) {
        h.frame();
        lo = std::min(lo, cellHead(1)->getRelativePosition().x);
        hi = std::max(hi, cellHead(1)->getRelativePosition().x);
        EXPECT_DOUBLE_EQ(0.4, cellHead(1)->getRelativePosition().y);
    }
    EXPECT_NEAR(0.76, lo, 0.01);
    EXPECT_NEAR(0.83, hi, 0.01);
    ASSERT_TRUE(inWindow("SceneChatSystem_PrivateMenuCell1")->callHandler("selectPrivatePeople"));
    EXPECT_EQ(1, d.nowIndex);
    EXPECT_EQ(0u, cellHead(1)->getNumberOfRunningActions());
    // Selecting can interrupt the head in mid-swing, so stopping the action is not enough: x must
    // also return to its resting place, exactly 0.76.
    EXPECT_DOUBLE_EQ(0.76, cellHead(1)->getRelativePosition().x);
    EXPECT_EQ((std::vector<std::string>{"乙的消息"}), conversation());
    // A notice of the server shows in the open conversation and is not stored.
    from(4004, "对方不在线", -1, "系统");
    EXPECT_EQ((std::vector<std::string>{"乙的消息", "对方不在线"}), conversation());
    EXPECT_EQ(1, d.playerDetail.at(4004).count);
    // Going to the other partner and back builds the conversation again from the record, which
    // holds one line. The notice was only in the list and is gone.
    chat().selectPrivatePeopleByIdx(0);
    chat().selectPrivatePeopleByIdx(1);
    EXPECT_EQ((std::vector<std::string>{"乙的消息"}), conversation());
}

TEST_F(PrivateChat, TheAddButtonOpensTheChooserUntilTwentyPartners) {
    openPrivate();
    // 19 is one below the limit, so the button must still open the chooser, and the pick below
    // makes exactly 20.
    for (int i = 0; i < 19; ++i) chat().addPrivateBack(6000 + i, "伙伴" + std::to_string(i), 12, 0, false);
    ASSERT_TRUE(inWindow("SceneChatSystem_PrivateAdd")->callHandler("onAddPrivatePeople"));
    h.frame();
    ASSERT_TRUE(TScenePallowFriendMini::getInstance().m_Root) << "19 partners: the chooser opens";
    // The chooser hangs on the chat window's root, so it belongs to that window, and its z-order
    // 10 is checked with it.
    EXPECT_EQ(chat().m_Root.get(), TScenePallowFriendMini::getInstance().m_Root->getParent());
    EXPECT_EQ(10, TScenePallowFriendMini::getInstance().m_Root->getZOrder());
    ASSERT_TRUE(server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList));
    FriendRow offline;
    offline.id = 3003, offline.online = false, offline.sex = 1, offline.vip = true;
    push(friendList({offline}, 0));
    auto* table = XoUIElement::castTo<XoUITableContainer>(inWindow("UITablePallowFriend"));
    ASSERT_TRUE(table && table->getCellElement(0));
    ASSERT_TRUE(table->getCellElement(0)->getChildElement("UIButtonItemSelect")->callHandler("onButtonPlayerSelect"));
    h.frame();
    EXPECT_FALSE(TScenePallowFriendMini::getInstance().m_Root) << "closed after the pick";
    auto& d = chat().m_PrivateDetail;
    ASSERT_EQ(20, d.count);
    // The new partner is added at the end and selected at once: index 19 is the twentieth.
    EXPECT_EQ(19, d.nowIndex);
    EXPECT_EQ(1, d.playerDetail.at(3003).sex.value_or(-1));
    EXPECT_TRUE(d.playerDetail.at(3003).vip.value_or(false));
    char notice[256];
    // The expected text is built from the same format string the client looks up, so the test does
    // not depend on the wording.
    std::snprintf(notice, sizeof notice, TClientText::get("chat_NotOnlineTip").c_str(), "老朋友");
    EXPECT_EQ((std::vector<std::string>{notice}), conversation()) << "the offline notice, not stored";
    EXPECT_EQ(0, d.playerDetail.at(3003).count);
    // Twenty partners: the limit alert; a line from a 21st player still adds him.
    ASSERT_TRUE(inWindow("SceneChatSystem_PrivateAdd")->callHandler("onAddPrivatePeople"));
    h.frame();
    EXPECT_FALSE(TScenePallowFriendMini::getInstance().m_Root);
    char limit[256];
    std::snprintf(limit, sizeof limit, TClientText::get("chat_PrivatePeopleLimit").c_str(), 20);
    EXPECT_EQ(limit, boxText("MsgBoxConfirm").value_or("(no alert)"));
    // The limit holds for the add button alone. Refusing here would lose a line that someone has
    // sent.
    from(9009, "新朋友");
    EXPECT_EQ(21, d.count);
}

TEST_F(PrivateChat, OpeningForAKnownPartnerSelectsHimAndKeepsHisRecord) {
    // The role does not know 3003 yet, so this call adds him with sex and VIP flag. 4004 is then
    // added by his line, which has neither; the second call finds him and must change nothing,
    // although it brings another name, head 20 and sex 0.
    chat().showChatWindowForPrivate(3003, "老朋友", 12, 1, true);
    from(4004, "你好", 13, "乙");
    chat().showChatWindowForPrivate(4004, "新名字", 20, 0, true);
    auto& d = chat().m_PrivateDetail;
    EXPECT_EQ(1, d.nowIndex);
    EXPECT_EQ("乙", d.playerDetail.at(4004).name.value_or(""));
    EXPECT_EQ("headIcon/headIcon13.png", d.playerDetail.at(4004).headIcon.value_or(""));
    EXPECT_FALSE(d.playerDetail.at(4004).sex);
    EXPECT_EQ(1, d.playerDetail.at(3003).sex.value_or(-1));
    EXPECT_EQ(T::Private, chat().m_iChatTypeIndex);
    // Sending goes to the selected partner's name.
    input()->setText("在吗");
    ASSERT_TRUE(inWindow("SceneChatSystem_SendContent")->callHandler("onSendContent"));
    h.frame();
    auto m = server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_SendMessage);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(4, m->fields.getInt(0));
    // The message is addressed by the stored name, not by the one passed when the window was
    // opened.
    EXPECT_EQ("乙", m->fields.getString(2));
}

TEST_F(PrivateChat, AnIncomingLinePlaysItsSoundAndMarksTheTalkButtonWhileTheWindowIsClosed) {
    XoRecordingAudio* rec = XoAudioEngine::getInstance().recording();
    ASSERT_TRUE(rec);
    // Sound on, with the sound's file in place.
    auto file = writable() / TAudioManager::kVoiceFolder / TAudioResource::se_ui_new_private_chat_msg_coming;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "sound";
    TAudioManager::getInstance().Init(true, true);
    TAudioManager::getInstance().setMuteState(false);
    // Counts over all calls recorded so far, so the expected number grows from 1 to 2 and then
    // stays. Each match adds 1 because the comparison converts to an int.
    auto sounds = [&] {
        int n = 0;
        for (auto& c : rec->calls())
            n += c.find(TAudioResource::se_ui_new_private_chat_msg_coming) != std::string::npos;
        return n;
    };
    auto& panel = TUIIslandPanel::getInstance();
    panel.m_isbuttonTalkJump = false;
    from(3003, "在吗");
    EXPECT_EQ(1, sounds());
    EXPECT_TRUE(panel.m_isbuttonTalkJump) << "the window is closed: the hub's talk button jumps";
    // Reset by hand, so that a true value after the next line could only come from that line.
    panel.m_isbuttonTalkJump = false;
    openPrivate();
    from(3003, "还在吗");
    EXPECT_EQ(2, sounds());
    EXPECT_FALSE(panel.m_isbuttonTalkJump) << "the window shows";
    // Own lines and notices of the server make no sound.
    mine(3003, "老朋友", "在");
    from(3003, "对方不在线", -1, "系统");
    EXPECT_EQ(2, sounds());
}

TEST_F(PrivateChat, EachRoleAndServerKeepsItsOwnFolder) {
    EXPECT_EQ(std::optional<std::string>(kFolder), T::privateFolder());
    from(3003, "第一个角色的消息");
    EXPECT_TRUE(exists("3003.db"));
    auto& player = TGlobal::getInstance().m_tPlayer;
    auto& ipd = TIpdData::getInstance();
    const auto keepPlayer = player.playerId;
    const auto keepServer = ipd.m_serviceId;
    // One id is changed at a time. Player 1002 on server 3 and then player 1001 on server 4 name
    // different folders, which shows that both parts of the path count.
    player.playerId = 1002;
    chat().initPrivateData();
    EXPECT_EQ(0, chat().m_PrivateDetail.count) << "another role's folder is empty";
    ipd.m_serviceId = 4;
    player.playerId = keepPlayer;
    chat().initPrivateData();
    EXPECT_EQ(0, chat().m_PrivateDetail.count) << "the same role on another server";
    // With both ids restored the path is 3/1001 again, and the partner with his one line comes
    // back from his files, since the loads in between had emptied the memory.
    ipd.m_serviceId = keepServer;
    chat().initPrivateData();
    EXPECT_EQ(1, chat().m_PrivateDetail.count);
    EXPECT_EQ(1, chat().m_PrivateDetail.playerDetail.at(3003).count);
}

TEST_F(PrivateChat, AStreamOf30000LinesLetsEveryFrameEndAndSavesOncePerSecond) {
    from(3003, "开始");
    // Lets more than a second pass, so that the writes for the first line are done before the
    // counting starts.
    h.advance(1.1);
    std::string flood;
    const int kLines = 30000;
    for (int k = 1; k <= kLines; ++k) {
        ChatLine l;
        l.channel = T::CHANNEL_WHISPER;
        l.senderId = 3003, l.senderName = "老朋友", l.headId = 12;
        l.receiverId = 1001, l.receiverName = "快乐答题王";
        l.text = "消息" + std::to_string(k);
        // All lines are framed into one buffer and pushed at once, so the socket has the whole
        // stream waiting and the client alone decides how much a frame handles.
        flood += ScriptedServer::frame(l.record());
    }
    server.pushRaw(flood);
    auto& socket = KMutiRegSocket::getInstance();
    // Both counters keep running from the login on, so the test works with differences from here.
    const uint64_t first = socket.getMessagesDelivered();
    const long long writes = TSavedFileWriter::getInstance().getWriteCount();
    int frames = 0;
    bool keyTaken = false;
    // The limit of 2000 frames ends the loop if the stream stalls; the check of the delivered
    // number then fails instead of the test hanging.
    while (socket.getMessagesDelivered() - first < (uint64_t)kLines && frames < 2000) {
        const uint64_t before = socket.getMessagesDelivered();
        h.frame();
        ++frames;
        ASSERT_LE(socket.getMessagesDelivered() - before, 256u) << "a frame handles a bounded number of messages";
        // The remote's keys are taken in the middle of the stream.
        if (frames == 20) keyTaken = h.keyBack();
    }
    EXPECT_TRUE(keyTaken);
    ASSERT_EQ((uint64_t)kLines, socket.getMessagesDelivered() - first)
        << "every line came, over " << frames << " frames";
    // Follows from the bound of 256: 30000 / 256 is about 117.2, so at least 118 frames are
    // needed.
    EXPECT_GT(frames, 100) << "the stream took many frames, each of them short";
    // Each of the two files (the partner's record, the order) is written at most once a second.
    const double seconds = frames * ClientHarness::kFrame;
    // The cast cuts off the fraction of a second, and the added 2 covers that and a write at the
    // start. For 4.2 seconds the limit is 2 * (4 + 2) = 12 writes, far below one for each line.
    EXPECT_LE(TSavedFileWriter::getInstance().getWriteCount() - writes, 2 * ((long long)seconds + 2));
    EXPECT_NE(std::string::npos, text("3003.db").find("\"消息30000\"")) << "a read sees the last state";
    // On the disk the last state is there a second later.
    h.advance(1.1);
    // Opened directly, past TToolFunction, because a read through it would also show a state that
    // has not reached the disk.
    std::ifstream in(writable() / kFolder / "3003.db", std::ios::binary);
    const std::string disk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, disk.find("\"消息30000\""));
}
