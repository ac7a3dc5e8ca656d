/*
 * Reads animation packages into one shared map keyed by group and name, and answers lookups from
 * it. loadIWCO fetches a package's description text and hands it to loadPackageText, then
 * remembers the outcome, so a package that loaded or failed is not read again by it. Sprites keep
 * the pointers that getAnimation returns, so entries are overwritten in place and not erased.
 */
#include "platform/ui/cwSngAnimationPool.h"

#include <pugixml.hpp>

#include "platform/base/XoLog.h"
#include "platform/ui/XoAnimationFiles.h"

void cwSngAnimationPool::logOnce(const std::string& key, const std::string& line) {
    // insert reports whether the key is new, so a lookup repeated every frame logs once. The
    // prefixes "package:" and "animation:" keep the two kinds of key apart.
    if (m_logged.insert(key).second) xoerror("%s", line.c_str());
}

bool cwSngAnimationPool::loadPackageText(const std::string& package, const std::string& folder, const std::string& xml,
                                         std::string& error) {
    pugi::xml_document doc;
    auto root = XoAnimationFiles::loadRoot(doc, xml, "AnimationPackage", error);
    if (!root) return false;
    std::map<std::pair<std::string, std::string>, cwSngAnimation> read;
    for (auto n : root.children("Animation")) {
        cwSngAnimation a;
        a.package = package;
        a.folder = folder;
        // Only a missing Group takes the package's name; one that is present but empty stays
        // empty.
        a.group = n.attribute("Group") ? n.attribute("Group").as_string() : package;
        a.name = n.attribute("Name").as_string();
        if (a.name.empty()) {
            error = "animation without a Name";
            return false;
        }
        auto frames = XoAnimationFiles::readFrames(n, error);
        if (!frames) return false;
        a.frames = *frames;
        auto size = XoAnimationFiles::readSize(n, error);
        if (!size) return false;
        a.size = *size;
        auto pictures = XoAnimationFiles::readPictures(n, error);
        if (!pictures) return false;
        a.pictures = *pictures;
        auto key = std::make_pair(a.group, a.name);
        // Duplicates are looked for within this text only. The same group and name from an earlier
        // package is replaced below.
        if (read.count(key)) {
            error = "animation " + a.group + "/" + a.name + " given twice";
            return false;
        }
        read.emplace(key, std::move(a));
    }
    // Reached only when every animation parsed, so a bad one leaves the pool as it was.
    for (auto& [k, a] : read) m_animations[k] = std::move(a);
    m_packages.emplace(package, std::map<std::string, std::string>{});
    return true;
}

bool cwSngAnimationPool::loadIWCO(const std::string& package, const std::string& folder,
                                  const std::map<std::string, std::string>& description) {
    // A later call with another folder or description changes nothing.
    if (m_packages.count(package)) return true;
    if (m_failed.count(package)) return false;
    std::string error;
    auto text = XoAnimationFiles::readDescription("animations", package, error);
    if (!text || !loadPackageText(package, folder, *text, error)) {
        m_failed.insert(package);
        logOnce("package:" + package, "animation package \"" + package + "\": " + error);
        return false;
    }
    m_packages[package] = description;
    return true;
}

const std::map<std::string, std::string>* cwSngAnimationPool::getDescription(const std::string& package) const {
    auto it = m_packages.find(package);
    return it == m_packages.end() ? nullptr : &it->second;
}

bool cwSngAnimationPool::hasAnimation(const std::string& group, const std::string& name) const {
    return m_animations.count({group, name}) > 0;
}

const cwSngAnimation* cwSngAnimationPool::getAnimation(const std::string& group, const std::string& name) {
    auto it = m_animations.find({group, name});
    if (it == m_animations.end()) {
        logOnce("animation:" + group + "/" + name, "no frame animation " + name + " in group " + group);
        return nullptr;
    }
    return &it->second;
}
