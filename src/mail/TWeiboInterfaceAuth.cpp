// The Weibo service's operations: authorising, revoking, posting, and the
// wrappers' reports.
#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "core/TToolFunction.h"
#include "core/msgbox/TMsgManager.h"
#include "mail/TWeiboInterface.h"
#include "platform/base/XoLog.h"
#include "platform/services/XoFileUtil.h"
#include "platform/services/XoMainQueue.h"
#include "platform/services/XoWeibo.h"

namespace {
using Report = void (TWeiboInterface::*)(int, const std::string&);

// A wrapper's report handed to the service's report operation, while the service exists.
XoWeiboReport toService(Report report) {
    // A null report becomes a null callback, which is how a revoke leaves the Sina wrapper with no
    // operation to report to.
    if (!report) return nullptr;
    return [report](int result, const std::string& text) {
        // The test runs when the report arrives, not when the callback is made, because the
        // service may be gone by then.
        if (TWeiboInterface::exists()) (TWeiboInterface::getInstance().*report)(result, text);
    };
}

// The Tencent wrapper, configured when there is none and the key is set; none without a key.
XoTencentWeibo* tencentWrapper() {
    if (TQQWeiboInfo::wbAppKey().empty()) return nullptr;
    // The configuration runs once: while a wrapper exists, its first settings stay in use. The
    // instance is asked for again afterwards, so a configuration that yields no wrapper gives
    // null.
    if (!XoTencentWeibo::getInstance())
        XoTencentWeibo::initWeiboConfig("", TQQWeiboInfo::wbAppKey(), TQQWeiboInfo::webAppSecret(),
                                        TQQWeiboInfo::webAppRedirectUri());
    return XoTencentWeibo::getInstance();
}

// Calls back a caller that gave both a sender and a callback.
void callBack(XoObject* sender, const TCallback::Fn& fn, int result) {
    if (sender && fn) fn(sender, result);
}

// Takes a pending caller out of its slot, so that the call may start another operation.
void reportAndClear(XoObject*& sender, TCallback::Fn& fn, int result) {
    // The slot is emptied before the call. A callback that starts the same kind of operation fills
    // the slot again, and clearing it afterwards would wipe out that new caller.
    XoObject* s = sender;
    TCallback::Fn f = std::move(fn);
    sender = nullptr;
    // Set explicitly, since a moved-from callback need not be empty.
    fn = nullptr;
    callBack(s, f, result);
}
}  // namespace

TWeiboInterface::TWeiboInterface() : XoObject("TWeiboInterface") {}

bool TWeiboInterface::canPost(int type) {
    if (type == kSina) return !TSinaWeiboInfo::wbAppKey().empty();
    // This may configure the Tencent wrapper as a side effect; for Sina only the key is looked at.
    if (type == kTencent) return tencentWrapper() != nullptr;
    return false;
}

bool TWeiboInterface::readyWrapper(int type, Report report) {
    if (type == kSina) {
        if (TSinaWeiboInfo::wbAppKey().empty()) return false;
        // Unlike the Tencent wrapper, this one is created from the settings each time it is
        // readied.
        XoSinaWeibo::create("", TSinaWeiboInfo::wbAppKey(), TSinaWeiboInfo::webAppSecret(),
                            TSinaWeiboInfo::webAppRedirectUri());
        XoSinaWeibo::setWeiboFinishCallBack(toService(report));
        return true;
    }
    if (type == kTencent) {
        XoTencentWeibo* w = tencentWrapper();
        if (!w) return false;
        // A null report leaves the earlier target in place here, while the Sina branch above
        // passes the null on.
        if (report) w->setFinishCallback(toService(report));
        return true;
    }
    return false;
}

void TWeiboInterface::failLater(Report report) {
    // Posting instead of calling lets Authorize or SendWeibo return before the caller's callback
    // runs. The task holds the report operation alone, not this object, and checks again that the
    // service exists.
    XoMainQueue::getInstance().post([report] {
        if (TWeiboInterface::exists()) (TWeiboInterface::getInstance().*report)(0, "");
    });
}

