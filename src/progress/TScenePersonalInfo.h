#pragma once
// The profile card "ScenePersonalInfo" of one player: server and id, name,
// shown title, level and experience, full-figure head, sex icon or membership
// badge, six statistics, and the Weibo picture and link.
//
// Two modes: the player's own page (embedded in the personal centre, or as a
// pop-up when a flag is given) with the titles, Weibo share, question upload,
// profile form and rename pen; and any other player's pop-up card with the
// friend actions: add, charm, private chat, challenge, gift, delete or
// blacklist, each usable by the relation to that player and whether he is
// online and free.
//
// A player's Weibo picture is downloaded once a run into the folder "head" of
// the writable directory ("weibo" and the player id); a download that failed
// leaves the placeholder and is tried again by the next card of that player.
#include <optional>
#include <set>
#include <string>

#include "core/TGlobal.h"
#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "progress/TProtocolProcessorScenePersonalInfo.h"

class TScenePersonalInfo : public XoSingleton<TScenePersonalInfo>,
                           public TScreen,
                           public TProtocolProcessorScenePersonalInfo::Screen {
public:
    static constexpr const char* kLayoutName = "ScenePersonalInfo";
    static constexpr const char* kRowLayout = "UIPlayerInfoItem";
    // Relation codes of the friend-info reply.
    static constexpr int NOT_FRIEND = 0, FRIEND = 1, BLACKLISTED = 2;
    // Change kinds handed to the friends screen.
    static constexpr int CHANGE_ADDED = TProtocolProcessorScenePersonalInfo::CHANGE_ADDED,
                         CHANGE_DELETED = TProtocolProcessorScenePersonalInfo::CHANGE_DELETED,
                         CHANGE_BLACKLISTED = TProtocolProcessorScenePersonalInfo::CHANGE_BLACKLISTED;

    struct PlayerData {
        int playerId = 0;
        std::string playerName;
        int playerHeadIcon = 0;
        int playerSex = 0;
        bool playerIsVip = false;
        int charmCount = 0;
        int isFriend = NOT_FRIEND;
    };

    TScenePersonalInfo();

    // ---- state ----
    XoUIElement* m_Root = nullptr;
    int m_PlayerId = -1;
    std::string m_WeiBoId;
    PlayerData m_PlayerData;
    std::set<int> m_tHeadImageCache;
    std::string m_sHeadImageFolder = "head";
    int m_preFaceId = -1;

    // ---- ways in ----
    // Builds the card under the parent (else the running frame) and gives its
    // root. The own id without a flag is the embedded own page; with any flag
    // the own card as a pop-up; any other id another player's card.
    XoUIElement* createPersonalInfo(int playerId, XoUIElement* parent, std::optional<int> flag = std::nullopt);
    void onTabPersonalInfo();
    void onTabOtherPeoPleInfo();
    // The Weibo account changed: the picture folder emptied and the cache with it.
    void changeWeiboAccount();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // ---- replies ----
    // Both filling replies carry the player record of the role-login reply (without the Weibo name).
    using Record = TGlobal::Player;
    void fillCard(const Record& record) override;
    void friendInfoBack(const Record& record, int isFriend, bool isOnline, bool isBattle) override;
    void weiboInfoBack(const std::string& shareText) override;
    // A friend reply of that change kind: relation, buttons, tip, the friends screen.
    void friendChangeBack(int changeKind) override;
    void sendCharmBack(bool sent, const std::string& text) override;
    int cardPlayerId() const override { return m_PlayerId; }
    // The charm's loading box ended: on its time-out the charm reply's handler goes.
    void charmLoadingCallback(XoObject* sender, int code);

    // ---- friend actions ----
    void setButtonEnable(int isFriend, bool isOnline, bool isBattle);
    void updateCharismaticAddOne();
    void resetPage(int changeKind);

    // ---- controls ----
    void onReturnCleanup(XoUIElement* button);
    void onButtonAchievement(XoUIElement* button);
    void onButtonWeiboShare(XoUIElement* button);
    void onButtonUpload(XoUIElement* button);
    void onEditButtonInfomation(XoUIElement* button);
    void onSignbroadPen(XoUIElement* button);
    void changeNameCallback(XoObject* sender, int code);
    void onButtonWeiboLink(XoUIElement* button);
    void onButtonAddFriend(XoUIElement* button);
    void onButtonCharismatic(XoUIElement* button);
    void onButtonPrivateChat(XoUIElement* button);
    void onButtonPK(XoUIElement* button);
    void onButtonGift(XoUIElement* button);
    void onButtonDelete(XoUIElement* button);
    void onButtonSure(XoUIElement* button);
    void onButtonCancel(XoUIElement* button);
    void addOneDone(XoUIElement* label);

    // The public page of a Weibo account: the Tencent host with "/" and the
    // account's id for an id beginning "tencent", else the Sina host with
    // "/u/"; the account's id is the text after the first underscore (the whole
    // id when it has none), percent-encoded as one path segment.
    static std::string weiboPageUrl(const std::string& weiBoId);
    static bool isTencent(const std::string& weiBoId) { return weiBoId.rfind("tencent", 0) == 0; }
    // "head/weibo<id>", relative to the writable directory.
    std::string weiboPicturePath(int playerId) const;
    // The experience bar's percentage: none of a threshold of 0.
    static double expPercent(int exp, int upgraDeexp);

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // A card opened as a pop-up takes every key while it is open: the arrows
    // walk over its shown buttons, OK presses the one the ring marks, back
    // closes the delete box when it is open, else the card. The embedded own
    // page leaves the keys to the personal centre.
    void onKey(int key) override;

private:
    bool isOwnId(int playerId) const;
    void filterOperations();
    void fillStatistics(const Record& record);
    void showWeiboPictures(const std::string& file);
    void startPictureDownload(const std::string& url);
    void flyRingButtons();
    void showFace();
    void ringButtonsTouchable(bool charm, bool chat, bool challenge, bool gift, bool del);
    void setTouchable(const char* name, bool on);
    void setShown(const char* name, bool on);
    bool isTouchable(const char* name) const;
    TFocusWalk m_walk;
    // The card in view is a pop-up (it took the keys and the ring).
    bool m_popUp = false;
};
