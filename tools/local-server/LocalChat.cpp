#include "tools/local-server/LocalChat.h"

#include <algorithm>
#include <ctime>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalFriends.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;
constexpr const char* kNoRole = "请先登录角色";
constexpr int kWorld = 0, kWhisper = 4;

// The local time as the chat lines carry it: "MM-dd HH:mm".
std::string lineTime() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m-%d %H:%M", &tm);
    return buf;
}

void sendLine(LocalGameServer& server, int conn, int channel, int subChannel, const LocalRole* sender, int receiverId,
              const std::string& receiverName, const std::string& text) {
    XoFieldWriter w;
    w.writeInt(channel).writeInt(subChannel);
    w.writeInt(sender ? sender->playerId : 0).writeString(sender ? sender->playerName : "");
    w.writeInt(receiverId).writeString(receiverName).writeString(text).writeString(lineTime());
    w.writeInt(sender ? sender->playerHeadIcon : -1).writeInt(sender ? sender->playerSex : 0);
    w.writeBoolean(sender ? sender->playerIsVip : false);
    server.send(conn, P::MAIN_CHAT, P::CHAT_ReceiveMessage, w);
}
}  // namespace

namespace LocalChat {
const std::vector<std::string>& phrases() {
    static const std::vector<std::string> p = {"大家好！", "来一局吧？", "谢谢，玩得开心！"};
    return p;
}

void install(LocalGameServer& server, LocalWorld& world) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // channel, sub-channel, name, text
    s->serve(P::MAIN_CHAT, P::CHAT_SendMessage, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) {
            s->refuse(r.conn, r.mainId, r.subId, kNoRole);
            return;
        }
        const int channel = r.fields.getInt(0), subChannel = r.fields.getInt(1);
        const std::string name = r.fields.getString(2), text = r.fields.getString(3);
        if (channel == kWorld) {
            int& count = subChannel == 0 ? role->hornNum : role->colorHornNum;
            if (count > 0) --count;
            XoFieldWriter w;
            w.writeInt(subChannel == 0 ? role->hornNum : -1).writeInt(subChannel == 0 ? -1 : role->colorHornNum);
            s->send(r.conn, P::MAIN_CHAT, P::CHAT_GetHornNumberOk, w);
        }
        if (channel != kWhisper) {
            sendLine(*s, r.conn, channel, subChannel, role, -1, name, text);
            return;
        }
        // A private line names its partner: a sample player or a role of this server.
        const LocalFriends::Player* sample = LocalFriends::samplePlayerNamed(name);
        const LocalRole* partner = sample ? nullptr : wd->roleNamed(name);
        if (!sample && !partner) {
            sendLine(*s, r.conn, kWhisper, 0, nullptr, 0, name, "没有找到玩家 " + name);
            return;
        }
        const int partnerId = sample ? sample->playerId : partner->playerId;
        sendLine(*s, r.conn, kWhisper, 0, role, partnerId, name, text);
        const std::vector<int> online = wd->onlineRoles();
        const bool reachable =
            sample ? sample->online : std::find(online.begin(), online.end(), partnerId) != online.end();
        if (!reachable) sendLine(*s, r.conn, kWhisper, 0, nullptr, 0, name, name + " 不在线，对方上线后可收到消息");
    });
    s->serve(P::MAIN_CHAT, P::CHAT_GetShortcutList, [s](const Request& r) {
        XoVectorString v;
        for (auto& p : phrases()) v.push(p);
        XoFieldWriter w;
        w.writeStrings(v);
        s->send(r.conn, P::MAIN_CHAT, P::CHAT_GetShortcutListOk, w);
    });
}
}  // namespace LocalChat
