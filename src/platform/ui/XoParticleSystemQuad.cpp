/*
 * Simulates a particle burst on the CPU: attributes fill a config, start() clears the state and
 * signs up with the action manager, and each stepAnimation() ages the living particles, then makes
 * new ones from the time that has passed. emit() turns config and random draws into a particle
 * with fixed rates of change, and fly() applies those rates. The started flag outlives the
 * emitting flag, so the manager keeps stepping until the last particle is gone and the finish
 * callback has run.
 */
#include "platform/ui/XoParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIAttributes.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// "r,g,b,a", each a number from 0 to 255.
std::optional<XoParticleColor> parseColor4(const std::string& s) {
    double v[4];
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth piece has no comma to look for and takes the whole rest of the string.
        size_t comma = i < 3 ? s.find(',', from) : std::string::npos;
        if (i < 3 && comma == std::string::npos) return std::nullopt;
        auto n = XoUIAttributes::parseNumber(s.substr(from, comma == std::string::npos ? comma : comma - from));
        if (!n || *n < 0 || *n > 255) return std::nullopt;
        v[i] = *n;
        from = comma + 1;
    }
    return XoParticleColor{v[0], v[1], v[2], v[3]};
}

double clampColor(double c) { return std::clamp(c, 0.0, 255.0); }
}  // namespace

XoParticleSystemQuad::XoParticleSystemQuad() {}

XoAttr XoParticleSystemQuad::setAttribute(const std::string& key, const std::string& value) {
    XoParticleConfig& c = m_config;
    // Plain number attributes map straight to config fields, so a new one needs only a row here.
    // As with the other keys below, a value that does not parse gives Bad and leaves the old
    // setting in place.
    static const std::map<std::string, double XoParticleConfig::*> numbers = {
        {"Duration", &XoParticleConfig::duration},   {"EmissionRate", &XoParticleConfig::emissionRate},
        {"Speed", &XoParticleConfig::speed},         {"SpeedVar", &XoParticleConfig::speedVar},
        {"Angle", &XoParticleConfig::angle},         {"AngleVar", &XoParticleConfig::angleVar},
        {"Life", &XoParticleConfig::life},           {"LifeVar", &XoParticleConfig::lifeVar},
        {"StartSize", &XoParticleConfig::startSize}, {"StartSizeVar", &XoParticleConfig::startSizeVar},
        {"EndSize", &XoParticleConfig::endSize},     {"EndSizeVar", &XoParticleConfig::endSizeVar},
        {"StartSpin", &XoParticleConfig::startSpin}, {"StartSpinVar", &XoParticleConfig::startSpinVar},
        {"EndSpin", &XoParticleConfig::endSpin},     {"EndSpinVar", &XoParticleConfig::endSpinVar},
    };
    static const std::map<std::string, XoParticleColor XoParticleConfig::*> colors = {
        {"StartColor", &XoParticleConfig::startColor},
        {"StartColorVar", &XoParticleConfig::startColorVar},
        {"EndColor", &XoParticleConfig::endColor},
        {"EndColorVar", &XoParticleConfig::endColorVar},
    };
    if (auto it = numbers.find(key); it != numbers.end()) {
        auto n = XoUIAttributes::parseNumber(value);
        if (!n) return XoAttr::Bad;
        c.*(it->second) = *n;
        return XoAttr::Applied;
    }
    if (auto it = colors.find(key); it != colors.end()) {
        auto col = parseColor4(value);
        if (!col) return XoAttr::Bad;
        c.*(it->second) = *col;
        return XoAttr::Applied;
    }
    if (key == "TotalParticles") {
        auto n = XoUIAttributes::parseInt(value);
        if (!n || *n < 0) return XoAttr::Bad;
        c.totalParticles = *n;
        return XoAttr::Applied;
    }
    if (key == "Gravity") {
        auto p = XoUIAttributes::parsePair(value);
        if (!p) return XoAttr::Bad;
        c.gravity = *p;
        return XoAttr::Applied;
    }
    if (key == "AutoStart") {
        auto b = XoUIAttributes::parseBool(value);
        if (!b) return XoAttr::Bad;
        m_bAutoStart = *b;
        return XoAttr::Applied;
    }
    if (key == "Seed") {
        auto n = XoUIAttributes::parseInt(value);
        if (!n || *n < 0) return XoAttr::Bad;
        // Takes effect at the next start(), which is where the generator is seeded.
        m_seed = (uint32_t)*n;
        return XoAttr::Applied;
    }
    if (key == "Blend") {
        if (value == "Normal")
            c.blend = XoParticleBlend::Normal;
        else if (value == "Additive")
            c.blend = XoParticleBlend::Additive;
        else
            return XoAttr::Bad;
        return XoAttr::Applied;
    }
    return XoUIElement::setAttribute(key, value);
}

