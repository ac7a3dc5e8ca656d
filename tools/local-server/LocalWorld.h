#pragma once
// What the local server knows for the length of its run: accounts, their
// roles and the session of each game connection. Nothing is saved; a new run
// starts empty.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// A role with every value of the player record the client fills.
struct LocalRole {
    int playerId = 0;
    int accountId = 0;
    std::string playerName;
    int playerHeadIcon = 0;
    int playerLevel = 1;
    int playerSex = 0;  // 0 male, 1 female
    bool playerAuthenticate = false;
    std::string playerTitle;
    bool playerIsVip = false;
    int playerVipLevel = 0;
    int playerTickets = 100;  // diamonds
    int playerGold = 1000;
    int weiboShares = 0;                   // Weibo shares reported in this run
    int lotteryDraws = 0;                  // lottery draws made in this run
    std::vector<std::string> lotteryWins;  // their prizes, as display texts
    std::vector<int> purchases;            // shop items bought in this run
    bool newbieGiftClaimed = false;        // the newbie gift's claim was granted
    bool giftCodeUsed = false;             // a gift code was redeemed
    int suggestions = 0;                   // suggestion mails taken in this run
    int questionUploads = 0;               // questions stored by the question upload in this run
    std::vector<int> claimedTasks;         // tasks whose reward was granted in this run
    int shownTitleId = 0;                  // the title chosen to show beside the name, 0 none
    std::vector<int> claimedActiveTiers;   // daily activity tiers whose reward was granted in this run
    int playCount = 0;
    int charmCount = 0;
    int winCount = 0;
    int winnIng = 0;  // percent
    int godCount = 0;
    int fleeIng = 0;  // percent
    int ringAnswerCount = 0;
    int exp = 0;
    int upgraDeexp = 100;
    int hornNum = 0;
    int colorHornNum = 0;
    std::string device;  // what the client said at creation
    std::string area;
};

struct LocalAccount {
    int id = 0;
    std::string accountName;
    // A keyed hash of the password (never the password itself); empty for an
    // account made by a Weibo login, which has no password.
    std::string passwordHash;
    std::string weiBoId, weiBoName, weiBoPicUrl;
    // The profile form's eight texts (e-mail first), empty until saved.
    std::array<std::string, 8> profile;
    std::vector<int> roles;  // player ids, in order of creation
};

// One game connection's state.
struct LocalSession {
    int accountId = 0;     // 0: no account logged in
    int playerId = 0;      // 0: no role logged in
    int interfaceId = -1;  // last interface the client reported
    // The player-info message this connection's client was last given (the
    // role login's values count): a change of the record is pushed.
    std::string shownPlayerInfo;
};

class LocalWorld {
public:
    static constexpr int kMaxNameCharacters = 12;  // the create-role box's limit
    static constexpr int kBoyFace = 35, kGirlFace = 36;

    explicit LocalWorld(std::string serverName = "本地服务器", uint32_t seed = std::random_device{}());

    const std::string& serverName() const { return m_serverName; }

    // Account login: the first login of a name makes the account with that
    // password; a later one must give the same password. The account's id, or
    // none with the text for the player in `error`.
    std::optional<int> loginAccount(const std::string& accountName, const std::string& password, std::string& error);
    // Weibo login: the account bound to the Weibo id, made at its first login.
    // An empty id or "NULL" (the client's text for a missing one) is not bound: none.
    std::optional<int> loginWeibo(const std::string& weiBoId, const std::string& weiBoName,
                                  const std::string& weiBoPicUrl);

    // Role creation; the new role's player id, or none with the reason.
    std::optional<int> createRole(int accountId, const std::string& name, int sex, int headIcon,
                                  const std::string& device, const std::string& area, std::string& error);
    // Why a name cannot be a role's, or none when it can (taken names included).
    std::optional<std::string> nameProblem(const std::string& name) const;
    // Gives a role another name; false with the reason when the name cannot be its.
    bool renameRole(int playerId, const std::string& name, std::string& error);
    // A name for that sex that follows the rules and is not taken.
    std::string randomName(int sex);

    LocalAccount* account(int id);
    LocalRole* role(int playerId);
    LocalRole* roleByName(int accountId, const std::string& name);
    // The role of that name on this server, whoever owns it; none when there is none.
    LocalRole* roleNamed(const std::string& name);
    // Player ids of the roles logged in on some connection, in id order.
    std::vector<int> onlineRoles() const;
    // The names of an account's roles, in order of creation.
    std::vector<std::string> roleNames(int accountId) const;

    // Sessions by connection id.
    LocalSession& session(int connId) { return m_sessions[connId]; }
    void endSession(int connId) { m_sessions.erase(connId); }
    // Every session, by connection id.
    std::map<int, LocalSession>& sessions() { return m_sessions; }
    // Other connections whose session holds this account.
    std::vector<int> sessionsOfAccount(int accountId, int exceptConn) const;
    // The connection whose session holds this role, or none.
    std::optional<int> connectionOfRole(int playerId) const;

    // Characters (code points) of a UTF-8 text; none when it is not UTF-8.
    static std::optional<int> characterCount(std::string_view text);

private:
    std::string hashPassword(const std::string& password) const;

    std::string m_serverName;
    std::mt19937 m_random;
    std::array<unsigned char, 32> m_hashKey{};
    int m_nextAccount = 1, m_nextPlayer = 10001;
    std::map<int, LocalAccount> m_accounts;
    std::map<std::string, int> m_accountByName;
    std::map<std::string, int> m_accountByWeibo;
    std::map<int, LocalRole> m_roles;
    std::map<std::string, int> m_roleByName;
    std::map<int, LocalSession> m_sessions;
};
