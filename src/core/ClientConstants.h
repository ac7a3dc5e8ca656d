#pragma once
// Values the whole client shares, fixed when it is built: message layer,
// message priorities and kinds, result codes, input limits, default head icons,
// chat channels, interface ids and remote-control keys. Platform ids are
// PLATFORM_* of platform/base/XoTypes.h.
#include "platform/base/XoTypes.h"

// Takes anything and does nothing.
template <class... A>
inline void doNone(A&&...) {}

// The message layer that every screen frame carries.
inline constexpr int MSG_MANAGER_ZORDER = 50000;
inline constexpr const char* UI_MSGMANAGER = "node_msgmanager";

// Message priorities.
enum : int {
    PRI_COUNT = 5,
    PRI_HIGHEST = 5,
    PRI_HIGH = 4,
    PRI_STANDARD = 3,
    PRI_LOW = 2,
    PRI_LOWEST = 1,
};

// Message kinds (1 to 3 are the chat banners).
enum : int {
    MSG_TYPE_AUTODISAPPEAR = 0,
    MSG_TYPE_COMMONSONA = 1,
    MSG_TYPE_COLORSONA = 2,
    MSG_TYPE_SCROLLOUT = 3,
    MSG_TYPE_LOADING = 4,
    MSG_TYPE_CONFIRM = 5,
    MSG_TYPE_CONFIRMCANCEL = 6,
    MSG_TYPE_CLOSE = 7,
};

// Result codes: the second argument of every result callback.
enum : int {
    RET_TIMEOUT = 0,
    RET_SUCCESS = 1,
    RET_FAILED = 2,
    RET_DISCONNECT = 3,
    RET_CONFIRM = 4,
    RET_CANCEL = 5,
    RET_CLOSE = 6,
    RET_MANUALCLOSE = 7,
    RET_EXCEPTION = 8,
};

// Button kinds.
enum : int { BTN_CONFIRM = 0, BTN_CANCEL = 1, BTN_CLOSE = 2 };

// Input limits, in characters as the edit box counts them.
inline constexpr int SUGGEST_MINLENGTH = 20;
inline constexpr int SUGGEST_MAXLENGTH = 80;
inline constexpr int EMAIL_NickMAXLENGTH = 24;
inline constexpr int EMAIL_CONTENTMAXLENGTH = 300;
inline constexpr int EMAIL_THTMEMAXLENGTH = 20;
struct CheckLength {
    static constexpr int EmailNickMaxLength = EMAIL_NickMAXLENGTH;
    static constexpr int EmailContentMaxLength = EMAIL_CONTENTMAXLENGTH;
    static constexpr int EmailThemeMaxLength = EMAIL_THTMEMAXLENGTH;
    static constexpr int SuggestMaxLength = SUGGEST_MAXLENGTH;
    static constexpr int SuggestMinLength = SUGGEST_MINLENGTH;
};

// Head icons of a new role by sex (0 male, 1 female).
inline constexpr int DEFAULT_BOY_FACE_ID = 35;
inline constexpr int DEFAULT_GIRL_FACE_ID = 36;

// Chat channels and horn sub-channels.
enum : int {
    CHANNEL_WORLD = 0,
    CHANNEL_CURRENT = 1,
    CHANNEL_GUILD = 2,
    CHANNEL_TEAM = 3,
    CHANNEL_WHISPER = 4,
    CHANNEL_SYSTEM = 5,
};
enum : int { SUBCHANNEL_COMMONSONA = 0, SUBCHANNEL_COLORSONA = 1 };

// Interface ids: a screen reports its own on entry (changeChatChannel of
// TGlobal); promotion messages name jump targets with the same ids.
enum : int {
    Chat_Channel_Island = 1,
    Chat_Channel_1V1 = 2,
    Chat_Channel_WorldKing = 3,
    Chat_Channel_SubjectPackage = 4,
    Chat_Channel_Group = 5,
    Chat_Channel_Rangking = 6,
    Chat_Channel_Mail = 7,
    Chat_Channel_Frind = 8,
    Chat_Channel_Mission = 9,
    Chat_Channel_Shop = 10,
    Chat_Channel_Gift = 11,
    Chat_Channel_Lottery = 12,
    Chat_Channel_Active = 13,
    Chat_Channel_News = 14,
    Chat_Channel_PackageBag = 15,
    Chat_Channel_Skill = 16,
    Chat_Channel_Achievement = 17,
    Chat_Channel_illustratedHandbook = 18,
    Chat_Channel_UpLoad = 19,
    Chat_Channel_CompleteInfo = 20,
    Chat_Channel_VIP = 21,
    Chat_Channel_Room = 22,
    Chat_Channel_Battle = 23,
};

// Remote-control keys as the host reports them to a screen.
enum : int { KEY_LEFT = 4, KEY_UP = 5, KEY_RIGHT = 6, KEY_DOWN = 7, KEY_OK = 8, KEY_EXIT = 9 };

// Looks of the focus ring.
enum : int {
    FOUCE_TYPE1 = 1,
    FOUCE_TYPE2 = 2,
    FOUCE_TYPE3 = 3,
    FOUCE_TYPE4 = 4,
    FOUCE_TYPE5 = 5,
    FOUCE_TYPE6 = 6,
    FOUCE_TYPE7 = 7,
};
