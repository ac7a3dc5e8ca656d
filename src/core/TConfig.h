#pragma once
// The build configuration of the client. File and folder names are relative to
// the host's writable directory.
#include <string>

#include "platform/base/XoSingleton.h"

class TConfig : public XoSingleton<TConfig> {
public:
    // Debug build: the start scene offers the debug directory endpoints.
    bool m_bAppDebug = false;
    // Seconds without a message sent before a heartbeat goes out.
    int m_nHandshakeInterval = 10;
    std::string m_sSaveFileAccount = "account.db";
    std::string m_sSaveFileSoundSet = "soundSetting.db";
    std::string m_sSaveFileIpdSet = "ipdInfo.db";
    std::string m_sSaveFileAuthorizeSinaWeibo = "authorizeSinaWeiboInfo.db";
    std::string m_sSaveFileAuthorizeQQWeibo = "authorizeQQWeiboInfo.db";
    std::string m_sSaveFileBindSinaWeibo = "bindSinaWeiboInfo.db";
    std::string m_sSaveFileBindQQWeibo = "bindQQWeiboInfo.db";
    // The version of the resources the last finished update installed.
    std::string m_sSaveFileResourceVersion = "resourceVersion.db";
    // Share screenshots; emptied at start-up.
    std::string m_sSaveScreenShotFolder = "screenShot";
    // Set-top-box build: screens that test it use their remote-control form.
    bool m_bDevice_STB = true;
};
