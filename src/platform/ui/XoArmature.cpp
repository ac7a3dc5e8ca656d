/*
 * Caches armature descriptions in a manager and plays their animations as a changing picture on an
 * element. setArmatureName fetches the description, playAnimationById sets the id, loop choice and
 * elapsed time, and stepAnimation advances that time while playing and has showFrame turn it into
 * a file name. Two flags drive a play: m_bPlaying lets time move, m_bFinishPending means the
 * finish callback is still owed. Animations are looked up by id on each use, so the element stores
 * no pointer to one.
 */
#include "platform/ui/XoArmature.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "platform/base/XoLog.h"
#include "platform/base/XoSettings.h"
#include "platform/ui/XoAnimationFiles.h"
#include "platform/ui/XoUIAttributes.h"

const XoArmatureAnimationData* XoArmatureData::findAnimation(int id) const {
    for (auto& a : animations)
        if (a.id == id) return &a;
    return nullptr;
}

void XoArmatureDataManager::logOnce(const std::string& key, const std::string& line) {
    if (m_logged.insert(key).second) xoerror("%s", line.c_str());
}

// One bad animation rejects the whole description, and the reason in `error` ends up in the line
// getArmatureData logs.
std::optional<XoArmatureData> XoArmatureDataManager::parse(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    auto root = XoAnimationFiles::loadRoot(doc, xml, "Armature", error);
    if (!root) return std::nullopt;
    XoArmatureData d;
    d.name = root.attribute("Name").as_string();
    if (auto size = XoAnimationFiles::readSize(root, error)) {
        d.size = *size;
    } else {
        return std::nullopt;
    }
    for (auto n : root.children("Animation")) {
        XoArmatureAnimationData a;
        auto id = XoUIAttributes::parseInt(n.attribute("Id").as_string());
        if (!id) {
            error = "animation without a whole-number Id";
            return std::nullopt;
        }
        a.id = *id;
        a.name = n.attribute("Name").as_string();
        auto frames = XoAnimationFiles::readFrames(n, error);
        if (!frames) return std::nullopt;
        a.frames = *frames;
        // FrameRate and Loop may be absent, which leaves the defaults of 24 and false; a value
        // that is present but unreadable is an error.
        if (auto r = n.attribute("FrameRate")) {
            auto rate = XoUIAttributes::parseNumber(r.as_string());
            if (!rate || *rate <= 0) {
                error = "animation " + std::to_string(a.id) + ": bad FrameRate";
                return std::nullopt;
            }
            a.frameRate = *rate;
        }
        if (auto l = n.attribute("Loop")) {
            auto loop = XoUIAttributes::parseBool(l.as_string());
            if (!loop) {
                error = "animation " + std::to_string(a.id) + ": bad Loop";
                return std::nullopt;
            }
            a.loop = *loop;
        }
        auto pictures = XoAnimationFiles::readPictures(n, error);
        if (!pictures) return std::nullopt;
        a.pictures = *pictures;
        // findAnimation returns the first match, so a second animation with the same id could
        // never be reached.
        if (d.findAnimation(a.id)) {
            error = "animation " + std::to_string(a.id) + " given twice";
            return std::nullopt;
        }
        d.animations.push_back(a);
    }
    return d;
}