double XoParticleSystemQuad::random() {
    // A source set from outside is clamped, so a spread can't be exceeded whatever it returns.
    if (m_random) return std::clamp(m_random(), -1.0, 1.0);
    return std::uniform_real_distribution<double>(-1.0, 1.0)(m_engine);
}

void XoParticleSystemQuad::start() {
    // Seeding again at each start is what makes the bursts repeat; a source given to setRandom()
    // is not rewound by this.
    m_engine.seed(m_seed);
    if (!m_particles.empty()) noteChange();
    m_particles.clear();
    m_elapsed = m_owed = 0;
    m_emitted = 0;
    m_bEverStarted = m_bStarted = m_bEmitting = true;
    // The manager holds elements by weak pointer, so one that no shared_ptr owns yet can't be
    // listed and has to be stepped by its caller.
    if (weak_from_this().lock()) XoUIActionManager::getInstance().addAnimated(this);
}

void XoParticleSystemQuad::onEnterRunning() {
    // Only the first entry starts the system: after any start(), even one followed by reset(),
    // coming back into the scene does not start it again.
    if (m_bAutoStart && !m_bEverStarted) start();
}

// The started flag stays set, so the finish callback still comes, from the step that finds no
// particle alive.
void XoParticleSystemQuad::stopSystem() { m_bEmitting = false; }

void XoParticleSystemQuad::reset() {
    if (!m_particles.empty()) noteChange();
    m_particles.clear();
    // With the started flag down, stepAnimation() skips the finish callback and the manager drops
    // the element after its next update.
    m_bStarted = m_bEmitting = false;
}

void XoParticleSystemQuad::emit() {
    const XoParticleConfig& c = m_config;
    XoParticle p;
    // Drawn in a fixed order, so one random source gives one burst.
    p.life = std::max(0.0, c.life + c.lifeVar * random());
    double angle = (c.angle + c.angleVar * random()) * kPi / 180;
    double speed = c.speed + c.speedVar * random();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    double startSize = std::max(0.0, c.startSize + c.startSizeVar * random());
    // A negative end size skips its draw, so the values drawn after it shift: a particle takes 14
    // draws this way and 15 otherwise.
    double endSize = c.endSize < 0 ? startSize : std::max(0.0, c.endSize + c.endSizeVar * random());
    double startSpin = c.startSpin + c.startSpinVar * random();
    double endSpin = c.endSpin + c.endSpinVar * random();
    auto vary = [&](const XoParticleColor& base, const XoParticleColor& var) {
        double r = clampColor(base.r + var.r * random());
        double g = clampColor(base.g + var.g * random());
        double b = clampColor(base.b + var.b * random());
        double a = clampColor(base.a + var.a * random());
        return XoParticleColor{r, g, b, a};
    };
    XoParticleColor from = vary(c.startColor, c.startColorVar);
    XoParticleColor to = vary(c.endColor, c.endColorVar);
    p.size = startSize;
    p.rotation = startSpin;
    p.color = from;
    // Rates spread the whole change over the life: size 20 to 45 in 2 seconds gives 12.5 a second.
    // A life of 0 would divide by zero; its rates stay 0 and the first fly() ends the particle.
    if (p.life > 0) {
        double k = 1 / p.life;
        p.sizePerSecond = (endSize - startSize) * k;
        p.rotationPerSecond = (endSpin - startSpin) * k;
        p.colorPerSecond = {(to.r - from.r) * k, (to.g - from.g) * k, (to.b - from.b) * k, (to.a - from.a) * k};
    }
    m_particles.push_back(p);
    ++m_emitted;
}

