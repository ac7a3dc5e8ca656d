#include "core/audio/TAudioManager.h"

#include "core/audio/TAudioResource.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoLog.h"
#include "platform/services/XoFileUtil.h"

XoAudioEngine* TAudioManager::ShareAudio() { return &XoAudioEngine::getInstance(); }

bool TAudioManager::soundFileExists(const std::string& path) {
    auto& files = XoFileUtil::getInstance();
    for (const auto& p : XoAudioEngine::lookupPaths(path)) {
        std::string full = files.fullPathForFilename(p);
        if (!full.empty() && files.isFileExist(full)) return true;
    }
    return false;
}

// ---- switches ----

void TAudioManager::Init(bool musicOn, bool effectsOn) {
    m_pAudio = ShareAudio();
    m_bBackgroundMusicState = musicOn;
    m_bEffectState = effectsOn;
    SetBackgroundMusicVolume(0.8);
    SetEffectsVolume(1.0);
    preloadEffect();
}

void TAudioManager::setBackgroundMusicState(bool on) {
    m_bBackgroundMusicState = on;
    applyMusicState();
}

void TAudioManager::setEffectState(bool on) {
    if (!m_pAudio) return;
    m_bEffectState = on;
    applyEffectState();
}

void TAudioManager::setMuteState(bool mute) {
    m_bIsMute = mute;
    applyMusicState();
    applyEffectState();
}

void TAudioManager::SetBackgroundMusicVolume(double volume) {
    if (m_pAudio) m_pAudio->setBackgroundMusicVolume(volume);
}

void TAudioManager::SetEffectsVolume(double volume) {
    if (m_pAudio) m_pAudio->setEffectsVolume(volume);
}

double TAudioManager::GetBackgroundMusicVolume() const { return m_pAudio ? m_pAudio->getBackgroundMusicVolume() : 0; }

double TAudioManager::GetEffectsVolume() const { return m_pAudio ? m_pAudio->getEffectsVolume() : 0; }

// ---- music ----

void TAudioManager::applyMusicState() {
    if (!m_pAudio) return;
    if (m_bBackgroundMusicState && !m_bIsMute && !m_sCurBackGroundMusic.empty()) {
        if (soundFileExists(m_sCurBackGroundMusic)) {
            m_pAudio->playBackgroundMusic(m_sCurBackGroundMusic, m_bBackLoop);
        } else {
            xolog("--background music file is not exist! fn:%s", m_sCurBackGroundMusic.c_str());
        }
        return;
    }
    m_pAudio->stopBackgroundMusic(false);
}

void TAudioManager::playBGM(const std::string& name) { playBackgroundMusic(kMusicFolder + name, true); }

void TAudioManager::playBackgroundMusic(const std::string& path, bool loop) {
    if (path == m_sCurBackGroundMusic) return;
    m_sCurBackGroundMusic = path;
    m_bBackLoop = loop;
    applyMusicState();
}

void TAudioManager::stopBackgroundMusic() {
    if (m_pAudio) m_pAudio->stopBackgroundMusic(true);
}

// ---- effects ----

void TAudioManager::forgetEffect() {
    m_sEffectMusic.clear();
    m_bEffectLoop = false;
}

std::optional<int> TAudioManager::applyEffectState() {
    if (!m_pAudio) return std::nullopt;
    if (!m_bEffectState || m_bIsMute) {
        if (m_iCurEffectId) {
            m_pAudio->stopEffect(*m_iCurEffectId);
            m_iCurEffectId.reset();
            forgetEffect();
        }
        return std::nullopt;
    }
    if (m_sEffectMusic.empty()) return std::nullopt;
    if (!soundFileExists(m_sEffectMusic)) {
        xolog("--effect file is not exist! fn:%s", m_sEffectMusic.c_str());
        return 0;
    }
    m_iCurEffectId = m_pAudio->playEffect(m_sEffectMusic, m_bEffectLoop);
    return m_iCurEffectId;
}

std::optional<int> TAudioManager::playEffectMusic(const std::string& path, bool loop) {
    if (!m_bEffectState || m_bIsMute) {
        forgetEffect();
        return std::nullopt;
    }
    m_sEffectMusic = path;
    m_bEffectLoop = loop;
    return applyEffectState();
}

void TAudioManager::playEffectClickOk() { playEffectMusic(kClickSound, false); }

std::optional<int> TAudioManager::playEffectManSound(const std::optional<std::string>& name) {
    if (!name || name->empty()) return std::nullopt;
    return playEffectMusic(kVoiceFolder + *name, false);
}

std::optional<int> TAudioManager::playEffectManSound(const char* name) {
    return name ? playEffectManSound(std::optional<std::string>(name)) : std::nullopt;
}

void TAudioManager::stopEffectMusic(std::optional<int> effectId) {
    // No effect has an id below 1 (0 means nothing played): such a stop leaves everything as it is.
    if (!effectId || *effectId < 1) return;
    if (m_pAudio) m_pAudio->stopEffect(*effectId);
    forgetEffect();
}

namespace {
// One entry of an index list through playEffectManSound; a missing entry is only logged.
void playListed(TAudioManager& audio, const TAudioIndexList& list, const char* listName, int index) {
    const char* file = list.get(index);
    if (!file) {
        xolog("%s has no sound at %d", listName, index);
        return;
    }
    audio.playEffectManSound(file);
}
}  // namespace

void TAudioManager::playerUseToolSound(int cardKind, int gender) {
    playListed(*this, TCard_man_sound_map, "TCard_man_sound_map", cardKind * 2 - gender);
    playListed(*this, TCard_sound_map, "TCard_sound_map", cardKind);
}

void TAudioManager::playerUseSkillSound(int skillKind, int gender) {
    playListed(*this, TSkill_sound_map, "TSkill_sound_map", skillKind * 2 - gender);
    playListed(*this, TSkill_effect_map, "TSkill_effect_map", skillKind);
}

void TAudioManager::playerBuffSound(int skillKind) { playListed(*this, TBuff_sound_map, "TBuff_sound_map", skillKind); }

void TAudioManager::preloadEffect() {
    if (m_pAudio) m_pAudio->preloadEffect(kClickSound);
}

void TAudioManager::unloadAllEffect() {
    if (!m_pAudio) return;
    for (const auto& [key, file] : TAudioResource::all()) m_pAudio->unloadEffect(std::string(kPreloadFolder) + file);
}

void TAudioManager::preloadBattleEffect() {
    if (!m_pAudio) return;
    m_pAudio->preloadEffect(std::string(kPreloadFolder) + TAudioResource::se_ques_right);
    m_pAudio->preloadEffect(std::string(kPreloadFolder) + TAudioResource::se_ques_wrong);
}

void TAudioManager::checkAllEffectExist() {
    for (const auto& [key, file] : TAudioResource::all()) {
        std::string path = std::string(kPreloadFolder) + file;
        if (!soundFileExists(path)) xolog("file not found: %s", path.c_str());
    }
}

void TAudioManager::destoryAll() {
    if (!m_pAudio) return;
    m_pAudio->stopBackgroundMusic(false);
    if (m_iCurEffectId) m_pAudio->stopEffect(*m_iCurEffectId);
}
