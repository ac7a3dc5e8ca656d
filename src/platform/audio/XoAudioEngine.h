#pragma once
// The engine's audio player: one background music and any number of sound
// effects, each effect with an id. Paths are resource paths ("bg/island.mp3",
// "music/newsound/ques_right.mp3"). Calls never fail loudly: with no sound
// device or a missing file the player logs it once and plays nothing.
//
// The player forwards to a back end: a recording one by default (nothing is
// heard; every call is kept for tests), SDL2_mixer in the program.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"

class XoAudioBackend {
public:
    virtual ~XoAudioBackend() = default;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the music; with `release` its data is let go too.
    virtual void stopBackgroundMusic(bool release) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void setBackgroundMusicVolume(double volume) = 0;

    // The new effect's id (1 and up), or 0 when nothing plays.
    virtual int playEffect(const std::string& path, bool loop) = 0;
    // An id that is not playing (finished, unknown, 0, -1) is left alone.
    virtual void stopEffect(int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    // Stops the effects playing that file, then lets its data go.
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(double volume) = 0;
};

class XoAudioEngine : public XoSingleton<XoAudioEngine> {
public:
    XoAudioEngine();
    ~XoAudioEngine();

    // Replaces the back end (none: the recording one); the volumes carry over.
    void setBackend(std::unique_ptr<XoAudioBackend> backend);
    XoAudioBackend& backend() { return *m_backend; }
    // The recording back end, when it is the one in use.
    class XoRecordingAudio* recording();

    void playBackgroundMusic(const std::string& path, bool loop) { m_backend->playBackgroundMusic(path, loop); }
    void stopBackgroundMusic(bool release = false) { m_backend->stopBackgroundMusic(release); }
    void pauseBackgroundMusic() { m_backend->pauseBackgroundMusic(); }
    void resumeBackgroundMusic() { m_backend->resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const { return m_backend->isBackgroundMusicPlaying(); }
    void preloadBackgroundMusic(const std::string& path) { m_backend->preloadBackgroundMusic(path); }
    // Volumes 0 to 1; values outside are clamped, a value that is not a number is ignored.
    void setBackgroundMusicVolume(double volume);
    double getBackgroundMusicVolume() const { return m_musicVolume; }

    int playEffect(const std::string& path, bool loop = false) { return m_backend->playEffect(path, loop); }
    void stopEffect(int id) { m_backend->stopEffect(id); }
    void pauseEffect(int id) { m_backend->pauseEffect(id); }
    void resumeEffect(int id) { m_backend->resumeEffect(id); }
    void pauseAllEffects() { m_backend->pauseAllEffects(); }
    void resumeAllEffects() { m_backend->resumeAllEffects(); }
    void stopAllEffects() { m_backend->stopAllEffects(); }
    void preloadEffect(const std::string& path) { m_backend->preloadEffect(path); }
    void unloadEffect(const std::string& path) { m_backend->unloadEffect(path); }
    void setEffectsVolume(double volume);
    double getEffectsVolume() const { return m_effectsVolume; }

    // Everything stopped and released (the end of the run).
    void end();

    // Effects are played from "music/newsound/NAME" and preloaded and unloaded
    // as "newsound/NAME": both name one sound. The name a sound is known by.
    static std::string soundKey(const std::string& path);
    // The resource paths a sound may be found under, in lookup order.
    static std::vector<std::string> lookupPaths(const std::string& path);

private:
    std::unique_ptr<XoAudioBackend> m_backend;
    double m_musicVolume = 1, m_effectsVolume = 1;
};

// Plays nothing and keeps every call, with the state a real player would be in.
class XoRecordingAudio : public XoAudioBackend {
public:
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool release) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }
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

    // One line per call, e.g. "playEffect music/newsound/a.mp3 once -> 3".
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    const std::string& musicPath() const { return m_musicPath; }
    bool musicLoops() const { return m_musicLoop; }
    bool isMusicPaused() const { return m_musicPaused; }
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };
    const std::map<int, Effect>& playingEffects() const { return m_effects; }
    bool isEffectPlaying(int id) const { return m_effects.count(id) > 0; }
    const std::set<std::string>& preloadedEffects() const { return m_preloaded; }
    double musicVolume() const { return m_musicVolume; }
    double effectsVolume() const { return m_effectsVolume; }
    // A file the recording treats as missing: playing it gives no id (logged once).
    void setMissing(const std::string& path) { m_missing.insert(path); }
    // An effect that reached its end by itself.
    void finishEffect(int id) { m_effects.erase(id); }

private:
    bool missing(const std::string& path);
    std::vector<std::string> m_calls;
    std::string m_musicPath;
    bool m_musicLoop = false, m_musicPlaying = false, m_musicPaused = false;
    std::map<int, Effect> m_effects;
    std::set<std::string> m_preloaded, m_missing, m_logged;
    int m_nextId = 1;
    double m_musicVolume = 1, m_effectsVolume = 1;
};
