#pragma once
// The Weibo service: signs the player in to Sina Weibo (type 1) or Tencent
// Weibo (type 2) through the host's wrappers (platform/services/XoWeibo.h),
// keeps the fetched profile in memory and in four saved files, posts a
// status, withdraws an authorisation, and answers the saved account's name,
// id and picture address.
//
// Callers give a sender and a callback and hear callback(sender, result) with
// 1 success, 0 failure, -1 cancelled or not done, only when both were given.
// Each kind of operation (authorise, revoke, post) has one pending slot: a new
// call of a kind takes the slot, and the report that comes then goes to it.
//
// A service without its application key (a setting) or, for Tencent Weibo,
// without a wrapper calls no wrapper: an authorisation or a post then reports
// 0 on the next frame, so no caller waits for ever; a confirmed revoke still
// forgets the profiles and deletes their files, and reports -1.
//
// A profile is the service's answer decoded into a record (a table; a JSON
// list becomes a table keyed from 1), cut down to the entries the client
// reads (Sina: idstr, name, avatar_large, sweiboUserFriends; Tencent: data
// with name, head and the first tweetinfo entry's id, and sweiboUserFriends),
// so that nothing else the service answers, tokens among it, is kept. Its
// files are readable by their owner only.
#include <string>

#include "core/TCallback.h"
#include "core/saved/TSavedValue.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

// Sina Weibo (type 1): the application settings and the bound profile
// (entries idstr, name, avatar_large) and the sharing-only one, which no getter reads.
class TSinaWeiboInfo : public XoSingleton<TSinaWeiboInfo> {
public:
    // The settings sinaWeiboAppKey, sinaWeiboAppSecret, sinaWeiboRedirectUri.
    // An empty key turns Sina Weibo off.
    static std::string wbAppKey();
    static std::string webAppSecret();
    static std::string webAppRedirectUri();

    TSavedValue tWeiboUserInfo;
    TSavedValue tWeiboUserInfoAuthorize;
};

// Tencent Weibo (type 2): the application settings and the one profile, bound
// or sharing-only alike (entry data with name, head and tweetinfo, whose first
// entry's id is the account id).
class TQQWeiboInfo : public XoSingleton<TQQWeiboInfo> {
public:
    // The settings tencentWeiboAppKey, tencentWeiboAppSecret, tencentWeiboRedirectUri.
    static std::string wbAppKey();
    static std::string webAppSecret();
    static std::string webAppRedirectUri();

    TSavedValue tWeiboUserInfo;
};

class TWeiboInterface : public XoSingleton<TWeiboInterface>, public XoObject {
public:
    TWeiboInterface();

    // Kinds of Weibo.
    static constexpr int kSina = 1, kTencent = 2;

    std::string m_sSaveFileBindSinaWeibo = "bindSinaWeiboInfo.db";
    std::string m_sSaveFileAuthorizeSinaWeibo = "authorizeSinaWeiboInfo.db";
    std::string m_sSaveFileBindQQWeibo = "bindQQWeiboInfo.db";
    std::string m_sSaveFileAuthorizeQQWeibo = "authorizeQQWeiboInfo.db";

    // ---- operations ----

    // Signs the player in and fetches the profile. isBind: the profile becomes
    // the bound account (Sina: "bindSinaWeiboInfo.db", and the sharing-only
    // profile is dropped from memory; Tencent: "bindQQWeiboInfo.db"); else a
    // sharing authorisation ("authorizeSinaWeiboInfo.db",
    // "authorizeQQWeiboInfo.db"). Reports 1, 0 or -1; a success whose profile
    // does not decode reports 0 and saves nothing.
    void Authorize(int type, XoObject* sender, TCallback::Fn callback, bool isBind = false);
    void Bind(int type, XoObject* sender, TCallback::Fn callback) { Authorize(type, sender, callback, true); }
    // Unless noConfirm, first asks "是否注销微博账号?" (no: nothing more, no
    // report). Then withdraws the authorisation, forgets the type's profiles
    // and deletes their two files; reports 1 when the wrapper was told, -1 when not.
    void RevokeOAuth(int type, XoObject* sender, TCallback::Fn callback, bool noConfirm = false);
    // Posts text as a status: with the picture localFile (a name relative to
    // the writable folder, or a full path) when given, else with the picture
    // address when given, else the text alone. Reports the wrapper's result; a
    // picture name that is refused reports 0.
    void SendWeibo(int type, XoObject* sender, TCallback::Fn callback, const std::string& text,
                   const std::string& localFile = "", const std::string& address = "");
    // True when the type's wrapper can be used: its key is set (and, for
    // Tencent Weibo, the wrapper is there once configured).
    bool canPost(int type);

    // ---- the saved account; each "NULL" when none ----
    // The bound Sina profile's value, the Tencent profile's winning over it.
    std::string getWeiboName() const;
    std::string getWeiboBindIdstr() const;    // "sinaweibo_" + idstr, "tencentweibo_" + the first tweet's id
    std::string getWeiboHeadIcon() const;     // avatar_large, the Tencent head + "/"
    std::string getWeiboUserFriends() const;  // the profiles' sweiboUserFriends

    // ---- reports of the wrappers and of the revoke question ----
    void _onFinishSinaWeiboAuthorize(int result, const std::string& text);
    void _onFinishQQWeiboLogin(int result, const std::string& text);
    void _onFinishSendSinaWeibo(int result, const std::string& text);
    void _onFinishSendQQWeibo(int result, const std::string& text);
    void _onWeiboRevokeOAuthConfirm(int answer);

    // ---- pending operations ----
    XoObject* m_pSenderAuthorize = nullptr;
    TCallback::Fn m_pFnCBAuthorize;
    bool m_bIsBind = false;
    int m_iTypeRevokeOAuth = 0;
    XoObject* m_pSenderRevokeOAuth = nullptr;
    TCallback::Fn m_pFnCBRevokeOAuth;
    XoObject* m_pSenderSendWeibo = nullptr;
    TCallback::Fn m_pFnCBSendWeibo;

    // ---- profiles ----
    // The service's profile answer (JSON) as a record (objects and lists as
    // tables, lists keyed from 1); none when it is not a JSON object.
    static TSavedValue decodeProfile(const std::string& json);
    // The entries of a profile of the type that the client reads; none for none.
    static TSavedValue keptEntries(int type, const TSavedValue& profile);
    // Writes a profile to one of the four files, readable by its owner only.
    static bool saveUserInfo(const TSavedValue& profile, const std::string& fileName);
    // A profile read back from its file, with only the entries read (a file of
    // an earlier client may hold more); none when missing, damaged or no record.
    static TSavedValue loadUserInfo(const std::string& fileName);

private:
    // Readies the type's wrapper and points its next report at `report`; false when it cannot be used.
    bool readyWrapper(int type, void (TWeiboInterface::*report)(int, const std::string&));
    // The report `report` with result 0 on the next frame.
    void failLater(void (TWeiboInterface::*report)(int, const std::string&));
};
