#pragma once
// The message table of the game-server protocol: every main id (a group of
// messages), and every message with its sub id, direction and fields, from
// the rows of AllMessages.def; the record types made from the same rows are in
// Messages.h. The client, the test kit, the local server and docs/protocol.md
// all take the wire's numbers and shapes from here.
//
// Every main id and every sub id is 0..127, because the error message names
// the refused request's ids in small ("t") fields. Main ids are unique; a sub
// id is unique within its group only (the same number recurs in other groups,
// and may equal a main id).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket/KProtocolSender.h"
#include "platform/socket/XoMessageDispatcher.h"
#include "platform/socket/XoWireCodec.h"

// X(name, number)
#define TPROTOCOL_MAIN_IDS(X) \
    X(MAIN_ERROR, 127)        \
    X(MAIN_ACCOUNT, 10)       \
    X(MAIN_BULLETINT, 11)     \
    X(MAIN_SYSTEM, 1)         \
    X(MAIN_BATTLE, 12)        \
    X(MAIN_ROOM, 13)          \
    X(MAIN_PLAYER, 14)        \
    X(MAIN_FRIEND, 15)        \
    X(MAIN_MAIL, 16)          \
    X(MAIN_TASK, 17)          \
    X(MAIN_TRATE, 18)         \
    X(MAIN_POINTS, 19)        \
    X(MAIN_SKILL, 20)         \
    X(MAIN_LOTTERY, 21)       \
    X(MAIN_VIP, 22)           \
    X(MAIN_CHAT, 23)          \
    X(MAIN_GIFT, 24)          \
    X(MAIN_TITLE, 25)         \
    X(MAIN_SUBJECT, 26)       \
    X(MAIN_EXCHANGECODE, 27)  \
    X(MAIN_PURCHASE, 28)      \
    X(MAIN_WALL, 29)

// Who sends a message.
enum class TDirection { ToServer, ToClient, Both };

struct TProtocol {
#define TPROTOCOL_DEFINE_MAIN(name, number) static constexpr int name = number;
    TPROTOCOL_MAIN_IDS(TPROTOCOL_DEFINE_MAIN)
#undef TPROTOCOL_DEFINE_MAIN
#define QUIZ_MESSAGE(group, name, number, direction, fields) static constexpr int name = number;
#define QUIZ_ID(group, name, number) static constexpr int name = number;
#include "protocol/AllMessages.def"

    // The highest number an id may have (the error message's small fields).
    static constexpr int kMaxId = 127;

    struct MainEntry {
        const char* name;
        int id;
    };
    struct SubEntry {
        const char* group;  // name of the main id
        const char* name;
        int mainId;
        int subId;
    };
    // Every main id, and every sub id with its group, in table order.
    static std::span<const MainEntry> mains();
    static std::span<const SubEntry> subs();
    // The entry of a name; none when the table has no such name.
    static const MainEntry* findMain(std::string_view name);
    static const SubEntry* findSub(std::string_view name);
    // "ACCOUNT_Login" for (10, 9); "main/sub" in numbers for a pair the table lacks.
    static std::string nameOf(int mainId, int subId);

    // One message's shape (TPROTOCOL_SHAPES).
    struct Shape {
        const char* group;
        const char* name;
        int mainId, subId;
        TDirection direction;
        const char* types;   // the field-type string
        const char* fields;  // the names in order, space-separated; '*' ends a sealed text's name

        bool sentByClient() const { return direction != TDirection::ToClient; }
        bool sentByServer() const { return direction != TDirection::ToServer; }
        int fieldCount() const;
        // Field `index` (from 0): its name (without the mark), type letters ("i", "vs"), whether sealed.
        std::string fieldName(int index) const;
        std::string fieldType(int index) const;
        bool sealed(int index) const;
        // Whether each field is sealed, in order.
        std::vector<bool> sealedFields() const;
    };
    static std::span<const Shape> shapes();
    // The shape of a message; none for one the client neither sends nor receives.
    static const Shape* shapeOf(int mainId, int subId);
    static const Shape* findShape(std::string_view name);
    // The shape of a message that `sender` may send (a fault line when there is none).
    static const Shape* shapeFor(int mainId, int subId, TDirection sender);
    // Whether `types` are the fields of a message that `sender` sends (for a
    // reply, its shape or one of its other layouts), with the reason when not.
    static bool fits(int mainId, int subId, TDirection sender, std::string_view types, std::string& why);

    // The other layouts of replies (QUIZ_LAYOUT rows), each as a shape sent by the server.
    static std::span<const Shape> layouts();
    // Whether a reply has other layouts (its registrations are exact).
    static bool hasLayouts(int mainId, int subId);
    // The shape or other layout of a reply whose field types are `types`; none when neither is.
    static const Shape* layoutOf(int mainId, int subId, std::string_view types);

    // ---- the client's side (defined in src/net/TProtocolClient.cpp, part of the client) ----

    // Registers a handler "object:method" for a message the server sends, with
    // the table's field types, or with `types` when given (the shape's or one
    // of the reply's other layouts). Ids are numbers or their decimal texts. A
    // message without such a shape or layout is refused with a fault line (false).
    // With a record reader (TMessage::deliverBody), the handler takes its record.
    static bool reg(XoMsgId mainId, XoMsgId subId, const std::string& handler, const char* types = nullptr,
                    XoRecordReader reader = nullptr);
    // Removes that registration; one that is not held is left alone.
    static void unreg(XoMsgId mainId, XoMsgId subId, const std::string& handler, const char* types = nullptr);
    // The field types the table gives a registration for those ids ("" when none).
    static std::string replyTypes(XoMsgId mainId, XoMsgId subId);
    // A new message builder for the pair, checked against the request's shape;
    // none while TNetManager is not connected, and none (with a fault line) for
    // a message the client does not send.
    static KProtocolSenderPtr getSender(int mainId, int subId);
};
