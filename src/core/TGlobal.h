#pragma once
// The client's global state object, alive for the whole run.
#include <optional>
#include <string>
#include <vector>

#include "core/saved/TSavedValue.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TGlobal : public XoSingleton<TGlobal>, public XoObject {
public:
    TGlobal();

    // ---- Screen switching and the game connection (TGlobal.cpp) -----------

    // Layout name of the screen that backScene returns to; none at start.
    std::optional<std::string> m_sPrveSceneName;
    // Whole seconds left until the next heartbeat.
    int m_nHandshakeCountDown = 10;

    // Sets the countdown back to the heartbeat interval of TConfig.
    void resetHandshakeCountDown();
    // Lowers the countdown by one and gives the new value.
    int countDownHandshake();
    // Result callback of the game-server connection (sender TGlobal).
    void fnStartSocketCb(int code);
    // Back to the start scene and the server directory.
    void socketFailProcess();
    // Callback of the "logged in elsewhere" alert: RET_CONFIRM returns to the login screen.
    void showRoleActorRepeat(int code);
    // Reports the interface the player is in; the flag is true on Android only.
    void changeChatChannel(int interfaceId);

    // ---- end of screen switching ------------------------------------------

    // ---- Global state (TGlobalState.cpp) -----------------------------------

    // Battle modes: the values of the battle-mode fields and of the pairing request.
    static constexpr int BATTLE_MODE_CRAZED = 1;    // duel mode
    static constexpr int BATTLE_MODE_HEGEMONY = 2;  // programme mode
    static constexpr int BATTLE_MODE_PACKAGE = 3;   // stage mode
    static constexpr int BATTLE_MODE_TEAM = 4;      // team battle
    static constexpr int BATTLE_MODE_TRIALS = 5;    // activity trials
    static constexpr int BATTLE_MODE_MEET = 6;      // challenge between two players

    // The sound settings, saved whole in "soundSetting.db" at every flip. A key
    // the file lacks reads as off.
    struct SoundSet {
        bool m_bMusicBackground = true;
        bool m_bMusicEffect = true;
        bool m_bIsMute = false;
        TSavedValue toTable() const;
        static SoundSet fromTable(const TSavedValue& table);
    };

    // The logged-in player: empty until the first role login. The level and the
    // membership level are none right after a change of role, so that the fill
    // that follows raises no level-up pop-up.
    struct Player {
        std::string serverName;
        std::optional<int> playerId;  // none before the first role login
        std::string playerName;
        int playerHeadIcon = 0;
        std::optional<int> playerLevel;
        int playerSex = 0;  // 0 male, 1 female
        bool playerAuthenticate = false;
        std::string playerTitle;
        bool playerIsVip = false;
        std::optional<int> playerVipLevel;  // 0 for a player who never was a member
        std::string weiBoId;
        std::string weiBoPicUrl;
        int playerTickets = 0;  // diamonds
        int playerGold = 0;
        int playCount = 0;
        int charmCount = 0;
        int winCount = 0;
        int winnIng = 0;  // win rate in percent
        int godCount = 0;
        int fleeIng = 0;  // rate of matches left early, in percent
        int ringAnswerCount = 0;
        int exp = 0;
        int upgraDeexp = 0;
        std::string weiBoName;
        int hornNum = 0;
        int colorHornNum = 0;
    };

    // The current stage room of the programme mode, filled whole from the
    // room-entered message. Per-seat lists: element 0 is seat 1.
    struct CurRoom {
        int roomId = 0;
        int battleMode = 0;
        int playerNumMode = 0;
        int useSeatCount = 0;
        std::optional<int> answerSeconds;
        int wnersId = 0;  // the owner's player id
        std::vector<bool> seatUsed;
        std::vector<int> playerId;
        std::vector<std::string> playerName;
        std::vector<int> playerLevel;
        std::vector<int> playerSex;
        std::vector<int> playerHeadIcon;
        std::vector<std::string> playerTitle;
        std::vector<bool> playerIsVip;
        std::vector<int> playerVipLevel;
        std::vector<bool> playerIsAuthenticate;
        std::vector<int> playerMoney;
        std::vector<bool> playerIsReady;
        std::vector<bool> playerIsShow;
        int selectedPlayerIdnex = 0;
        int selectedPlayerDrop = 0;
        bool inBattleState = false;
        bool isReturnRoom = false;
        bool isEnterRoom = false;
        std::optional<std::string> changeSujectName;

        // The seat queries (src/modes/TCurRoom.cpp). Seats count from 1 over the
        // playerId list; a seat whose other list is too short reads as not
        // ready and not shown.
        // The first seat holding that player, -1 when none does (or no room yet).
        int GetSeatIndexFromPlayerId(int playerId) const;
        // Seats with a player (id not 0) still on the stage.
        int GetUndefeatedPlayerNum() const;
        // -1 below two undefeated players; else the lowest undefeated seat that
        // is not the owner's, -1 when there is none.
        int GetOneUndefeatPlayerIndex() const;
        // Seats both ready and shown, whatever their player id.
        int getReadyCount() const;
        // Whether seat n (from 1) is still on the stage.
        bool isShown(int seat) const;
        // Everyone on the stage is ready, and there are at least two of them.
        bool everyoneReady() const { return getReadyCount() == GetUndefeatedPlayerNum() && getReadyCount() > 1; }
    };

    struct Flags {
        int iFallPlayerId = 0;  // the fighter who fell off the stage last; 0 when none
    };

    struct Account {
        std::optional<std::string> m_sAccountName;
        std::optional<std::string> m_sAccountPassword;
    };

    bool m_gameRunning = false;      // the game server accepted the account login
    std::optional<int> m_iPlatform;  // set by Init
    int m_iFPS = 60;
    // The device identity, the login secret: log it only masked (XoLog::mask).
    std::optional<std::string> m_sDeviceHardFlag;
    SoundSet m_tSoundSet;
    Player m_tPlayer;
    CurRoom m_tCurRoom;
    Flags m_tFlags;
    Account m_tAccount;
    bool m_bIsFriendRemind = true;  // not saved: every start begins with reminders on

    // Start-up: platform, identity, saved server record, Weibo profiles, sound
    // settings, the audio player, the screenshot and head-picture folders.
    void Init();

    // Sound settings. Each flip changes the record, applies it to the audio
    // manager and writes the whole record at once; the new state is returned.
    bool switchMusicBackground();
    bool switchMusicEffect();
    bool switchMute();
    // Writes m_tSoundSet to "soundSetting.db".
    bool saveSoundSetting() const;
    // Applies m_tSoundSet to the audio manager: music, effects, then mute
    // (coming back from the background).
    void applySoundSetting() const;

    // Frame rate: ignored for 0 or less; applied to the UI system while a scene runs.
    void setFPS(int fps);
    int getFPS() const { return m_iFPS; }
    // Lower or raise by n; a result of 0 or less becomes 1.
    void DecFPS(int n);
    void IncFPS(int n);

    // The Weibo id bound to the role, the saved profile's name (else the role's
    // Weibo name) and the Weibo picture address.
    std::string getWeiboBindId() const;
    std::string getWeiboBindName() const;
    std::string getWeiboBindHeadIcon() const;

    // Release the engine's sprite frames, then its textures, no longer in use;
    // the flag is ignored.
    void gcOnEnter(bool flag = false);
    void gcOnExit(bool flag = false);

    // Forgets what belonged to the previous role when another role logs in.
    void cleanForLogOut();
    // ---- end of global state ------------------------------------------------
};