// ---- authorise ----

void TWeiboInterface::Authorize(int type, XoObject* sender, TCallback::Fn callback, bool isBind) {
    // The slot and the bind flag are filled before anything can fail, because both the wrapper's
    // report and the delayed failure find their caller there. A second call before the report
    // replaces the first caller, who then hears nothing.
    m_pSenderAuthorize = sender;
    m_pFnCBAuthorize = std::move(callback);
    m_bIsBind = isBind;
    // An unknown type takes the Sina report, and since readyWrapper refuses it, its caller gets 0.
    Report report =
        type == kTencent ? &TWeiboInterface::_onFinishQQWeiboLogin : &TWeiboInterface::_onFinishSinaWeiboAuthorize;
    if (!readyWrapper(type, report)) {
        xologx("Weibo type %d: no application key, no authorisation", type);
        failLater(report);
        return;
    }
    // Past readyWrapper the type is one of the two, and for Tencent the instance is known to be
    // there.
    if (type == kSina)
        XoSinaWeibo::getUsersShow();
    else
        XoTencentWeibo::getInstance()->getUserShow();
}

void TWeiboInterface::_onFinishSinaWeiboAuthorize(int result, const std::string& text) {
    // Any other result goes to the caller unchanged and leaves profiles and files as they were.
    if (result == 1) {
        TSavedValue profile = keptEntries(kSina, decodeProfile(text));
        auto& sina = TSinaWeiboInfo::getInstance();
        // An answer such as "[]" is valid JSON but no object, so decodeProfile gives none,
        // keptEntries passes that on, and the reported 1 becomes 0. The earlier Sina profile stays
        // in memory.
        if (!profile) {
            xologx("Sina Weibo: the profile answer is not a profile");
            result = 0;
        } else if (!m_bIsBind) {
            sina.tWeiboUserInfoAuthorize = profile;
            saveUserInfo(profile, m_sSaveFileAuthorizeSinaWeibo);
        } else {
            sina.tWeiboUserInfo = profile;
            saveUserInfo(profile, m_sSaveFileBindSinaWeibo);
            sina.tWeiboUserInfoAuthorize = TSavedValue();  // its file stays
        }
    }
    reportAndClear(m_pSenderAuthorize, m_pFnCBAuthorize, result);
}

void TWeiboInterface::_onFinishQQWeiboLogin(int result, const std::string& text) {
    if (result == 1) {
        TSavedValue profile = keptEntries(kTencent, decodeProfile(text));
        // Assigned before the test, so an answer that does not decode also empties the profile in
        // memory; the saved files are not touched.
        TQQWeiboInfo::getInstance().tWeiboUserInfo = profile;
        if (!profile) {
            xologx("Tencent Weibo: the profile answer is not a profile");
            result = 0;
        } else {
            // Both kinds of sign-in share the one profile in memory, and the flag only picks the
            // file.
            saveUserInfo(profile, m_bIsBind ? m_sSaveFileBindQQWeibo : m_sSaveFileAuthorizeQQWeibo);
        }
    }
    reportAndClear(m_pSenderAuthorize, m_pFnCBAuthorize, result);
}

// ---- revoke ----

void TWeiboInterface::RevokeOAuth(int type, XoObject* sender, TCallback::Fn callback, bool noConfirm) {
    // Stored before the question is shown, because its answer arrives later through a lambda that
    // captures nothing and the handler reads everything from these members.
    m_iTypeRevokeOAuth = type;
    m_pSenderRevokeOAuth = sender;
    m_pFnCBRevokeOAuth = std::move(callback);
    if (noConfirm) {
        // Skipping the question takes the same path as a yes, so the work is done in one place.
        _onWeiboRevokeOAuthConfirm(RET_CONFIRM);
        return;
    }
    TMsgManager::getInstance().showAlertWithYesAndNo(
        TClientText::Msg_SceneLogin_WeiboRevokeOAuth, this,
        [](XoObject*, int answer) { TWeiboInterface::getInstance()._onWeiboRevokeOAuthConfirm(answer); });
}

