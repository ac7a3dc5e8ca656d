#pragma once
// Minimal Weibo service: the saved profiles that start-up loads, their file
// names and the getters of the saved account. Authorising, binding, revoking
// and posting come with the full Weibo service.
//
// A profile is the service's answer decoded into a record (a table; a JSON
// list becomes a table keyed from 1); none when none is held. Profiles hold
// account data, so their files are readable by their owner only.
#include <string>

#include "core/TSavedValue.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

// Sina Weibo (type 1): the bound profile (entries idstr, name, avatar_large)
// and the sharing-only one, which no getter reads.
class TSinaWeiboInfo : public XoSingleton<TSinaWeiboInfo> {
public:
    TSavedValue tWeiboUserInfo;
    TSavedValue tWeiboUserInfoAuthorize;
};

// Tencent Weibo (type 2): the one profile, bound or sharing-only alike
// (entry data with name, head and tweetinfo, whose first entry's id is the account id).
class TQQWeiboInfo : public XoSingleton<TQQWeiboInfo> {
public:
    TSavedValue tWeiboUserInfo;
};

class TWeiboInterface : public XoSingleton<TWeiboInterface>, public XoObject {
public:
    TWeiboInterface() : XoObject("TWeiboInterface") {}

    std::string m_sSaveFileBindSinaWeibo = "bindSinaWeiboInfo.db";
    std::string m_sSaveFileAuthorizeSinaWeibo = "authorizeSinaWeiboInfo.db";
    std::string m_sSaveFileBindQQWeibo = "bindQQWeiboInfo.db";
    std::string m_sSaveFileAuthorizeQQWeibo = "authorizeQQWeiboInfo.db";

    // The saved account's name, id as the server knows it, and picture address;
    // each "NULL" when none. The Tencent profile wins over the bound Sina one.
    std::string getWeiboName() const;
    std::string getWeiboBindIdstr() const;
    std::string getWeiboHeadIcon() const;

    // Writes a profile to one of the four files, readable by its owner only.
    static bool saveUserInfo(const TSavedValue& profile, const std::string& fileName);
    // A profile read back from its file; none when missing, damaged or no record.
    static TSavedValue loadUserInfo(const std::string& fileName);
};
