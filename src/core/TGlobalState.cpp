// Global state of TGlobal: start-up, sound settings, frame rate, Weibo
// getters, cache release and the clean-up when another role logs in.
#include "core/TConfig.h"
#include "core/TDefaultServerData.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "economy/TProtocolProcessorUINewbieGift.h"
#include "mail/TWeiboInterface.h"
#include "net/TIpdConnect.h"
#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/engine/XoDirector.h"
#include "platform/engine/XoTextureCache.h"
#include "platform/services/PemGameCmUtil.h"
#include "platform/ui/XoUISystem.h"
#include "progress/TScenePersonalInfo.h"
#include "settings/TUITeachPanel.h"
#include "social/TSceneChatSystem.h"

// ---- sound settings ----

TSavedValue TGlobal::SoundSet::toTable() const {
    TSavedValue t = TSavedValue::newTable();
    t.set("m_bMusicBackground", m_bMusicBackground);
    t.set("m_bMusicEffect", m_bMusicEffect);
    t.set("m_bIsMute", m_bIsMute);
    return t;
}

TGlobal::SoundSet TGlobal::SoundSet::fromTable(const TSavedValue& table) {
    // The saved record replaces the settings whole: what it lacks is off.
    SoundSet s;
    s.m_bMusicBackground = table["m_bMusicBackground"].isTrue();
    s.m_bMusicEffect = table["m_bMusicEffect"].isTrue();
    s.m_bIsMute = table["m_bIsMute"].isTrue();
    return s;
}

bool TGlobal::saveSoundSetting() const {
    return TToolFunction::writeTableToFile(m_tSoundSet.toTable(), TConfig::getInstance().m_sSaveFileSoundSet);
}

bool TGlobal::switchMusicBackground() {
    m_tSoundSet.m_bMusicBackground = !m_tSoundSet.m_bMusicBackground;
    TAudioManager::getInstance().setBackgroundMusicState(m_tSoundSet.m_bMusicBackground);
    saveSoundSetting();
    return m_tSoundSet.m_bMusicBackground;
}

bool TGlobal::switchMusicEffect() {
    m_tSoundSet.m_bMusicEffect = !m_tSoundSet.m_bMusicEffect;
    TAudioManager::getInstance().setEffectState(m_tSoundSet.m_bMusicEffect);
    saveSoundSetting();
    return m_tSoundSet.m_bMusicEffect;
}

bool TGlobal::switchMute() {
    m_tSoundSet.m_bIsMute = !m_tSoundSet.m_bIsMute;
    TAudioManager::getInstance().setMuteState(m_tSoundSet.m_bIsMute);
    saveSoundSetting();
    return m_tSoundSet.m_bIsMute;
}

void TGlobal::applySoundSetting() const {
    auto& audio = TAudioManager::getInstance();
    audio.setBackgroundMusicState(m_tSoundSet.m_bMusicBackground);
    audio.setEffectState(m_tSoundSet.m_bMusicEffect);
    audio.setMuteState(m_tSoundSet.m_bIsMute);
}

// ---- start-up ----

namespace {
// Empties a folder of the writable directory and makes sure it exists.
void resetFolder(const std::string& folder) {
    TToolFunction::delDirectory(folder);
    if (!TToolFunction::createDirectory(folder)) xologx("folder %s cannot be made", folder.c_str());
}
}  // namespace

void TGlobal::Init() {
    const std::string fallback = XoSettings::current().fallbackDeviceId;
    m_sDeviceHardFlag = fallback;
    m_iPlatform = XoUISystem::getInstance().getPlatformInfo();

    // An identity given for the run takes the machine's place.
    const std::string given = XoSettings::current().deviceId;
    std::string identity;
    if (*m_iPlatform == PLATFORM_IOS) {
        TDefaultServerData::getInstance().device = "iOS";
        identity = given.empty() ? PemGameCmUtil::GetUDID() : given;
        xolog("device UDID: %s", XoLog::mask(identity).c_str());
    } else {
        if (*m_iPlatform == PLATFORM_ANDROID || *m_iPlatform == PLATFORM_WIN32)
            TDefaultServerData::getInstance().device = "mini";
        identity = given.empty() ? PemGameCmUtil::getMacAddr() : given;
    }
    m_sDeviceHardFlag = identity.empty() ? fallback : identity;
    xolog("device identity: %s", XoLog::mask(*m_sDeviceHardFlag).c_str());

    const TConfig& config = TConfig::getInstance();
    if (TSavedValue ipd = TToolFunction::readFileToTable(config.m_sSaveFileIpdSet))
        TIpdConnect::getInstance().setIpadData(ipd);

    auto& weibo = TWeiboInterface::getInstance();
    auto& sina = TSinaWeiboInfo::getInstance();
    sina.tWeiboUserInfo = TWeiboInterface::loadUserInfo(weibo.m_sSaveFileBindSinaWeibo);
    if (sina.tWeiboUserInfo.isNone())
        sina.tWeiboUserInfoAuthorize = TWeiboInterface::loadUserInfo(weibo.m_sSaveFileAuthorizeSinaWeibo);
    TQQWeiboInfo::getInstance().tWeiboUserInfo = TWeiboInterface::loadUserInfo(weibo.m_sSaveFileAuthorizeQQWeibo);

    TSavedValue sound = TToolFunction::readFileToTable(config.m_sSaveFileSoundSet);
    m_tSoundSet = sound ? SoundSet::fromTable(sound) : SoundSet{};

    auto& audio = TAudioManager::getInstance();
    audio.Init(m_tSoundSet.m_bMusicBackground, m_tSoundSet.m_bMusicEffect);
    audio.setMuteState(m_tSoundSet.m_bIsMute);

    resetFolder(config.m_sSaveScreenShotFolder);
    resetFolder(TScenePersonalInfo::getInstance().m_sHeadImageFolder);
}

// ---- frame rate ----

void TGlobal::setFPS(int fps) {
    if (fps <= 0) return;
    m_iFPS = fps;
    if (XoDirector::getInstance().getRunningScene()) XoUISystem::getInstance().setAnimationInterval(1.0 / fps);
}

void TGlobal::DecFPS(int n) { setFPS(m_iFPS - n > 0 ? m_iFPS - n : 1); }

void TGlobal::IncFPS(int n) { setFPS(m_iFPS + n > 0 ? m_iFPS + n : 1); }

// ---- Weibo ----

std::string TGlobal::getWeiboBindId() const { return m_tPlayer.weiBoId; }

std::string TGlobal::getWeiboBindName() const {
    std::string name = TWeiboInterface::getInstance().getWeiboName();
    return name != "NULL" ? name : m_tPlayer.weiBoName;
}

std::string TGlobal::getWeiboBindHeadIcon() const { return m_tPlayer.weiBoPicUrl; }

// ---- engine caches ----

void TGlobal::gcOnEnter(bool) {
    XoSpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    XoTextureCache::getInstance().removeUnusedTextures();
}

void TGlobal::gcOnExit(bool flag) { gcOnEnter(flag); }

// ---- another role ----

void TGlobal::cleanForLogOut() {
    auto& teach = TUITeachPanel::getInstance();
    teach.m_sHasRun.reset();
    teach.m_hasRun.reset();
    // The next role login builds a new chat window.
    TSceneChatSystem::getInstance().release();
    TProtocolProcessorUINewbieGift::getInstance().m_bFinish = false;
    m_tPlayer.playerLevel.reset();
    m_tPlayer.playerVipLevel.reset();
}
