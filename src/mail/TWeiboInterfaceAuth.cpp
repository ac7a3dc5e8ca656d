// Binding a Weibo account to the client and revoking it.
#include <nlohmann/json.hpp>

#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "mail/TWeiboInterface.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/services/XoWeibo.h"

namespace {
TSavedValue fromJson(const nlohmann::json& j, int depth) {
    if (depth > TSavedValue::kMaxDepth) return {};
    if (j.is_string()) return TSavedValue(j.get<std::string>());
    if (j.is_boolean()) return TSavedValue(j.get<bool>());
    if (j.is_number()) return TSavedValue(j.get<double>());
    if (j.is_object()) {
        TSavedValue t = TSavedValue::newTable();
        for (auto it = j.begin(); it != j.end(); ++it) t.set(it.key(), fromJson(it.value(), depth + 1));
        return t;
    }
    if (j.is_array()) {
        TSavedValue t = TSavedValue::newTable();
        int i = 1;
        for (const auto& v : j) t.set(i++, fromJson(v, depth + 1));
        return t;
    }
    return {};
}

// The wrappers read their keys from the settings the first time they are needed.
bool sinaReady() {
    if (!XoSinaWeibo::isConfigured()) {
        const XoSettings& s = XoSettings::current();
        if (!s.sinaWeiboAppKey.empty())
            XoSinaWeibo::create("", s.sinaWeiboAppKey, s.sinaWeiboAppSecret, s.sinaWeiboRedirectUri);
    }
    return XoSinaWeibo::isConfigured();
}

XoTencentWeibo* tencent() {
    if (!XoTencentWeibo::getInstance()) {
        const XoSettings& s = XoSettings::current();
        if (!s.tencentWeiboAppKey.empty())
            XoTencentWeibo::initWeiboConfig("", s.tencentWeiboAppKey, s.tencentWeiboAppSecret,
                                            s.tencentWeiboRedirectUri);
    }
    return XoTencentWeibo::getInstance();
}

void callBack(const TCallback::Fn& fn, XoObject* sender, int result) {
    if (fn) fn(sender, result);
}
}  // namespace

TSavedValue TWeiboInterface::decodeProfile(const std::string& json) {
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {};
    return fromJson(j, 0);
}

void TWeiboInterface::Bind(int kind, XoObject* sender, TCallback::Fn callback) {
    if (kind == kSina) {
        sinaReady();
        XoSinaWeibo::setWeiboFinishCallBack([this, sender, callback](int result, const std::string& text) {
            XoSinaWeibo::setWeiboFinishCallBack(nullptr);
            if (result != 1) {
                callBack(callback, sender, result == -1 ? -1 : 0);
                return;
            }
            TSavedValue profile = decodeProfile(text);
            if (!profile) {
                xologx("Sina Weibo: the profile answer is not a profile");
                callBack(callback, sender, 0);
                return;
            }
            auto& sina = TSinaWeiboInfo::getInstance();
            sina.tWeiboUserInfo = profile;
            sina.tWeiboUserInfoAuthorize = TSavedValue();
            TToolFunction::removeFile(m_sSaveFileAuthorizeSinaWeibo);
            saveUserInfo(profile, m_sSaveFileBindSinaWeibo);
            callBack(callback, sender, 1);
        });
        XoSinaWeibo::getUsersShow();
        return;
    }
    if (kind == kTencent) {
        XoTencentWeibo* w = tencent();
        if (!w) return;
        w->setFinishCallback([this, sender, callback](int result, const std::string& text) {
            if (result != 1) return;
            TSavedValue profile = decodeProfile(text);
            if (!profile) return;
            TQQWeiboInfo::getInstance().tWeiboUserInfo = profile;
            saveUserInfo(profile, m_sSaveFileAuthorizeQQWeibo);
            callBack(callback, sender, 1);
        });
        w->getUserShow();
    }
}

void TWeiboInterface::RevokeOAuth(int kind, XoObject* sender, TCallback::Fn callback, bool ask) {
    if (kind != kSina && kind != kTencent) return;
    auto revoke = [this, kind, sender, callback] {
        if (kind == kSina) {
            if (!sinaReady()) {
                callBack(callback, sender, -1);
                return;
            }
            XoSinaWeibo::revokeOAuth();
            auto& sina = TSinaWeiboInfo::getInstance();
            sina.tWeiboUserInfo = TSavedValue();
            sina.tWeiboUserInfoAuthorize = TSavedValue();
            TToolFunction::removeFile(m_sSaveFileBindSinaWeibo);
            TToolFunction::removeFile(m_sSaveFileAuthorizeSinaWeibo);
        } else {
            XoTencentWeibo* w = tencent();
            if (!w) {
                callBack(callback, sender, -1);
                return;
            }
            w->revokeOAuth();
            TQQWeiboInfo::getInstance().tWeiboUserInfo = TSavedValue();
            TToolFunction::removeFile(m_sSaveFileBindQQWeibo);
            TToolFunction::removeFile(m_sSaveFileAuthorizeQQWeibo);
        }
        callBack(callback, sender, 1);
    };
    if (!ask) {
        revoke();
        return;
    }
    TMsgManager::getInstance().showAlertWithYesAndNo(TClientText::Msg_SceneLogin_WeiboRevokeOAuth, this,
                                                     [revoke](XoObject*, int code) {
                                                         if (code == RET_CONFIRM) revoke();
                                                     });
}
