/*
 * Forwards sound calls to one exchangeable back end and implements the default one, which plays
 * nothing and writes down a text line per call. The engine holds the volumes itself, so they
 * outlast a back end and are handed to the next one. The recording back end keeps a small model of
 * a player, with the music state and a map of running effects by id, changed by the same calls it
 * writes down. The path rules here treat "music/newsound/x" and "newsound/x" as one sound.
 */
#include "platform/audio/XoAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/base/XoLog.h"

XoAudioEngine::XoAudioEngine() : m_backend(std::make_unique<XoRecordingAudio>()) {}
XoAudioEngine::~XoAudioEngine() = default;

// The old back end is silenced before it goes. A null argument installs a fresh recording one, so
// m_backend is never null and the forwarding calls need no check. The newcomer knows nothing of
// the current volumes, hence the two calls at the end.
void XoAudioEngine::setBackend(std::unique_ptr<XoAudioBackend> backend) {
    if (m_backend) {
        m_backend->stopAllEffects();
        m_backend->stopBackgroundMusic(true);
    }
    m_backend = backend ? std::move(backend) : std::make_unique<XoRecordingAudio>();
    m_backend->setBackgroundMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

// Null when another kind of back end is installed. The pointer is good only until the next
// setBackend.
XoRecordingAudio* XoAudioEngine::recording() { return dynamic_cast<XoRecordingAudio*>(m_backend.get()); }

void XoAudioEngine::setBackgroundMusicVolume(double volume) {
    // NaN compares false with both bounds, so the clamp would let it through. Of the other values,
    // 1.5 becomes 1.0 and -2 becomes 0.0.
    if (std::isnan(volume)) return;
    m_musicVolume = std::clamp(volume, 0.0, 1.0);
    m_backend->setBackgroundMusicVolume(m_musicVolume);
}

void XoAudioEngine::setEffectsVolume(double volume) {
    if (std::isnan(volume)) return;
    m_effectsVolume = std::clamp(volume, 0.0, 1.0);
    m_backend->setEffectsVolume(m_effectsVolume);
}

void XoAudioEngine::end() {
    m_backend->stopAllEffects();
    m_backend->stopBackgroundMusic(true);
}

namespace {
constexpr const char* kMusicPrefix = "music/";
constexpr const char* kEffectsFolder = "newsound/";
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
}  // namespace

// "music/newsound/a.mp3" gives "newsound/a.mp3", while "music/b.mp3" and "newsound/a.mp3" come
// back as they are.
std::string XoAudioEngine::soundKey(const std::string& path) {
    if (startsWith(path, std::string(kMusicPrefix) + kEffectsFolder))
        return path.substr(std::string(kMusicPrefix).size());
    return path;
}

// Either name of an effect gives "music/newsound/a.mp3" first and "newsound/a.mp3" second, so a
// caller that takes the first hit prefers the copy under music/. Other paths have themselves as
// the single candidate.
std::vector<std::string> XoAudioEngine::lookupPaths(const std::string& path) {
    std::string key = soundKey(path);
    if (startsWith(key, kEffectsFolder)) return {kMusicPrefix + key, key};
    return {path};
}

// ---- recording back end ----

namespace {
std::string volumeText(double v) {
    char buf[32];
    snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
}  // namespace

bool XoRecordingAudio::missing(const std::string& path) {
    if (!m_missing.count(path)) return false;
    if (m_logged.insert(path).second) xoerror("audio: %s not found, not played", path.c_str());
    return true;
}

void XoRecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
    m_calls.push_back("playBackgroundMusic " + path + (loop ? " loop" : " once"));
    if (missing(path)) {
        // A missing file still ends the music that was playing, as it does in the SDL back end.
        m_musicPlaying = false;
        return;
    }
    m_musicPath = path;
    m_musicLoop = loop;
    m_musicPlaying = true;
    m_musicPaused = false;
}

void XoRecordingAudio::stopBackgroundMusic(bool release) {
    m_calls.push_back(release ? "stopBackgroundMusic release" : "stopBackgroundMusic");
    m_musicPlaying = false;
    m_musicPaused = false;
    if (release) m_musicPath.clear();
}

void XoRecordingAudio::pauseBackgroundMusic() {
    m_calls.push_back("pauseBackgroundMusic");
    // Pausing without music is recorded but changes no state.
    if (m_musicPlaying) m_musicPaused = true;
}

void XoRecordingAudio::resumeBackgroundMusic() {
    m_calls.push_back("resumeBackgroundMusic");
    m_musicPaused = false;
}

void XoRecordingAudio::preloadBackgroundMusic(const std::string& path) {
    m_calls.push_back("preloadBackgroundMusic " + path);
}

void XoRecordingAudio::setBackgroundMusicVolume(double volume) {
    m_musicVolume = volume;
    m_calls.push_back("setBackgroundMusicVolume " + volumeText(volume));
}

int XoRecordingAudio::playEffect(const std::string& path, bool loop) {
    int id = 0;
    // An id is drawn only when the file is not missing, so 0 stays the answer for failure and
    // leaves no gap: after ids 1 and 2, a missing file records "-> 0" and the next good one gets
    // 3.
    if (!missing(path)) {
        id = m_nextId++;
        m_effects[id] = Effect{path, loop, false};
    }
    m_calls.push_back("playEffect " + path + (loop ? " loop" : " once") + " -> " + std::to_string(id));
    return id;
}

void XoRecordingAudio::stopEffect(int id) {
    m_calls.push_back("stopEffect " + std::to_string(id));
    m_effects.erase(id);
}

void XoRecordingAudio::pauseEffect(int id) {
    m_calls.push_back("pauseEffect " + std::to_string(id));
    if (auto it = m_effects.find(id); it != m_effects.end()) it->second.paused = true;
}

void XoRecordingAudio::resumeEffect(int id) {
    m_calls.push_back("resumeEffect " + std::to_string(id));
    if (auto it = m_effects.find(id); it != m_effects.end()) it->second.paused = false;
}

void XoRecordingAudio::pauseAllEffects() {
    m_calls.push_back("pauseAllEffects");
    for (auto& [id, e] : m_effects) e.paused = true;
}

void XoRecordingAudio::resumeAllEffects() {
    m_calls.push_back("resumeAllEffects");
    for (auto& [id, e] : m_effects) e.paused = false;
}

void XoRecordingAudio::stopAllEffects() {
    m_calls.push_back("stopAllEffects");
    m_effects.clear();
}

void XoRecordingAudio::preloadEffect(const std::string& path) {
    m_calls.push_back("preloadEffect " + path);
    if (!missing(path)) m_preloaded.insert(path);
}

void XoRecordingAudio::unloadEffect(const std::string& path) {
    m_calls.push_back("unloadEffect " + path);
    // Compared by sound key, because an effect played as "music/newsound/x" is unloaded as
    // "newsound/x". erase returns the following position, which keeps the loop valid while entries
    // go.
    for (auto it = m_preloaded.begin(); it != m_preloaded.end();)
        it = XoAudioEngine::soundKey(*it) == XoAudioEngine::soundKey(path) ? m_preloaded.erase(it) : std::next(it);
    for (auto it = m_effects.begin(); it != m_effects.end();)
        it = XoAudioEngine::soundKey(it->second.path) == XoAudioEngine::soundKey(path) ? m_effects.erase(it)
                                                                                       : std::next(it);
}

void XoRecordingAudio::setEffectsVolume(double volume) {
    m_effectsVolume = volume;
    m_calls.push_back("setEffectsVolume " + volumeText(volume));
}
