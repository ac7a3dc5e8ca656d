/*
 * Keeps accounts, roles and sessions in memory and enforces the rules on names, passwords and role
 * ownership. Ids tie the maps together: a session holds an account id and a player id, an account
 * lists its player ids, and the name and Weibo indexes lead back to ids. Creating or renaming a
 * role must keep those indexes in step. Account and role pointers point into std::map entries,
 * which stay put when others are added. Nothing here locks, so calls must not overlap between
 * threads.
 */
#include "tools/local-server/LocalWorld.h"

#include <sodium.h>

#include <algorithm>
#include <iterator>

namespace {
const char* const kSurnames[] = {"李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙"};
const char* const kBoyNames[] = {"浩然", "子轩", "宇航", "俊杰", "明哲", "天佑", "博文", "志强"};
const char* const kGirlNames[] = {"雨涵", "欣怡", "梓涵", "诗琪", "思雨", "佳怡", "可馨", "梦瑶"};

const char* const kBadName = "输入字数或格式有误！";

// Also true for an empty text, which is how nameProblem() catches a missing name.
bool onlySpaces(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t') return false;
    return true;
}
}  // namespace

// The key is drawn per world, so password hashes can be compared only within the same LocalWorld.
// sodium_init() returns 1 when the library is already initialised, hence the test for >= 0.
LocalWorld::LocalWorld(std::string serverName, uint32_t seed) : m_serverName(std::move(serverName)), m_random(seed) {
    if (sodium_init() >= 0) randombytes_buf(m_hashKey.data(), m_hashKey.size());
}

// Returns 32 raw bytes, not text; they may include zeros, so use the string's size and never treat
// it as a C string.
std::string LocalWorld::hashPassword(const std::string& password) const {
    std::string out(32, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), out.size(),
                       reinterpret_cast<const unsigned char*>(password.data()), password.size(), m_hashKey.data(),
                       m_hashKey.size());
    return out;
}

std::optional<int> LocalWorld::loginAccount(const std::string& accountName, const std::string& password,
                                            std::string& error) {
    if (accountName.empty()) {
        error = "账号不能为空";
        return std::nullopt;
    }
    std::string hash = hashPassword(password);
    auto it = m_accountByName.find(accountName);
    if (it == m_accountByName.end()) {
        LocalAccount a;
        int id = a.id = m_nextAccount++;
        a.accountName = accountName;
        a.passwordHash = hash;
        m_accountByName[accountName] = id;
        m_accounts[id] = std::move(a);
        return id;
    }
    LocalAccount& a = m_accounts[it->second];
    // An empty stored hash means an account without a password. The size test must precede
    // sodium_memcmp, which reads hash.size() bytes from both sides.
    if (a.passwordHash.empty() || a.passwordHash.size() != hash.size() ||
        sodium_memcmp(a.passwordHash.data(), hash.data(), hash.size()) != 0) {
        error = "账号或密码错误";
        return std::nullopt;
    }
    return a.id;
}

std::optional<int> LocalWorld::loginWeibo(const std::string& weiBoId, const std::string& weiBoName,
                                          const std::string& weiBoPicUrl) {
    if (weiBoId.empty() || weiBoId == "NULL") return std::nullopt;
    auto it = m_accountByWeibo.find(weiBoId);
    int id;
    if (it == m_accountByWeibo.end()) {
        LocalAccount a;
        a.id = id = m_nextAccount++;
        a.accountName = weiBoId;
        a.weiBoId = weiBoId;
        // Only the Weibo index gets this id, so a Weibo id spelled like an account name does not
        // collide with that account.
        m_accountByWeibo[weiBoId] = id;
        m_accounts[id] = std::move(a);
    } else {
        id = it->second;
    }
    LocalAccount& a = m_accounts[id];
    // Runs for new and returning accounts alike, so a changed name is picked up, while "NULL"
    // keeps the stored one.
    if (weiBoName != "NULL") a.weiBoName = weiBoName;
    if (weiBoPicUrl != "NULL") a.weiBoPicUrl = weiBoPicUrl;
    return id;
}

