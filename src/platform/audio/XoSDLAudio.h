#pragma once
// The audio player on SDL2_mixer. Sounds are looked up in the resource folder
// (see XoAudioEngine::lookupPaths) and effects are kept loaded until unloaded.
// Without a sound device every call does nothing (logged once); a file that
// is missing or does not decode is logged once and not played.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/XoAudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class XoSDLAudio : public XoAudioBackend {
public:
    static constexpr int kChannels = 32;
    // `resourceDir` empty: the resource folder of the settings, read at each lookup.
    explicit XoSDLAudio(std::string resourceDir = "");
    ~XoSDLAudio() override;
    XoSDLAudio(const XoSDLAudio&) = delete;
    XoSDLAudio& operator=(const XoSDLAudio&) = delete;

    // True when a sound device is open.
    bool isOpen() const { return m_open; }

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void preloadBackgroundMusic(const std::string& path) override;
    void setBackgroundMusicVolume(double volume) override;
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(double volume) override;

    size_t loadedEffects() const { return m_chunks.size(); }
    // The channel an effect id plays on, or -1 when it is not playing.
    int channelOf(int id) const;

private:
    std::string resolve(const std::string& path) const;  // "" when no file is found
    Mix_Chunk* chunk(const std::string& path);
    Mix_Music* music(const std::string& path);
    // Loads a sound once per file (cached by full path); a failure is logged once.
    template <class T, class Load>
    T* loadInto(std::map<std::string, T*>& cache, const std::string& path, Load load);
    void logOnce(const std::string& path, const std::string& what);

    std::string m_resourceDir;
    bool m_open = false, m_audioInit = false, m_mixInit = false;
    std::map<std::string, Mix_Chunk*> m_chunks;  // by full path
    std::map<std::string, Mix_Music*> m_music;   // by full path
    std::string m_musicFile;                     // full path of the music playing, or ""
    int m_channelIds[kChannels] = {};            // effect id on each channel (0: none)
    int m_nextId = 1;
    int m_effectsVolume = 128;
    std::set<std::string> m_logged;
};
