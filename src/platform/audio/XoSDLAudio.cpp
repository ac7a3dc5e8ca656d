/*
 * Plays music and effects through SDL_mixer and caches loaded sounds by the full path of their
 * file. The constructor brings the audio up in stages and notes each one, and the destructor
 * undoes just those. Play and preload calls go through loadInto, which resolves the resource path
 * and then answers from the cache or loads the file. Effects carry ids of their own because the
 * mixer reuses its channels; m_channelIds ties an id to its channel and channelOf finds it again.
 */
#include "platform/audio/XoSDLAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"

namespace {
// Rounds to the mixer's scale of 0 to 128: 0.5 gives 64.
int mixVolume(double v) { return (int)std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME); }
}  // namespace

XoSDLAudio::XoSDLAudio(std::string resourceDir) : m_resourceDir(std::move(resourceDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        xoerror("audio: no sound device (%s): the client plays no sound", SDL_GetError());
        return;
    }
    // Noted at once, so that the destructor quits the subsystem even when opening the device fails
    // below.
    m_audioInit = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // formats that do not load fail per file
    m_mixInit = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        xoerror("audio: no sound device (%s): the client plays no sound", Mix_GetError());
        return;
    }
    m_open = true;
    Mix_AllocateChannels(kChannels);
}

// Playback halts before the sounds are freed, and they are freed before the device closes and the
// mixer quits. Without an open device both caches are empty, since loadInto loads nothing then.
XoSDLAudio::~XoSDLAudio() {
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [k, c] : m_chunks) Mix_FreeChunk(c);
    for (auto& [k, m] : m_music) Mix_FreeMusic(m);
    if (m_open) Mix_CloseAudio();
    if (m_mixInit) Mix_Quit();
    if (m_audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void XoSDLAudio::logOnce(const std::string& path, const std::string& what) {
    // The path alone is the key, so a second failure of the same path stays silent even if its
    // cause differs.
    if (m_logged.insert(path).second) xoerror("audio: %s %s, not played", path.c_str(), what.c_str());
}

std::string XoSDLAudio::resolve(const std::string& path) const {
    const std::string& dir = m_resourceDir.empty() ? XoSettings::current().resourceDir : m_resourceDir;
    std::error_code ec;
    for (const auto& candidate : XoAudioEngine::lookupPaths(path)) {
        std::filesystem::path full = std::filesystem::path(dir) / candidate;
        // With an error_code, a path that cannot be examined counts as no file instead of
        // throwing.
        if (std::filesystem::is_regular_file(full, ec)) return full.string();
    }
    return "";
}

// The cache owns what `load` returns. Its key is the resolved file, so two names that lead to the
// same file share one entry. A failure is not cached: the next call tries again.
template <class T, class Load>
T* XoSDLAudio::loadInto(std::map<std::string, T*>& cache, const std::string& path, Load load) {
    if (!m_open) return nullptr;
    std::string file = resolve(path);
    if (file.empty()) {
        logOnce(path, "not found");
        return nullptr;
    }
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    T* loaded = load(file);
    if (!loaded) {
        logOnce(path, std::string("does not load (") + Mix_GetError() + ")");
        return nullptr;
    }
    cache[file] = loaded;
    return loaded;
}

Mix_Chunk* XoSDLAudio::chunk(const std::string& path) {
    return loadInto(m_chunks, path, [](const std::string& file) {
        // The file is opened and closed here: SDL_mixer leaks a stream it was
        // asked to close when the file does not decode.
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        // The 0 tells the mixer to leave the stream open, so the next line closes it after success
        // and failure alike.
        Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        return c;
    });
}

Mix_Music* XoSDLAudio::music(const std::string& path) {
    return loadInto(m_music, path, [](const std::string& file) { return Mix_LoadMUS(file.c_str()); });
}

void XoSDLAudio::playBackgroundMusic(const std::string& path, bool loop) {
    if (!m_open) return;
    Mix_Music* m = music(path);
    // The old track stops even when the new one could not be loaded.
    Mix_HaltMusic();
    m_musicFile.clear();
    if (!m) return;
    // For music the count is the number of plays, so 1 means once and -1 endless. For the effects
    // in playEffect it counts extra repeats, so once is 0 there.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        logOnce(path, std::string("does not play (") + Mix_GetError() + ")");
        return;
    }
    // The full path is the key of m_music, which stopBackgroundMusic needs to find the entry it
    // frees.
    m_musicFile = resolve(path);
}

