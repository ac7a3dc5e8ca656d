#pragma once
// Skeletal animations shown as elements. An armature is known by its name; its
// own size and its animations (id, frame count, frame rate, looping) come from
// the description res/armatures/<name>.xml:
//   <Armature Name="text_lvup" Size="420,160">
//     <Animation Id="0" Name="show" Pictures="6" Frames="30" FrameRate="24" Loop="False"/>
//   </Armature>
// A playing armature shows the picture of its frame,
// armatures/<name>/<animation name>_<k>.png, the k-th of its Pictures spread
// over the frames; the last frame of a play stays shown after it ends.
// An unknown armature or animation is logged once and plays as a zero-length
// animation, so what waits for its end goes on at once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIAction.h"
#include "platform/ui/XoUIElement.h"

struct XoArmatureAnimationData {
    int id = 0;
    std::string name;
    int64_t frames = 0;
    double frameRate = 24;  // frames a second
    bool loop = false;      // how playAnimationById without a loop choice plays it
    int64_t pictures = 0;   // pictures its frames are drawn from (Pictures="n")
    double getDuration() const { return frameRate > 0 ? (double)frames / frameRate : 0; }
};

struct XoArmatureData {
    std::string name;
    XoSize size;
    std::vector<XoArmatureAnimationData> animations;
    const XoArmatureAnimationData* findAnimation(int id) const;
};

class XoArmatureDataManager : public XoSingleton<XoArmatureDataManager> {
public:
    // The armature's description, read once from the resource folder; none
    // (logged once) when there is no such armature or its file does not parse.
    const XoArmatureData* getArmatureData(const std::string& name);
    // Adds or replaces a description (built in code, or read from text).
    void addArmatureData(XoArmatureData data);
    // Reads one description text; none with `error` set when it is not one.
    static std::optional<XoArmatureData> parse(const std::string& xml, std::string& error);
    // Logs the line once per key for the life of the client.
    void logOnce(const std::string& key, const std::string& line);

private:
    std::map<std::string, std::optional<XoArmatureData>> m_data;
    std::set<std::string> m_logged;
};

class XoArmature : public XoUIElement, public XoUIAnimated {
public:
    // An armature of that name at its own size.
    static std::shared_ptr<XoArmature> create(const std::string& armatureName);
    XoArmature();
    const char* getTypeName() const override { return "XoArmature"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;

    void setArmatureName(const std::string& name);
    const std::string& getArmatureName() const { return m_sArmatureName; }
    bool isKnown() const { return m_pData != nullptr; }
    std::optional<XoSize> getOriginSize() const override;

    bool hasAnimation(int id) const;
    // Seconds one play of the animation takes; 0 for an unknown one.
    double getAnimationDuration(int id) const;
    int64_t getAnimationFrameCount(int id) const;

    // Plays the animation from its start: once, looped, or as its description says.
    void playAnimationById(int id);
    void playAnimationById(int id, bool loop);
    void stopAnimation();
    // The animation played last (-1 before any), its frame, and whether a play
    // that is not looped has come to its end.
    int getCurrentAnimationId() const { return m_iCurrent; }
    int64_t getCurrentFrame() const;
    bool isPlaying() const { return m_bPlaying; }
    bool isAnimationDone() const { return m_iCurrent >= 0 && !m_bPlaying; }

    // Called with the armature and the animation id when a play that is not looped ends.
    using FinishCallback = std::function<void(XoArmature*, int animationId)>;
    void setFinishCallback(FinishCallback fn) { m_onFinish = std::move(fn); }

    void stepAnimation(double dt) override;
    bool isAnimating() const override { return m_bPlaying || m_bFinishPending; }

private:
    const XoArmatureAnimationData* currentData() const;
    void showFrame();  // the current frame's picture as the element's file
    std::string m_sArmatureName;
    const XoArmatureData* m_pData = nullptr;
    int m_iCurrent = -1;
    bool m_bLoop = false, m_bPlaying = false, m_bFinishPending = false;
    double m_elapsed = 0;
    FinishCallback m_onFinish;
};