std::optional<int> LocalWorld::characterCount(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++n) {
        unsigned char c = (unsigned char)s[i];
        // The lead byte's top bits give the sequence length; 0 means a stray continuation byte or
        // an invalid lead.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return std::nullopt;
        // The mask strips the length bits: for E6 9D 8E, len is 3, 0x7F >> 3 is 0x0F, and 6, 0x1D
        // and 0x0E combine to U+674E.
        uint32_t cp = len == 1 ? c : (c & (0x7F >> len));
        for (size_t k = 1; k < len; ++k) {
            unsigned char d = (unsigned char)s[i + k];
            if ((d & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by length, so C0 80 decodes to 0, falls below 0x80 and is rejected.
        if (cp < kMin[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
        i += len;
    }
    return n;
}

std::optional<std::string> LocalWorld::nameProblem(const std::string& name) const {
    if (onlySpaces(name)) return std::string("角色名不能为空");
    auto count = characterCount(name);
    if (!count || *count > kMaxNameCharacters) return std::string(kBadName);
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return std::string(kBadName);
    // A role's own current name counts as taken too, which is why renameRole() returns early for
    // an unchanged name.
    if (m_roleByName.count(name)) return std::string("该角色名已被使用");
    return std::nullopt;
}

// The name is not reserved: two calls may return the same one until createRole() stores it.
std::string LocalWorld::randomName(int sex) {
    const auto* given = sex == 1 ? kGirlNames : kBoyNames;
    const size_t givenCount = sex == 1 ? std::size(kGirlNames) : std::size(kBoyNames);
    std::uniform_int_distribution<size_t> pickSurname(0, std::size(kSurnames) - 1), pickGiven(0, givenCount - 1);
    std::string name;
    // There are 12 x 8 = 96 names per sex, so 64 random tries can miss a free one; the numbered
    // loop below then settles it.
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = std::string(kSurnames[pickSurname(m_random)]) + given[pickGiven(m_random)];
        if (!nameProblem(name)) return name;
    }
    // Every pick was taken: a number makes it free (three characters and up to nine digits).
    for (int n = 1;; ++n) {
        std::string numbered = name + std::to_string(n);
        if (!nameProblem(numbered)) return numbered;
    }
}

// An account can have one role. All checks run before the first write, so a failure changes
// nothing and uses up no player id.
std::optional<int> LocalWorld::createRole(int accountId, const std::string& name, int sex, int headIcon,
                                          const std::string& device, const std::string& area, std::string& error) {
    LocalAccount* a = account(accountId);
    if (!a) {
        error = "请先登录";
        return std::nullopt;
    }
    if (!a->roles.empty()) {
        error = "该账号已有角色";
        return std::nullopt;
    }
    if (sex != 0 && sex != 1) {
        error = "请先选择人物性别!";
        return std::nullopt;
    }
    if (auto problem = nameProblem(name)) {
        error = *problem;
        return std::nullopt;
    }
    LocalRole r;
    r.playerId = m_nextPlayer++;
    r.accountId = accountId;
    r.playerName = name;
    r.playerSex = sex;
    r.playerHeadIcon = headIcon;
    r.device = device;
    r.area = area;
    a->roles.push_back(r.playerId);
    m_roleByName[name] = r.playerId;
    m_roles[r.playerId] = std::move(r);
    return a->roles.back();
}

bool LocalWorld::renameRole(int playerId, const std::string& name, std::string& error) {
    LocalRole* r = role(playerId);
    if (!r) {
        error = "请先登录角色";
        return false;
    }
    if (name == r->playerName) return true;
    if (auto problem = nameProblem(name)) {
        error = *problem;
        return false;
    }
    // The old name is the index key, so it must be erased before playerName is overwritten; it
    // then becomes free for others.
    m_roleByName.erase(r->playerName);
    m_roleByName[name] = playerId;
    r->playerName = name;
    return true;
}

// Uses find() because operator[] would create an empty account for an unknown id.
LocalAccount* LocalWorld::account(int id) {
    auto it = m_accounts.find(id);
    return it == m_accounts.end() ? nullptr : &it->second;
}

LocalRole* LocalWorld::role(int playerId) {
    auto it = m_roles.find(playerId);
    return it == m_roles.end() ? nullptr : &it->second;
}

LocalRole* LocalWorld::roleNamed(const std::string& name) {
    auto it = m_roleByName.find(name);
    return it == m_roleByName.end() ? nullptr : role(it->second);
}

std::vector<int> LocalWorld::onlineRoles() const {
    std::vector<int> ids;
    // Skips sessions without a role and lists a role held by two connections once. The map runs in
    // connection order, hence the sort below.
    for (const auto& [conn, session] : m_sessions)
        if (session.playerId && std::find(ids.begin(), ids.end(), session.playerId) == ids.end())
            ids.push_back(session.playerId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

LocalRole* LocalWorld::roleByName(int accountId, const std::string& name) {
    auto it = m_roleByName.find(name);
    if (it == m_roleByName.end()) return nullptr;
    LocalRole* r = role(it->second);
    return r && r->accountId == accountId ? r : nullptr;
}

std::vector<std::string> LocalWorld::roleNames(int accountId) const {
    std::vector<std::string> names;
    auto a = m_accounts.find(accountId);
    if (a == m_accounts.end()) return names;
    for (int id : a->second.roles) {
        auto r = m_roles.find(id);
        if (r != m_roles.end()) names.push_back(r->second.playerName);
    }
    return names;
}

std::optional<int> LocalWorld::connectionOfRole(int playerId) const {
    // Sessions without a role hold playerId 0, so without this guard asking for 0 would return one
    // of them.
    if (playerId <= 0) return std::nullopt;
    for (auto& [conn, s] : m_sessions)
        if (s.playerId == playerId) return conn;
    return std::nullopt;
}

// Pass a real account id: 0 matches the sessions where nobody is logged in.
std::vector<int> LocalWorld::sessionsOfAccount(int accountId, int exceptConn) const {
    std::vector<int> out;
    for (auto& [conn, s] : m_sessions)
        if (conn != exceptConn && s.accountId == accountId) out.push_back(conn);
    return out;
}