void XoSDLAudio::stopBackgroundMusic(bool release) {
    if (!m_open) return;
    Mix_HaltMusic();
    if (release && !m_musicFile.empty()) {
        auto it = m_music.find(m_musicFile);
        if (it != m_music.end()) {
            Mix_FreeMusic(it->second);
            m_music.erase(it);
        }
    }
    m_musicFile.clear();
}

void XoSDLAudio::pauseBackgroundMusic() {
    if (m_open) Mix_PauseMusic();
}
void XoSDLAudio::resumeBackgroundMusic() {
    if (m_open) Mix_ResumeMusic();
}
bool XoSDLAudio::isBackgroundMusicPlaying() const { return m_open && Mix_PlayingMusic() && !Mix_PausedMusic(); }
void XoSDLAudio::preloadBackgroundMusic(const std::string& path) { music(path); }
void XoSDLAudio::setBackgroundMusicVolume(double volume) {
    if (m_open) Mix_VolumeMusic(mixVolume(volume));
}

// An entry of m_channelIds stays when its effect ends by itself, so Mix_Playing has the last word.
// It also counts a paused channel as playing, which lets resumeEffect find it. Ids of 0 and below
// are refused first, because 0 marks an empty entry and would match one.
int XoSDLAudio::channelOf(int id) const {
    if (!m_open || id <= 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (m_channelIds[ch] == id) return Mix_Playing(ch) ? ch : -1;
    return -1;
}

int XoSDLAudio::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // A channel beyond the table could not be found by id later, so it is halted and the call
    // counts as failed.
    if (ch < 0 || ch >= kChannels) {
        if (ch >= 0) Mix_HaltChannel(ch);
        xolog("audio: no free channel for %s", path.c_str());
        return 0;
    }
    Mix_Volume(ch, m_effectsVolume);
    int id = m_nextId;
    // Ids wrap from INT_MAX to 1 and so never become 0 or negative.
    m_nextId = m_nextId == INT_MAX ? 1 : m_nextId + 1;
    m_channelIds[ch] = id;
    return id;
}

void XoSDLAudio::stopEffect(int id) {
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    m_channelIds[ch] = 0;
}

void XoSDLAudio::pauseEffect(int id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}
void XoSDLAudio::resumeEffect(int id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}
void XoSDLAudio::pauseAllEffects() {
    if (m_open) Mix_Pause(-1);
}
void XoSDLAudio::resumeAllEffects() {
    if (m_open) Mix_Resume(-1);
}

void XoSDLAudio::stopAllEffects() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    for (int& id : m_channelIds) id = 0;
}

void XoSDLAudio::preloadEffect(const std::string& path) { chunk(path); }

void XoSDLAudio::unloadEffect(const std::string& path) {
    if (!m_open) return;
    std::string file = resolve(path);
    auto it = m_chunks.find(file);
    if (it == m_chunks.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == it->second) {
            // Mix_GetChunk names the chunk a channel played last, even after it ended; halting an
            // idle channel changes nothing.
            Mix_HaltChannel(ch);
            m_channelIds[ch] = 0;
        }
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

void XoSDLAudio::setEffectsVolume(double volume) {
    // Kept for playEffect too, which sets it on the channel it is given.
    m_effectsVolume = mixVolume(volume);
    if (m_open) Mix_Volume(-1, m_effectsVolume);
}
