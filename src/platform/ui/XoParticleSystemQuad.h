#pragma once
// A burst of small pictures (the element's File): particles leave the middle
// of the element at a rate for a while, each with its own speed, direction,
// life, size, spin and colour, and fall under a gravity. A system runs on the
// frame time from start() until its emission time is over and its last
// particle died; then it says so once. A system that is not running is not
// stepped at all, so it costs nothing a frame.
//
// Element XML (all optional; spreads are "plus or minus", angles in degrees
// counter-clockwise from the x axis, y pointing up, colours r,g,b,a 0..255):
//   <Element Type="XoParticleSystemQuad" File="ui/lottery/star.png" Duration="2"
//            TotalParticles="150" EmissionRate="150" Gravity="0,-500"
//            Speed="500" SpeedVar="0" Angle="90" AngleVar="180"
//            Life="2" LifeVar="1" StartSize="20" EndSize="45"
//            StartSpinVar="360" EndSpinVar="360"
//            StartColor="255,0,0,255" StartColorVar="50,200,100,200"
//            EndColor="1,1,1,1" Blend="Normal"/>
// Duration -1 emits until stopSystem(). A system starts by itself the first
// time it enters the running scene, unless AutoStart="False".
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/XoUIAction.h"
#include "platform/ui/XoUIElement.h"

struct XoParticleColor {
    double r = 255, g = 255, b = 255, a = 255;
    bool operator==(const XoParticleColor&) const = default;
};

enum class XoParticleBlend { Normal, Additive };

struct XoParticleConfig {
    double duration = -1;     // seconds of emission; -1: until stopped
    int totalParticles = 0;   // the most alive at once
    double emissionRate = 0;  // particles a second
    XoPoint gravity{0, 0};    // points a second a second
    double speed = 0, speedVar = 0;
    double angle = 90, angleVar = 0;
    double life = 1, lifeVar = 0;  // seconds
    double startSize = 0, startSizeVar = 0;
    double endSize = -1, endSizeVar = 0;  // endSize -1: the start size throughout
    double startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    XoParticleColor startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    XoParticleBlend blend = XoParticleBlend::Normal;
    bool operator==(const XoParticleConfig&) const = default;
};

struct XoParticle {
    XoPoint position;  // from the element's middle, in its points
    XoPoint velocity;
    double age = 0, life = 0;
    double size = 0, sizePerSecond = 0;
    double rotation = 0, rotationPerSecond = 0;  // degrees, clockwise as element rotations
    XoParticleColor color, colorPerSecond;
};

class XoParticleSystemQuad : public XoUIElement, public XoUIAnimated {
public:
    XoParticleSystemQuad();
    const char* getTypeName() const override { return "XoParticleSystemQuad"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;

    void setAutoStart(bool autoStart) { m_bAutoStart = autoStart; }
    XoParticleConfig& config() { return m_config; }
    const XoParticleConfig& config() const { return m_config; }

    // Starts afresh: no particles, the emission time from 0. Particles come
    // from the next frame on.
    void start();
    // No more particles are made; those alive fly on to their end.
    void stopSystem();
    // Ends at once: no particles, nothing running, no end notice.
    void reset();
    bool isEmitting() const { return m_bEmitting; }
    // Started and not yet over (emitting or with particles alive).
    bool isActive() const { return m_bEmitting || !m_particles.empty(); }
    const std::vector<XoParticle>& getParticles() const { return m_particles; }
    size_t getParticleCount() const { return m_particles.size(); }
    // Particles made since the last start.
    int64_t getEmittedCount() const { return m_emitted; }
    // Counts each frame that moved particles (what a renderer compares).
    uint64_t getRevision() const { return m_revision; }

    // The random source: uniform values in [-1, 1]. By default a generator
    // seeded with Seed (1 unless the XML says) at each start, so a burst looks
    // the same every time.
    using Random = std::function<double()>;
    void setRandom(Random random) { m_random = std::move(random); }
    void setSeed(uint32_t seed) { m_seed = seed; }

    // Called once when a started system is over (emission done, last particle gone).
    using FinishCallback = std::function<void(XoParticleSystemQuad*)>;
    void setFinishCallback(FinishCallback fn) { m_onFinish = std::move(fn); }

    void stepAnimation(double dt) override;
    bool isAnimating() const override { return m_bStarted; }

protected:
    void onEnterRunning() override;

private:
    double random();
    void emit();
    // One particle's flight over dt; false when its life is over.
    bool fly(XoParticle& p, double dt) const;
    XoParticleConfig m_config;
    std::vector<XoParticle> m_particles;
    bool m_bAutoStart = true, m_bEverStarted = false;
    bool m_bStarted = false;  // from start() until the end notice
    bool m_bEmitting = false;
    double m_elapsed = 0, m_owed = 0;
    int64_t m_emitted = 0;
    uint64_t m_revision = 0;
    uint32_t m_seed = 1;
    std::mt19937 m_engine;
    Random m_random;
    FinishCallback m_onFinish;
};
