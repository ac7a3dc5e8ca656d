// The Weibo service's settings, the saved account's getters and the profiles.
#include "mail/TWeiboInterface.h"

#include <nlohmann/json.hpp>

#include "core/TToolFunction.h"
#include "platform/base/XoSettings.h"

// Each getter reads the current settings at the call, so a key emptied later turns the service off
// at the next check.
std::string TSinaWeiboInfo::wbAppKey() { return XoSettings::current().sinaWeiboAppKey; }
std::string TSinaWeiboInfo::webAppSecret() { return XoSettings::current().sinaWeiboAppSecret; }
std::string TSinaWeiboInfo::webAppRedirectUri() { return XoSettings::current().sinaWeiboRedirectUri; }
std::string TQQWeiboInfo::wbAppKey() { return XoSettings::current().tencentWeiboAppKey; }
std::string TQQWeiboInfo::webAppSecret() { return XoSettings::current().tencentWeiboAppSecret; }
std::string TQQWeiboInfo::webAppRedirectUri() { return XoSettings::current().tencentWeiboRedirectUri; }

namespace {
TSavedValue tencentProfile() { return TQQWeiboInfo::getInstance().tWeiboUserInfo; }
// The getters index through this without testing for a profile, so they count on a missing entry
// reading as a value that is neither text nor number.
TSavedValue tencentData() { return tencentProfile()["data"]; }
const TSavedValue& sinaBound() { return TSinaWeiboInfo::getInstance().tWeiboUserInfo; }

// A text of an entry, as text; numbers (ids) in their saved form.
std::optional<std::string> textOf(const TSavedValue& v) {
    // A table, a boolean or none gives nullopt, which lets a getter keep the value it already has.
    if (v.isText()) return v.toText();
    if (v.isNumber()) return TSavedValue::write(v);
    return std::nullopt;
}

// The named entries of a record that are texts or numbers, in a new record.
TSavedValue pick(const TSavedValue& from, std::initializer_list<const char*> names) {
    TSavedValue out = TSavedValue::newTable();
    for (const char* name : names) {
        TSavedValue v = from[name];
        // An entry that is missing or of another kind is left out, so a record with none of the
        // names comes back as an empty table, not as none.
        if (v.isText() || v.isNumber()) out.set(name, v);
    }
    return out;
}

TSavedValue fromJson(const nlohmann::json& j, int depth) {
    // The top object has depth 0; a value nested deeper than the limit becomes none, which bounds
    // the recursion on a hostile or broken answer.
    if (depth > TSavedValue::kMaxDepth) return {};
    if (j.is_string()) return TSavedValue(j.get<std::string>());
    if (j.is_boolean()) return TSavedValue(j.get<bool>());
    // Whole numbers pass through a double and are exact up to 2^53.
    if (j.is_number()) return TSavedValue(j.get<double>());
    if (j.is_object()) {
        TSavedValue t = TSavedValue::newTable();
        for (auto it = j.begin(); it != j.end(); ++it) t.set(it.key(), fromJson(it.value(), depth + 1));
        return t;
    }
    if (j.is_array()) {
        TSavedValue t = TSavedValue::newTable();
        // Keys start at 1, so the first element of tweetinfo lands where getWeiboBindIdstr and
        // keptEntries look for it, at [1].
        int i = 1;
        for (const auto& v : j) t.set(i++, fromJson(v, depth + 1));
        return t;
    }
    return {};
}
}  // namespace

XO_REGISTER_GLOBAL(TWeiboInterface);

// The later test wins, and the choice is made per value, not per account: with both profiles
// loaded and a Tencent one that has a name but no tweetinfo, this gives the Tencent name while
// getWeiboBindIdstr gives the Sina id.
std::string TWeiboInterface::getWeiboName() const {
    std::string name = "NULL";
    if (auto s = textOf(sinaBound()["name"])) name = *s;
    if (auto t = textOf(tencentData()["name"])) name = *t;
    return name;
}

std::string TWeiboInterface::getWeiboBindIdstr() const {
    std::string id = "NULL";
    if (auto s = textOf(sinaBound()["idstr"])) id = "sinaweibo_" + *s;
    if (auto t = textOf(tencentData()["tweetinfo"][1]["id"])) id = "tencentweibo_" + *t;
    return id;
}

std::string TWeiboInterface::getWeiboHeadIcon() const {
    std::string head = "NULL";
    if (auto s = textOf(sinaBound()["avatar_large"])) head = *s;
    if (auto t = textOf(tencentData()["head"])) head = *t + "/";
    return head;
}

std::string TWeiboInterface::getWeiboUserFriends() const {
    std::string friends = "NULL";
    if (auto s = textOf(sinaBound()["sweiboUserFriends"])) friends = *s;
    // This entry sits at the top of the Tencent profile, beside "data" and not inside it, unlike
    // the name and the head.
    if (auto t = textOf(tencentProfile()["sweiboUserFriends"])) friends = *t;
    return friends;
}

TSavedValue TWeiboInterface::decodeProfile(const std::string& json) {
    // The last argument turns exceptions off, so malformed text gives a discarded value to test
    // for instead of throwing.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {};
    return fromJson(j, 0);
}

// Any type other than kSina is cut down as a Tencent profile.
TSavedValue TWeiboInterface::keptEntries(int type, const TSavedValue& profile) {
    if (!profile.isTable()) return {};
    if (type == kSina) return pick(profile, {"idstr", "name", "avatar_large", "sweiboUserFriends"});
    TSavedValue kept = pick(profile, {"sweiboUserFriends"});
    TSavedValue data = profile["data"];
    if (data.isTable()) {
        TSavedValue keptData = pick(data, {"name", "head"});
        TSavedValue tweets = data["tweetinfo"];
        if (tweets.isTable()) {
            TSavedValue keptTweets = TSavedValue::newTable();
            TSavedValue first = tweets[1];
            // The entry keeps its place at data, tweetinfo, 1, id, so the getters read a cut
            // profile by the same path as a full one. Later tweets are dropped.
            if (first.isTable()) keptTweets.set(1, pick(first, {"id"}));
            keptData.set("tweetinfo", keptTweets);
        }
        kept.set("data", keptData);
    }
    return kept;
}

bool TWeiboInterface::saveUserInfo(const TSavedValue& profile, const std::string& fileName) {
    return TToolFunction::writeTableToFile(profile, fileName, TToolFunction::FileAccess::OwnerOnly);
}

TSavedValue TWeiboInterface::loadUserInfo(const std::string& fileName) {
    TSavedValue profile = TToolFunction::readFileToTable(fileName);
    const TWeiboInterface& w = getInstance();
    // The file name alone tells the type, so these names must match the ones used for saving. A
    // file under any other name is returned uncut.
    if (fileName == w.m_sSaveFileBindSinaWeibo || fileName == w.m_sSaveFileAuthorizeSinaWeibo)
        return keptEntries(kSina, profile);
    if (fileName == w.m_sSaveFileBindQQWeibo || fileName == w.m_sSaveFileAuthorizeQQWeibo)
        return keptEntries(kTencent, profile);
    return profile;
}
