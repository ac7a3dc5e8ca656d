#include "mail/TWeiboInterface.h"

#include "core/TToolFunction.h"

namespace {
// The Tencent profile's data record, or none.
TSavedValue tencentData() { return TQQWeiboInfo::getInstance().tWeiboUserInfo["data"]; }
const TSavedValue& sinaBound() { return TSinaWeiboInfo::getInstance().tWeiboUserInfo; }

// A text of an entry, as text; numbers (ids) in their saved form.
std::optional<std::string> textOf(const TSavedValue& v) {
    if (v.isText()) return v.toText();
    if (v.isNumber()) return TSavedValue::write(v);
    return std::nullopt;
}
}  // namespace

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

bool TWeiboInterface::saveUserInfo(const TSavedValue& profile, const std::string& fileName) {
    return TToolFunction::writeTableToFile(profile, fileName, TToolFunction::FileAccess::OwnerOnly);
}

TSavedValue TWeiboInterface::loadUserInfo(const std::string& fileName) {
    return TToolFunction::readFileToTable(fileName);
}

XO_REGISTER_GLOBAL(TWeiboInterface);