bool XoParticleSystemQuad::fly(XoParticle& p, double dt) const {
    p.age += dt;
    // The margin absorbs rounding in summed frame times, so a life of whole frames does not last
    // one frame longer. A particle that ends here is not moved any more.
    if (p.age >= p.life - 1e-9) return false;
    const XoPoint g = m_config.gravity;
    // Velocity changes before position: at 500 up with gravity -500, a step of 0.1 makes the
    // velocity 450 and the move 45.
    p.velocity.x += g.x * dt;
    p.velocity.y += g.y * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.size = std::max(0.0, p.size + p.sizePerSecond * dt);
    p.rotation += p.rotationPerSecond * dt;
    const XoParticleColor& d = p.colorPerSecond;
    p.color = {clampColor(p.color.r + d.r * dt), clampColor(p.color.g + d.g * dt), clampColor(p.color.b + d.b * dt),
               clampColor(p.color.a + d.a * dt)};
    return true;
}

void XoParticleSystemQuad::stepAnimation(double dt) {
    // A negative, infinite or NaN time would spoil ages and positions for good, so it counts as no
    // time.
    if (dt < 0 || !std::isfinite(dt)) dt = 0;
    bool moved = !m_particles.empty();
    // The living fly on; those whose life is over go.
    for (size_t i = 0; i < m_particles.size();) {
        if (fly(m_particles[i], dt)) {
            ++i;
            continue;
        }
        // The last particle fills the gap, which is cheap but does not keep the order. The index
        // stays, because the particle moved in has not flown yet.
        m_particles[i] = m_particles.back();
        m_particles.pop_back();
    }
    if (m_bEmitting) {
        // Only the part of the frame within the emission time makes particles,
        // each at its own moment in the frame, flying for the rest of it; so a
        // long frame ends a burst when a run of short ones would.
        const XoParticleConfig& c = m_config;
        const double rate = std::max(0.0, c.emissionRate);
        const double start = m_elapsed;
        // With a duration of 0.05 and a frame of 0.2, only 0.05 seconds make particles; at a rate
        // of 100 that is 5. A negative duration uses the whole frame.
        double span = c.duration < 0 ? dt : std::clamp(c.duration - m_elapsed, 0.0, dt);
        m_elapsed += dt;
        const double owedBefore = m_owed;
        // The fraction of a particle left over is carried to the next frame, so low rates still
        // emit at the right pace.
        m_owed += span * rate;
        const size_t most = (size_t)std::max(0, c.totalParticles);
        for (int k = 1; m_owed >= 1 - 1e-9 && m_particles.size() < most; ++k) {
            m_owed -= 1;
            moved = true;
            emit();
            // Moment in the frame when the k-th particle falls due. At rate 10 with 0.5 owed, a
            // frame of 0.2 owes 2.5: the first is due at 0.05 and flies 0.15, the second at 0.15
            // and flies 0.05, and 0.5 stays owed. A particle whose life ends within this frame
            // goes at once but still counts as emitted.
            const double due = std::max(0.0, (k - owedBefore) / rate);
            if (!fly(m_particles.back(), std::max(0.0, dt - due))) m_particles.pop_back();
        }
        // A full system does not save up particles for later.
        if (m_particles.size() >= most) m_owed = std::min(m_owed, 1.0);
        if (c.duration >= 0 && start + dt >= c.duration - 1e-9) m_bEmitting = false;
    }
    if (moved) {
        ++m_revision;
        noteChange();
    }
    if (m_bStarted && !isActive()) {
        // Cleared before the callback, so the callback may call start() again and that new run is
        // kept.
        m_bStarted = false;
        if (m_onFinish && !XoSingletons::tearingDown()) {
            // The callback may drop the last owner of this element or set another callback; the
            // lock and the copy keep both alive until it returns.
            auto keep = weak_from_this().lock();
            auto fn = m_onFinish;
            fn(this);
        }
    }
}
