#pragma once
// Minimal Weibo service: the saved profiles that start-up loads, their file
// names, the getters of the saved account, and binding and revoking an
// account (TWeiboInterfaceAuth.cpp). Posting comes with the full Weibo service.
//
// A profile is the service's answer decoded into a record (a table; a JSON
// list becomes a table keyed from 1); none when none is held. Profiles hold
// account data, so their files are readable by their owner only.
#include <string>

#include "core/TCallback.h"
#include "core/saved/TSavedValue.h"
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

    // Kinds of Weibo.
    static constexpr int kSina = 1, kTencent = 2;

    // Starts the authorisation and profile query of the kind. On success the
    // decoded profile becomes the bound profile of the kind and is saved (Sina:
    // "bindSinaWeiboInfo.db", and the sharing-only profile is dropped). Sina
    // calls back (sender, result) with 1 success, 0 failure or -1 cancelled;
    // Tencent only on success, with 1.
    void Bind(int kind, XoObject* sender, TCallback::Fn callback);
    // Unless `ask` is false, first asks "是否注销微博账号?" (no: nothing more).
    // Then revokes the authorisation, clears the bound and the sharing profile
    // of the kind, deletes their files and calls back with 1 (-1 when the kind
    // has no application key).
    void RevokeOAuth(int kind, XoObject* sender, TCallback::Fn callback, bool ask = true);
    // The service's profile answer (JSON) as a record (objects and lists as
    // tables, lists keyed from 1); none when it is not a JSON object.
    static TSavedValue decodeProfile(const std::string& json);

    // Writes a profile to one of the four files, readable by its owner only.
    static bool saveUserInfo(const TSavedValue& profile, const std::string& fileName);
    // A profile read back from its file; none when missing, damaged or no record.
    static TSavedValue loadUserInfo(const std::string& fileName);
};