const XoArmatureData* XoArmatureDataManager::getArmatureData(const std::string& name) {
    auto it = m_data.find(name);
    if (it == m_data.end()) {
        std::optional<XoArmatureData> data;
        std::string error;
        auto text = XoAnimationFiles::readDescription("armatures", name, error);
        if (text) data = parse(*text, error);
        if (data) {
            // The requested name replaces the file's own Name, so the entry agrees with its key.
            data->name = name;
        } else {
            logOnce("armature:" + name, "armature \"" + name + "\": " + error);
        }
        // A failure is stored as an empty optional, so the file is not tried again. Map entries do
        // not move on later inserts, which keeps the returned pointer good for the armatures that
        // hold it.
        it = m_data.emplace(name, std::move(data)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// This also replaces a remembered failure. An armature that already got null keeps it until
// setArmatureName runs again.
void XoArmatureDataManager::addArmatureData(XoArmatureData data) {
    std::string name = data.name;
    m_data[name] = std::move(data);
}

// The element.

std::shared_ptr<XoArmature> XoArmature::create(const std::string& armatureName) {
    auto a = std::make_shared<XoArmature>();
    a->setArmatureName(armatureName);
    return a;
}

XoArmature::XoArmature() { m_bUseOriginSize = true; }

XoAttr XoArmature::setAttribute(const std::string& key, const std::string& value) {
    if (key == "ArmatureName") {
        setArmatureName(value);
        return XoAttr::Applied;
    }
    return XoUIElement::setAttribute(key, value);
}

void XoArmature::setArmatureName(const std::string& name) {
    m_sArmatureName = name;
    m_pData = XoArmatureDataManager::getInstance().getArmatureData(name);
    noteChange();  // its size is the armature's
    // The old id must go before showFrame, or it would be looked up in the new armature. With -1
    // there is no current animation and the element's file becomes empty.
    m_iCurrent = -1;
    m_bPlaying = m_bFinishPending = false;
    showFrame();
}

std::optional<XoSize> XoArmature::getOriginSize() const { return m_pData ? m_pData->size : XoSize{0, 0}; }

bool XoArmature::hasAnimation(int id) const { return m_pData && m_pData->findAnimation(id); }

double XoArmature::getAnimationDuration(int id) const {
    auto* a = m_pData ? m_pData->findAnimation(id) : nullptr;
    return a ? a->getDuration() : 0;
}

int64_t XoArmature::getAnimationFrameCount(int id) const {
    auto* a = m_pData ? m_pData->findAnimation(id) : nullptr;
    return a ? a->frames : 0;
}

const XoArmatureAnimationData* XoArmature::currentData() const {
    return m_pData && m_iCurrent >= 0 ? m_pData->findAnimation(m_iCurrent) : nullptr;
}

void XoArmature::playAnimationById(int id) {
    auto* a = m_pData ? m_pData->findAnimation(id) : nullptr;
    // An unknown id counts as not looped, so its finish is still reported.
    playAnimationById(id, a && a->loop);
}

void XoArmature::playAnimationById(int id, bool loop) {
    // Nothing is logged here without a description, since getArmatureData logs that failure
    // itself.
    if (m_pData && !m_pData->findAnimation(id))
        XoArmatureDataManager::getInstance().logOnce(
            "armature:" + m_sArmatureName + ":" + std::to_string(id),
            "armature \"" + m_sArmatureName + "\" has no animation " + std::to_string(id));
    m_iCurrent = id;
    m_bLoop = loop;
    m_elapsed = 0;
    // An unknown id or one with 0 frames has no length. Played looped, it sets neither flag and so
    // reports no finish.
    bool hasLength = getAnimationDuration(id) > 0;
    // A zero-length play ends at once; its notice comes with the next frame.
    m_bPlaying = hasLength;
    m_bFinishPending = !hasLength && !loop;
    showFrame();
    // weak_from_this is empty unless a shared_ptr owns the object; an armature without one is not
    // handed to the action manager.
    if (weak_from_this().lock()) XoUIActionManager::getInstance().addAnimated(this);
}

void XoArmature::stopAnimation() { m_bPlaying = m_bFinishPending = false; }

int64_t XoArmature::getCurrentFrame() const {
    auto* a = currentData();
    if (!a || a->frames <= 0) return 0;
    // A play that is not looped and no longer running reports its last frame, whatever the elapsed
    // time.
    if (!m_bPlaying && m_iCurrent >= 0 && !m_bLoop) return a->frames - 1;
    // The epsilon lifts a product that rounding left just under a whole frame. At 24 frames a
    // second, 0.5 seconds gives frame 12. If the result reaches the frame count, say 30, a loop
    // wraps it to 0 and a single play holds it at 29.
    auto f = (int64_t)std::floor(m_elapsed * a->frameRate + XoUIAction::kTimeEpsilon);
    return m_bLoop ? f % a->frames : std::min(f, a->frames - 1);
}

void XoArmature::showFrame() {
    auto* a = currentData();
    setFile(a ? XoAnimationFiles::framePicture("armatures/" + m_sArmatureName + "/" + a->name, getCurrentFrame(),
                                               a->frames, a->pictures)
              : "");
}

void XoArmature::stepAnimation(double dt) {
    if (m_bPlaying) {
        m_elapsed += dt;
        double d = getAnimationDuration(m_iCurrent);
        if (m_bLoop) {
            // Keep the time within one play so that long loops stay exact.
            if (m_elapsed >= d) m_elapsed = std::fmod(m_elapsed, d);
            showFrame();
            return;
        }
        // For 30 frames at 24 a second the end is at 1.25 seconds. The step that reaches it goes
        // on to the notice below instead of returning.
        if (m_elapsed < d - XoUIAction::kTimeEpsilon) {
            showFrame();
            return;
        }
        // Cleared before showFrame, because getCurrentFrame gives the last frame only once the
        // play is no longer running.
        m_bPlaying = false;
        m_bFinishPending = true;
        showFrame();
    }
    if (m_bFinishPending) {
        // Cleared before the call because the callback may start another play, which can set the
        // flag again for a later step.
        m_bFinishPending = false;
        if (m_onFinish && !XoSingletons::tearingDown()) {
            // `keep` holds the armature alive if the callback drops the last other reference, and
            // the copy in `fn` lets the callback replace m_onFinish while it runs.
            auto keep = weak_from_this().lock();
            auto fn = m_onFinish;
            fn(this, m_iCurrent);
        }
    }
}
