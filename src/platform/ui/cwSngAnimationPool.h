#pragma once
// Frame animations, loaded by package. A package's animations, by group and
// name, with their frame counts and frame size, come from the description
// res/animations/<package>.xml:
//   <AnimationPackage Name="foot">
//     <Animation Group="foot" Name="normal" Frames="8" Size="180,72"/>
//   </AnimationPackage>
// (Group defaults to the package's name.) With Pictures="n" a sprite shows
// <folder><group>/<name>_<k>.png for its frame, the k-th of n spread over the frames. An unknown package or animation
// is logged once.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/base/XoSingleton.h"
#include "platform/base/XoTypes.h"

struct cwSngAnimation {
    std::string package, group, name;
    std::string folder;  // where the host keeps the package's pictures
    int64_t frames = 0;
    XoSize size;           // of one frame, in points
    int64_t pictures = 0;  // pictures its frames are drawn from (Pictures="n")
};

class cwSngAnimationPool : public XoSingleton<cwSngAnimationPool> {
public:
    // Loads a package once; the folder and the description map (picture names
    // of the package) are kept with its animations for the drawing. False
    // when the package is unknown or its description does not parse.
    bool loadIWCO(const std::string& package, const std::string& folder,
                  const std::map<std::string, std::string>& description = {});
    bool isLoaded(const std::string& package) const { return m_packages.count(package) > 0; }
    const std::map<std::string, std::string>* getDescription(const std::string& package) const;

    bool hasAnimation(const std::string& group, const std::string& name) const;
    // The animation, or none (logged once).
    const cwSngAnimation* getAnimation(const std::string& group, const std::string& name);
    // Reads one package description into the pool under that package name.
    bool loadPackageText(const std::string& package, const std::string& folder, const std::string& xml,
                         std::string& error);

private:
    void logOnce(const std::string& key, const std::string& line);
    std::map<std::pair<std::string, std::string>, cwSngAnimation> m_animations;
    std::map<std::string, std::map<std::string, std::string>> m_packages;
    std::set<std::string> m_failed, m_logged;
};