void TWeiboInterface::_onWeiboRevokeOAuthConfirm(int answer) {
    if (answer != RET_CONFIRM) return;
    // Stays -1 when no wrapper can be used; the profiles and files below go either way.
    int result = -1;
    if (m_iTypeRevokeOAuth == kSina) {
        // The null report detaches the previous Sina report, so nothing the wrapper says about the
        // withdrawal reaches an authorise or post handler. The caller is answered below without
        // waiting for the wrapper.
        if (readyWrapper(kSina, nullptr)) {
            XoSinaWeibo::revokeOAuth();
            result = 1;
        }
        auto& sina = TSinaWeiboInfo::getInstance();
        sina.tWeiboUserInfo = TSavedValue();
        sina.tWeiboUserInfoAuthorize = TSavedValue();
        TToolFunction::removeFile(m_sSaveFileBindSinaWeibo);
        TToolFunction::removeFile(m_sSaveFileAuthorizeSinaWeibo);
    } else if (m_iTypeRevokeOAuth == kTencent) {
        if (XoTencentWeibo* w = tencentWrapper()) {
            w->revokeOAuth();
            result = 1;
        }
        TQQWeiboInfo::getInstance().tWeiboUserInfo = TSavedValue();
        TToolFunction::removeFile(m_sSaveFileBindQQWeibo);
        TToolFunction::removeFile(m_sSaveFileAuthorizeQQWeibo);
    }
    // Reset before the callback runs, since a callback may start another revoke and its type must
    // not be overwritten with 0.
    m_iTypeRevokeOAuth = 0;
    reportAndClear(m_pSenderRevokeOAuth, m_pFnCBRevokeOAuth, result);
}

// ---- post ----

void TWeiboInterface::SendWeibo(int type, XoObject* sender, TCallback::Fn callback, const std::string& text,
                                const std::string& localFile, const std::string& address) {
    m_pSenderSendWeibo = sender;
    m_pFnCBSendWeibo = std::move(callback);
    Report report =
        type == kTencent ? &TWeiboInterface::_onFinishSendQQWeibo : &TWeiboInterface::_onFinishSendSinaWeibo;
    std::string fullPath;
    // A refused name ends the post here instead of letting it go out without its picture. From
    // here on, an empty fullPath therefore means that no local picture was asked for.
    if (!localFile.empty()) {
        fullPath = XoFileUtil::getInstance().fullPathForFilename(localFile);
        if (fullPath.empty()) {
            xologx("Weibo post: the picture's name is refused");
            failLater(report);
            return;
        }
    }
    if (!readyWrapper(type, report)) {
        xologx("Weibo type %d: no application key, nothing posted", type);
        failLater(report);
        return;
    }
    // A picture post when there is a picture; else the address, or the text alone.
    if (type == kSina) {
        if (!fullPath.empty())
            XoSinaWeibo::sendWeiboWithLocalImg(text, fullPath);
        else
            XoSinaWeibo::sendWeibo(text, address);
    } else {
        // Not null, because readyWrapper has just found the Tencent wrapper.
        XoTencentWeibo* w = XoTencentWeibo::getInstance();
        if (!fullPath.empty())
            w->sendWeiboWithLocalImg(text, fullPath);
        else
            w->sendWeibo(text, address);
    }
}

// The slot is shared by both services, so a report answers whoever posted last, whichever type
// that was.
void TWeiboInterface::_onFinishSendSinaWeibo(int result, const std::string&) {
    reportAndClear(m_pSenderSendWeibo, m_pFnCBSendWeibo, result);
}

void TWeiboInterface::_onFinishSendQQWeibo(int result, const std::string&) {
    reportAndClear(m_pSenderSendWeibo, m_pFnCBSendWeibo, result);
}
