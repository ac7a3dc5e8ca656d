#pragma once
// The one way the client plays sound: background music and effects on the
// engine's audio player, under three switches. Music plays only while the
// music switch is on and mute is off; effects only while the effect switch is
// on and mute is off. The switches themselves are saved by whoever flips them
// (m_tSoundSet of TGlobal); this object only applies them.
#include <optional>
#include <string>

#include "platform/base/XoSingleton.h"

class XoAudioEngine;

class TAudioManager : public XoSingleton<TAudioManager> {
public:
    // The click of every button, preloaded by Init.
    static constexpr const char* kClickSound = "sound/clickbutton.mp3";
    static constexpr const char* kMusicFolder = "bg/";              // + music name, always looping
    static constexpr const char* kVoiceFolder = "music/newsound/";  // + effect or voice file, to play
    static constexpr const char* kPreloadFolder = "newsound/";      // + file, to preload, unload, check

    // The engine's audio player.
    static XoAudioEngine* ShareAudio();

    // ---- switches and set-up ----
    // Takes the player and sets both switches without applying them; music
    // volume 0.8, effects 1.0; preloads the click. Followed by setMuteState.
    void Init(bool musicOn, bool effectsOn);
    void setBackgroundMusicState(bool on);
    void setEffectState(bool on);  // nothing before Init
    void setMuteState(bool mute);  // applies to the music, then to the effects
    bool isBackgroundMusicOpen() const { return m_bBackgroundMusicState; }
    bool isEffectOpen() const { return m_bEffectState; }
    bool isMute() const { return m_bIsMute; }
    bool getMuteState() const { return m_bIsMute; }
    // Volumes 0 to 1; nothing before Init, and 0 is read before Init.
    void SetBackgroundMusicVolume(double volume);
    void SetEffectsVolume(double volume);
    double GetBackgroundMusicVolume() const;
    double GetEffectsVolume() const;

    // ---- music ----
    void playBGM(const std::string& name);  // "bg/" + name, looping
    // Nothing when the path is the current music; else remembers it and applies the music state.
    void playBackgroundMusic(const std::string& path, bool loop);
    // Stops and releases the music; the path stays, so the same music is not asked again.
    void stopBackgroundMusic();

    // ---- effects ----
    // Nothing while effects are off or muted (the remembered effect is forgotten);
    // else the player's effect id, or 0 when the file is missing.
    std::optional<int> playEffectMusic(const std::string& path, bool loop);
    void playEffectClickOk();
    void playEffectClickClose() {}  // the close buttons are silent
    // "music/newsound/" + name once; nothing for an empty or absent name.
    std::optional<int> playEffectManSound(const std::optional<std::string>& name);
    std::optional<int> playEffectManSound(const char* name);
    // Stops that effect and forgets the remembered effect; nothing without an id
    // or for an id below 1 (-1: an effect never asked for; 0: one that did not play).
    void stopEffectMusic(std::optional<int> effectId);
    // The voice for card kind x 2 - gender (0 male, 1 female), then the card's effect.
    void playerUseToolSound(int cardKind, int gender);
    // The voice for skill kind x 2 - gender, then the skill's effect.
    void playerUseSkillSound(int skillKind, int gender);
    // The effect of a received state.
    void playerBuffSound(int skillKind);
    void preloadEffect();
    // Unloads "newsound/" + every file of TAudioResource (every screen change).
    void unloadAllEffect();
    void preloadBattleEffect();
    void checkAllEffectExist();
    void destoryAll();

    XoAudioEngine* m_pAudio = nullptr;
    bool m_bBackgroundMusicState = false;
    bool m_bEffectState = false;
    bool m_bIsMute = false;
    std::string m_sCurBackGroundMusic;  // kept while silent
    bool m_bBackLoop = false;
    std::string m_sEffectMusic;  // the effect last asked for, until forgotten
    bool m_bEffectLoop = false;
    std::optional<int> m_iCurEffectId;  // the player's id of the last effect started

private:
    void applyMusicState();
    std::optional<int> applyEffectState();
    void forgetEffect();
    static bool soundFileExists(const std::string& path);
};
