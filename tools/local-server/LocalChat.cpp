/*
 * Routes chat lines between the connections of the local server. World lines cost a horn and go to
 * all logged-in sessions, current-channel lines go to those at the sender's place, and private
 * lines go to one partner and back to the sender. A private line to a role without a connection
 * waits in a store shared by two handlers: sending fills it, and the receiver's next channel
 * report empties it.
 */
#include "tools/local-server/LocalChat.h"

#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalFriends.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;
constexpr const char* kNoRole = "请先登录角色";
constexpr const char* kNoHorn = "喇叭数量不足";
constexpr int kWorld = 0, kCurrent = 1, kWhisper = 4;

// The local time as the chat lines carry it: "MM-dd HH:mm".
std::string lineTime() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m-%d %H:%M", &tm);
    return buf;
}

// One chat line as it goes out; a line without a sender is the server's notice.
struct Line {
    int channel = 0, subChannel = 0;
    int senderId = 0;
    std::string senderName;
    int receiverId = 0;
    // The time is taken when the line is built, so a held line shows when it was sent, not when it
    // was delivered.
    std::string receiverName, text, time = lineTime();
    int senderHead = -1, senderSex = 0;
    bool senderVip = false;

    // A null sender leaves the defaults in place: id 0, an empty name and head -1, which marks the
    // server's notice. In the initialisers the name in brackets is the parameter, not the member
    // it hides.
    Line(int channel, int subChannel, const LocalRole* sender, int receiverId, std::string receiverName,
         std::string text)
        : channel(channel),
          subChannel(subChannel),
          receiverId(receiverId),
          receiverName(std::move(receiverName)),
          text(std::move(text)) {
        if (!sender) return;
        senderId = sender->playerId, senderName = sender->playerName, senderHead = sender->playerHeadIcon;
        senderSex = sender->playerSex, senderVip = sender->playerIsVip;
    }
};

void sendLine(LocalGameServer& server, int conn, const Line& l) {
    server.sendRecord(conn, TMessage::CHAT_ReceiveMessage{.channel = l.channel,
                                                          .subChannel = l.subChannel,
                                                          .senderId = l.senderId,
                                                          .senderName = l.senderName,
                                                          .receiverId = l.receiverId,
                                                          .receiverName = l.receiverName,
                                                          .text = l.text,
                                                          .time = l.time,
                                                          .senderHeadId = l.senderHead,
                                                          .senderSex = l.senderSex,
                                                          .senderIsVip = l.senderVip});
}

// Private lines to roles that were not online, by receiver, until the receiver's next login.
struct Held {
    std::map<int, std::deque<Line>> byReceiver;
    void keep(int receiverId, Line line) {
        auto& lines = byReceiver[receiverId];
        lines.push_back(std::move(line));
        // Over the limit the oldest line is dropped, so a receiver gets the latest ones.
        if (lines.size() > LocalChat::kMaxHeldLines) lines.pop_front();
    }
};
}  // namespace

namespace LocalChat {
const std::vector<std::string>& phrases() {
    static const std::vector<std::string> p = {"大家好！", "来一局吧？", "谢谢，玩得开心！"};
    return p;
}

// The horn payment comes in from outside, so the chat does not depend on the backpack. With an
// empty spendHorn all world lines are refused.
void install(LocalGameServer& server, LocalWorld& world, SpendHorn spendHorn) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;
    auto held = std::make_shared<Held>();

    // interface id, platform flag: the player's place, which is his current
    // channel; the first report after a role login brings the private lines
    // held for him.
    s->serve(P::MAIN_CHAT, P::CHAT_ChangeChannel, [s, wd, held](const Request& r) {
        LocalSession& session = wd->session(r.conn);
        // Stored before the role check, so a connection without a role has a place as well.
        session.interfaceId = LocalGameServer::record<TMessage::CHAT_ChangeChannel>(r).interfaceId;
        auto it = held->byReceiver.find(session.playerId);
        if (!session.playerId || it == held->byReceiver.end()) return;
        // Taken out and erased before sending, so a later report does not bring the same lines
        // again. They go out oldest first.
        const std::deque<Line> lines = std::move(it->second);
        held->byReceiver.erase(it);
        for (const Line& l : lines) sendLine(*s, r.conn, l);
    });

    // channel, sub-channel, name, text
    s->serve(P::MAIN_CHAT, P::CHAT_SendMessage, [s, wd, held, spendHorn](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role) return s->refuse(r.conn, r.mainId, r.subId, kNoRole);
        const auto q = LocalGameServer::record<TMessage::CHAT_SendMessage>(r);
        const int channel = q.channel, subChannel = q.subChannel;
        const std::string &name = q.name, &text = q.text;
        if (channel == kWorld || channel == kCurrent) {
            // The world hears a horn; the current channel is everyone at the sender's place.
            if (channel == kWorld) {
                // The horn is paid before anything is sent; a refusal here means nobody hears the
                // line.
                if (!spendHorn || !spendHorn(*role, subChannel)) return s->refuse(r.conn, r.mainId, r.subId, kNoHorn);
                // The new count goes only to the sender. The kind that was not spent is sent as
                // -1, so a plain horn from twelve gives 11 and -1.
                s->sendRecord(
                    r.conn, TMessage::CHAT_GetHornNumberOk{.hornNum = subChannel == 0 ? role->hornNum : -1,
                                                           .colorHornNum = subChannel == 0 ? -1 : role->colorHornNum});
            }
            const Line line(channel, channel == kWorld ? subChannel : 0, role, -1, name, text);
            const int place = wd->session(r.conn).interfaceId;
            // The sender is reached through this loop like the others, so no separate copy is sent
            // to him. Sessions without a role are passed over.
            for (auto& [conn, session] : wd->sessions())
                if (session.playerId && (channel == kWorld || session.interfaceId == place)) sendLine(*s, conn, line);
            return;
        }
        // A line on any other channel goes back to its sender alone.
        if (channel != kWhisper) return sendLine(*s, r.conn, Line(channel, subChannel, role, -1, name, text));
        // A private line names its partner: a sample player or a role of this server.
        const LocalFriends::Player* sample = LocalFriends::samplePlayerNamed(name);
        // Sample players come first: a role with the same name as one cannot be reached by a
        // private line.
        LocalRole* partner = sample ? nullptr : wd->roleNamed(name);
        // Writing to oneself gets the same notice as an unknown name.
        if ((!sample && !partner) || partner == role)
            return sendLine(*s, r.conn, Line(kWhisper, 0, nullptr, 0, name, "没有找到玩家 " + name));
        const Line line(kWhisper, 0, role, sample ? sample->playerId : partner->playerId, name, text);
        // The sender gets his own line first, so the notice that the partner is offline comes
        // below it.
        sendLine(*s, r.conn, line);
        const std::optional<int> partnerConn = partner ? wd->connectionOfRole(partner->playerId) : std::nullopt;
        if (partnerConn) return sendLine(*s, *partnerConn, line);
        // An online sample player has no connection to send to, so the sender's copy is all there
        // is.
        if (sample && sample->online) return;
        if (partner) held->keep(partner->playerId, line);
        // Reached when the partner is offline; the notice has no sender but carries the partner's
        // name as receiver.
        sendLine(*s, r.conn, Line(kWhisper, 0, nullptr, 0, name, name + " 不在线，对方上线后可收到消息"));
    });
    s->serve(P::MAIN_CHAT, P::CHAT_GetShortcutList, [s](const Request& r) {
        s->sendRecord(r.conn, TMessage::CHAT_GetShortcutListOk{.phrases = XoVectorString(phrases())});
    });
}
}  // namespace LocalChat
