/*
 * Paints still pictures and animation frames from simple shapes, text and emoji, and saves them as
 * PNG files. Pictures::draw chooses a painter by the entry's kind, while Pictures::drawFrame
 * chooses its drawing by the owner's name and the moment in the play. Both make a Canvas and pass
 * it on with the theme and the text drawer in one Ctx, so painters take their size from the canvas
 * and not from the entry. Names steer much of the look through substring tests. Scattered details
 * come from hashes of names, not random numbers. Load the Theme first, because a missing colour
 * paints magenta.
 */
#include "Pictures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {
constexpr float kPi = 3.14159265f;

// 32-bit FNV-1a. The unsigned multiplication wraps by design, and an empty string gives the start
// value. Painters use the result as a repeatable source of scatter, so changing this function
// moves the lights, stars and weather in the pictures and changes background hues.
uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The hue is counted in turns, so 1 is the full circle. fmod keeps the sign of its argument, so
// callers must pass a hue of 0 or more. Example: h = 0.37 becomes 2.22, giving sector 2 and f =
// 0.22; with s = 0.55 and v = 0.95 the result is about (0.43, 0.95, 0.54), a green.
Rgba hsv(float h, float s, float v) {
    h = std::fmod(h, 1.0f) * 6;
    int i = (int)h;
    float f = h - (float)i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

// Player heads: one emoji a head id, in one set (Noto Color Emoji).
const std::vector<std::string>& headGlyphs() {
    // Built once on first use and shared by reference. The order matters: headGlyph indexes this
    // list by id, so inserting or removing an entry changes the faces of existing heads.
    static const std::vector<std::string> g = {
        "👦",    "👧",    "👨",    "👩",    "🧑", "👱",    "👴",    "👵",    "🧔", "👲",    "👳",    "🧕",
        "👮",    "👷",    "💂",    "🤴", "👸",    "🧙", "🧚", "🧛", "🧜", "🧝", "🧞", "🎅",
        "🤶", "🦸", "🦹", "🐱",    "🐶",    "🐼",    "🦊", "🐯",    "🦁", "🐵",    "🐸",    "🐰",
        "🐨",    "🐻",    "🐷",    "🐮",    "🐧",    "🦉", "🦄", "🐲",    "🤖", "👽",    "🐹",    "🦝",
        "🐺",    "🐙",    "🦖", "🐳",    "🦋", "🐝",    "🦩", "🐢",    "🦜", "🦔", "🐿", "🦦"};
    return g;
}

// The match's face picker: 25 faces.
const std::vector<std::string>& faceGlyphs() {
    // drawFace and the "face" frames of drawFrame index this same list, so a still face and its
    // animation match only while both use the same order. It holds 26 entries, so number 26 wraps
    // round to the first.
    static const std::vector<std::string> g = {"😀",    "😂", "😍",    "😎",    "😜",    "😭",    "😡", "😱",    "😴",
                                               "🤔", "😏", "😇",    "🤩", "😤",    "🥳", "😅", "🙄", "😘",
                                               "🤗", "😬", "🤪", "😳",    "🥺", "😈",    "👍", "👏"};
    return g;
}

// The special ids must be tested before the list is indexed: a negative id cast to size_t would
// become a huge number and pick an arbitrary head. Other ids wrap at the list's 60 entries, so 61
// shows the same emoji as 1.
std::string headGlyph(int id) {
    if (id < 0) return "📢";   // the system's notices
    if (id == 0) return "❓";  // a seat not yet known
    // Boys' and girls' default heads (35 and 36) are a boy and a girl.
    if (id == 35) return "👦";
    if (id == 36) return "👧";
    const auto& g = headGlyphs();
    return g[(size_t)id % g.size()];
}

// Holds references only and owns nothing. It is made on the stack for one picture and must not
// outlive the canvas it points to.
struct Ctx {
    const Theme& th;
    Type& type;
    Canvas& c;
};

void drawLabel(Ctx& x, const std::string& label, float bx, float by, float bw, float bh, float px) {
    if (label.empty()) return;
    // The outline grows with the text but never drops below one pixel. Text of 40 pixels gets 40 /
    // 14 = 2.86, rounded to 3.
    int outline = std::max(1, (int)std::lround(px / 14));
    x.type.drawText(x.c, label, bx, by, bw, bh, (int)std::lround(px), x.th.color("text.fill"), outline,
                    x.th.color("text.edge"));
}

// Label and emoji side by side, centred in the box.
void drawContent(Ctx& x, const Entry& e, float bx, float by, float bw, float bh) {
    // The text size follows the box height, but bw / 2.2 holds it down in narrow boxes.
    float px = std::min(bh * x.th.number("text.size", 0.46f), bw / 2.2f);
    // Side by side needs a box clearly wider than it is high. In a 200 x 60 box (200 > 96) the
    // emoji is 37 pixels, centred 33 from the left, and the label starts at 57 with a width of
    // 134.
    if (!e.glyph.empty() && !e.label.empty() && bw > bh * 1.6f) {
        float g = bh * 0.62f;
        x.type.drawEmoji(x.c, e.glyph, bx + bh * 0.55f, by + bh / 2, g);
        drawLabel(x, e.label, bx + bh * 0.95f, by, bw - bh * 1.1f, bh, px);
    } else if (!e.glyph.empty() && !e.label.empty() && bh >= 56) {
        // A squarer box at least 56 high stacks the two, emoji above and label in the lower third.
        // The label's size comes from the height here, not from px.
        x.type.drawEmoji(x.c, e.glyph, bx + bw / 2, by + bh * 0.36f, bh * 0.46f);
        drawLabel(x, e.label, bx + 4, by + bh * 0.62f, bw - 8, bh * 0.36f, bh * 0.3f);
    } else if (!e.label.empty()) {
        // Also reached when both are set but the box is too small for two: the label wins and the
        // emoji is left out.
        drawLabel(x, e.label, bx + bh * 0.18f, by, bw - bh * 0.36f, bh, px);
    } else if (!e.glyph.empty()) {
        x.type.drawEmoji(x.c, e.glyph, bx + bw / 2, by + bh / 2, std::min(bw, bh) * 0.7f);
    }
}

// The colour is guessed from words anywhere in the name, folders included, and the case must
// match. The confirm words are tried first, so a name holding both "ok" and "cancel" gets the
// confirm colours. Adding a short word here can recolour buttons that merely contain those
// letters.
std::pair<Rgba, Rgba> buttonColours(const Theme& th, const Entry& e) {
    const std::string& n = e.name;
    for (const char* w : {"sure", "ok", "confirm", "start", "receive", "buy", "send", "join", "enter", "learn", "equip",
                          "use", "agree", "save", "accept", "get", "again", "pay"})
        if (contains(n, w)) return {th.color("button.confirm.top"), th.color("button.confirm.bottom")};
    for (const char* w : {"cancel", "delete", "refuse", "exit", "logout", "leave", "del_", "quit", "black"})
        if (contains(n, w)) return {th.color("button.cancel.top"), th.color("button.cancel.bottom")};
    return {th.color("button.top"), th.color("button.bottom")};
}

// A raised rounded shape in the entry's state.
void body(Ctx& x, const Entry& e, Rgba top, Rgba bottom, Rgba edge, float radius, float inset) {
    // The colours come in by value, so the changes for the state stay inside this call. An
    // unlisted state is drawn as normal.
    float W = (float)x.c.width(), H = (float)x.c.height();
    // Buttons lower than 60 pixels get a thinner edge in proportion: at a height of 30 a width of
    // 4 becomes 2. A selected one is then widened by 1.6.
    float edgeW = x.th.number("button.edge.width", 4) * std::min(1.0f, H / 60);
    if (e.state == "selected") {
        float lift = x.th.number("selected.lift", 0.25f);
        top = top.lighter(lift), bottom = bottom.lighter(lift * 0.6f);
        edge = x.th.color("selected.edge");
        edgeW *= 1.6f;
    } else if (e.state == "pressed") {
        float dark = x.th.number("pressed.dark", 0.2f);
        top = top.darker(dark), bottom = bottom.darker(dark * 0.5f);
    } else if (e.state == "disabled") {
        float fade = x.th.number("disabled.fade", 0.6f);
        top = top.mix(top.grey(), fade), bottom = bottom.mix(bottom.grey(), fade), edge = edge.mix(edge.grey(), fade);
    }
    // Depth of the visible side below the face. It is taken off the face's height, so face and
    // side together end exactly at the lower inset. drawButton computes the same value to centre
    // its content; change both together.
    float s = std::max(2.0f, std::min(W, H) * 0.04f);
    float bx = inset, by = inset, bw = W - 2 * inset, bh = H - 2 * inset - s;
    // Too small for insets, edge and gloss, whose sizes could turn negative, so a plain filled
    // shape covers the whole canvas.
    if (bw <= 2 || bh <= 2) {
        x.c.roundRect(0, 0, W, H, radius, top, bottom);
        return;
    }
    // The glow is a coloured shadow with no offset. It must be drawn before the shapes that cover
    // its middle, and its blur equals the inset, the margin left around the shape.
    if (e.state == "selected")
        x.c.shadow(bx, by, bw, bh + s, radius, inset, x.th.color("selected.glow").withAlpha(0.8f));
    // Painting order makes the relief: this darker copy lies s pixels lower, the face covers all
    // but its bottom strip, then come the gloss and last the edge.
    x.c.roundRect(bx, by + s, bw, bh, radius, edge.darker(0.3f), edge.darker(0.3f));  // the side under it
    x.c.roundRect(bx, by, bw, bh, radius, top, bottom);
    // Gloss: a white layer over the upper 42 percent of the face that fades downwards, kept inside
    // the edge.
    x.c.roundRect(bx + edgeW, by + edgeW, bw - 2 * edgeW, bh * 0.42f, radius * 0.8f, Rgba{1, 1, 1, 0.35f},
                  Rgba{1, 1, 1, 0.05f});
    x.c.roundRectStroke(bx, by, bw, bh, radius, edgeW, edge);
}

void drawBackground(Ctx& x, const Entry& e) {
    Canvas& c = x.c;
    // The hash comes from the name alone, so a screen keeps its look between runs, and renaming it
    // gives it another.
    uint32_t h = hashOf(e.name);
    Rgba top = x.th.color("background.top"), bottom = x.th.color("background.bottom");
    // Each screen its own hue, near the theme's.
    float shift = (float)(h % 7) / 7.0f * 0.5f - 0.25f;
    // h % 7 picks one of seven shifts from -0.25 to about 0.18, so the hue mixed in here runs from
    // 0.35 to 0.78 and the one for the bottom from 0.55 to 0.98. None is negative, as hsv needs.
    top = top.mix(hsv(0.6f + shift, 0.7f, 0.45f), 0.35f);
    bottom = bottom.mix(hsv(0.8f + shift, 0.6f, 0.55f), 0.35f);
    c.verticalGradient(top, bottom);
    float W = (float)c.width(), H = (float)c.height();
    Rgba light = x.th.color("background.light");
    for (int i = 0; i < 14; ++i) {
        // One hash supplies three values from separate groups of decimal digits. For r =
        // 1234567890, 890 gives x = 0.89 W, 567 gives y = 0.567 * 0.8 H = 0.45 H, and 34 gives a
        // radius of (0.03 + 0.34 * 0.09) W = 0.06 W.
        uint32_t r = hashOf(e.name + std::to_string(i));
        float cx = (float)(r % 1000) / 1000 * W, cy = (float)((r / 1000) % 1000) / 1000 * H * 0.8f;
        float rad = (0.03f + (float)((r / 1000000) % 100) / 100 * 0.09f) * W;
        c.glow(cx, cy, rad, light);
    }
    for (int i = 0; i < 40; ++i) {
        // The extra "s" gives the stars other hashes than the lights, so the first 14 stars don't
        // follow the lights' positions.
        uint32_t r = hashOf(e.name + "s" + std::to_string(i));
        // Stars stay in the upper 60 percent, above the hills, with sizes of 1.5, 2.5 or 3.5
        // pixels.
        c.star((float)(r % 997) / 997 * W, (float)((r / 997) % 991) / 991 * H * 0.6f, 1.5f + (float)(r % 3),
               Rgba{1, 1, 0.85f, 0.7f});
    }
    // Rolling hills along the bottom.
    Rgba floor = x.th.color("background.floor");
    // The hills are tops of circles centred below the picture. The two at the back rise to 0.7 H
    // (1.25 - 0.55 and 1.3 - 0.6), and the front one only to 0.8 H. The front hill must be drawn
    // last to cover their feet.
    c.circle(W * 0.2f, H * 1.25f, H * 0.55f, floor.darker(0.35f).withAlpha(0.7f), floor.darker(0.5f).withAlpha(0.7f));
    c.circle(W * 0.8f, H * 1.3f, H * 0.6f, floor.darker(0.25f).withAlpha(0.7f), floor.darker(0.45f).withAlpha(0.7f));
    c.circle(W * 0.5f, H * 1.45f, H * 0.65f, floor.darker(0.1f).withAlpha(0.8f), floor.darker(0.4f).withAlpha(0.8f));
}

void drawPanel(Ctx& x, const Entry& e) {
    Canvas& c = x.c;
    float W = (float)c.width(), H = (float)c.height();
    // This test comes before all others, so a name with "floor" never gets a frame, a row look or
    // a state.
    if (contains(e.name, "floor")) {
        // The ground along the bottom of a screen: see-through at its top.
        Rgba floor = x.th.color("background.floor");
        for (int y = 0; y < c.height(); ++y) {
            float u = (float)y / H;
            // Opacity rises from 0 in the top row to 0.75 at about 71 percent of the height, then
            // stays there. Halfway down it is 0.5 * 1.4 * 0.75 = 0.525. The colour darkens all the
            // way to the bottom.
            for (int i = 0; i < c.width(); ++i) c.blend(i, y, floor.darker(0.5f * u), std::min(1.0f, u * 1.4f) * 0.75f);
        }
        return;
    }
    // The theme's sizes are upper limits, cut down for small panels. With the fallback values a 40
    // x 40 panel gets radius 10 instead of 18, blur 4 instead of 10 and an edge of 2.5 instead of
    // 4.
    float r = std::min(x.th.number("panel.radius", 18), std::min(W, H) / 4);
    float blur = std::min(x.th.number("shadow.blur", 10), std::min(W, H) / 10);
    float ew = std::max(1.0f, std::min(x.th.number("panel.edge.width", 4), std::min(W, H) / 16));
    Rgba top = x.th.color("panel.top"), bottom = x.th.color("panel.bottom"), edge = x.th.color("panel.edge");
    // Lists, cells and rows are lighter, see-through variants; dark boxes for tips.
    bool row =
        contains(e.name, "list") || contains(e.name, "cell") || contains(e.name, "item") || contains(e.name, "row");
    if (row) top = x.th.color("row.top"), bottom = x.th.color("row.bottom");
    // The state is applied after the row colours are chosen, so a selected row lightens the row's
    // own top colour. A pressed panel looks like a normal one.
    if (e.state == "selected") edge = x.th.color("selected.edge"), top = top.lighter(0.2f), ew *= 1.6f;
    if (e.state == "disabled") top = top.grey(), bottom = bottom.grey(), edge = edge.grey();
    if (W >= 24 && H >= 24) {
        // The panel is inset by the blur so that its shadow fits on the canvas. It ends 1.2 blurs
        // above the bottom, and the shadow, moved down by 0.4 blur, ends 0.8 above it.
        c.shadow(blur, blur * 1.4f, W - 2 * blur, H - 2.2f * blur, r, blur, x.th.color("shadow"));
        c.roundRect(blur, blur, W - 2 * blur, H - 2.2f * blur, r, top, bottom);
        c.roundRectStroke(blur, blur, W - 2 * blur, H - 2.2f * blur, r, ew, edge);
        // A thin inner line, two pixels inside the edge. Its radius shrinks by the same distance
        // so the corners run parallel, with 1 as the floor.
        c.roundRectStroke(blur + ew + 2, blur + ew + 2, W - 2 * blur - 2 * ew - 4, H - 2.2f * blur - 2 * ew - 4,
                          std::max(1.0f, r - ew - 2), 1.5f, x.th.color("panel.inner"));
    } else {
        // Under 24 pixels either way there is no room for shadow and frame, so only the fill is
        // drawn, out to the borders.
        c.roundRect(0, 0, W, H, std::min(W, H) / 3, top, bottom);
    }
}

void drawButton(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    // Large buttons skip the relief of body, so a pressed one looks like a normal one here.
    if (H > 130 || W > 560) {
        // A board that can be pressed (a whole list or card): a panel, its label in a corner.
        Entry board = e;
        board.kind = "panel";
        // The added text makes drawPanel's "list" test succeed, which selects the row colours. The
        // copy keeps the entry's real name unchanged.
        board.name = e.name + "/list";  // drawn as a row of a list
        drawPanel(x, board);
        float lh = std::min(56.0f, H * 0.25f);
        Entry corner = e;
        // The corner box is at most 56 high and five times as wide as high. For a 600 x 400 board
        // it is 240 x 56, wide enough for emoji and label side by side.
        drawContent(x, corner, 24, 18, std::min(W * 0.4f, lh * 5), lh);
        return;
    }
    auto [top, bottom] = buttonColours(x.th, e);
    float inset = std::max(2.0f, std::min(W, H) * 0.06f);
    // A radius above half the height would make the rounded ends overlap, so flat buttons become
    // pills.
    float r = std::min(x.th.number("button.radius", 22), H / 2);
    body(x, e, top, bottom, x.th.color("button.edge"), r, inset);
    // Must equal the side depth in body: content is centred on the raised face alone, and without
    // this it would sit too low.
    float s = std::max(2.0f, std::min(W, H) * 0.04f);
    drawContent(x, e, inset, inset, W - 2 * inset, H - 2 * inset - s);
}

// Selection acts twice: it chooses the tab.selected colours here, and body then lightens them and
// adds the glow and the selected edge.
void drawTab(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    bool sel = e.state == "selected";
    Rgba top = x.th.color(sel ? "tab.selected.top" : "tab.top"),
         bottom = x.th.color(sel ? "tab.selected.bottom" : "tab.bottom");
    Entry plain = e;
    if (!sel) plain.state = e.state;
    body(x, plain, top, bottom, x.th.color("button.edge"), std::min(16.0f, H / 3), std::max(2.0f, H * 0.06f));
    drawContent(x, e, 4, 2, W - 8, H - 6);
}

// Draws a disc with a cross and ignores label and emoji. Only the selected state changes the look,
// with a glow laid down first so that the disc covers its centre.
void drawClose(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height(), R = std::min(W, H) / 2 - 2;
    Rgba fill = x.th.color("button.cancel.bottom"), edge = x.th.color("badge.edge");
    if (e.state == "selected")
        x.c.glow(W / 2, H / 2, R + 2, x.th.color("selected.glow")), edge = x.th.color("selected.edge");
    x.c.circle(W / 2, H / 2, R, fill.lighter(0.3f), fill);
    x.c.ring(W / 2, H / 2, R, std::max(2.0f, R * 0.14f), edge);
    // The cross scales with the disc: a 60 x 60 picture has R = 28, arms reaching 11.8 pixels each
    // way and strokes 5.6 thick.
    float a = R * 0.42f, t = std::max(2.0f, R * 0.2f);
    x.c.line(W / 2 - a, H / 2 - a, W / 2 + a, H / 2 + a, t, Rgba{1, 1, 1, 1});
    x.c.line(W / 2 - a, H / 2 + a, W / 2 + a, H / 2 - a, t, Rgba{1, 1, 1, 1});
}

void drawIcon(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height(), S = std::min(W, H);
    // Names with these parts get a square tile behind the emoji; other icons stand free. The
    // square is centred on the shorter side, so wide or tall pictures keep see-through margins.
    bool tile = contains(e.name, "skill") || contains(e.name, "tool") || contains(e.name, "shopitems") ||
                contains(e.name, "gift/") || contains(e.name, "prop");
    if (e.state == "selected") x.c.glow(W / 2, H / 2, S * 0.55f, x.th.color("selected.glow"));
    if (tile) {
        Rgba top = x.th.color("icon.tile.top"), bottom = x.th.color("icon.tile.bottom");
        if (e.state == "disabled") top = top.grey(), bottom = bottom.grey();
        float m = S * 0.06f;
        x.c.roundRect((W - S) / 2 + m, (H - S) / 2 + m, S - 2 * m, S - 2 * m, S * 0.2f, top, bottom);
        x.c.roundRectStroke((W - S) / 2 + m, (H - S) / 2 + m, S - 2 * m, S - 2 * m, S * 0.2f, std::max(2.0f, S * 0.05f),
                            e.state == "selected" ? x.th.color("selected.edge") : x.th.color("card.edge"));
    }
    if (!e.glyph.empty()) {
        // On a tile the emoji is smaller, to leave the border visible. The disabled state fades
        // the emoji as well as greying the tile.
        x.type.drawEmoji(x.c, e.glyph, W / 2, H / 2, S * (tile ? 0.62f : 0.86f), e.state == "disabled" ? 0.45f : 1);
        if (!e.label.empty() && W > H * 1.8f) drawLabel(x, e.label, S, 0, W - S, H, H * 0.5f);
    } else {
        // With no emoji only the label remains to draw, and with neither only the tile and any
        // glow are left.
        drawContent(x, e, 0, 0, W, H);
    }
}

void drawHead(Ctx& x, const Entry& e, bool figure) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    // The label carries the head's id as text. An empty or non-numeric label gives 0, which
    // headGlyph shows as the unknown seat.
    int id = std::atoi(e.label.c_str());
    // Since 37 and 100 share no factor, ids 0 to 99 all get different hues, and neighbours lie far
    // apart: 1, 2 and 3 give 0.37, 0.74 and 0.11. Negative ids take a fixed colour, which also
    // keeps a negative hue away from hsv.
    Rgba col = id < 0 ? Rgba::hex("#607d8b") : hsv((float)((id * 37) % 100) / 100.0f, 0.55f, 0.95f);
    // An emoji written in the entry overrides the one for the id, but the colour still follows the
    // id.
    std::string glyph = e.glyph.empty() ? headGlyph(id) : e.glyph;
    // A figure is a framed card using most of the canvas, with fixed pixel margins; a plain head
    // is a disc fitted to the shorter side.
    if (figure) {
        x.c.shadow(6, 8, W - 12, H - 14, 24, 6, x.th.color("shadow"));
        x.c.roundRect(6, 6, W - 12, H - 14, 24, col.lighter(0.35f), col.darker(0.15f));
        x.c.roundRectStroke(6, 6, W - 12, H - 14, 24, 5, x.th.color("head.ring"));
        x.c.glow(W / 2, H * 0.45f, W * 0.45f, Rgba{1, 1, 1, 0.5f});
        x.type.drawEmoji(x.c, glyph, W / 2, H * 0.47f, std::min(W, H) * 0.72f);
    } else {
        float R = std::min(W, H) / 2 - 3;
        x.c.circle(W / 2, H / 2, R, col.lighter(0.4f), col.darker(0.1f));
        x.type.drawEmoji(x.c, glyph, W / 2, H / 2 + R * 0.04f, R * 1.45f);
        // The ring is drawn after the emoji so that it covers any part reaching past the rim.
        x.c.ring(W / 2, H / 2, R, std::max(3.0f, R * 0.09f), x.th.color("head.ring"));
    }
}

void drawFace(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height(), S = std::min(W, H);
    // Collects all digits of the label and skips the rest, so "face12" gives 12 and a label
    // without digits gives 0.
    int n = 0;
    for (char ch : e.label)
        if (std::isdigit((unsigned char)ch)) n = n * 10 + (ch - '0');
    if (e.state == "selected") {
        x.c.circle(W / 2, H / 2, S / 2 - 1, x.th.color("selected.glow"), x.th.color("selected.edge"));
    }
    const auto& g = faceGlyphs();
    x.type.drawEmoji(x.c, e.glyph.empty() ? g[(size_t)n % g.size()] : e.glyph, W / 2, H / 2, S * 0.8f);
}

// Draws large lettering with a drop shadow, scaled down to fit the box but never enlarged.
void drawWordArt(Ctx& x, const std::string& label, float bx, float by, float bw, float bh, float opacity = 1) {
    if (label.empty()) return;
    float px = bh * 0.72f;
    int outline = std::max(2, (int)(px / 9));
    // Two renderings of the same text: this one wholly in the edge colour serves as the shadow,
    // the other is the visible word. Equal size and outline keep their shapes matched.
    SDL_Surface* back = x.type.text(label, (int)px, x.th.color("wordart.edge"), outline, x.th.color("wordart.edge"));
    SDL_Surface* front = x.type.text(label, (int)px, x.th.color("wordart.top"), outline, x.th.color("wordart.edge"));
    if (back && front) {
        // The tighter direction decides. A 300 x 50 word in a 200 x 60 box gets fit = 0.67, so it
        // is drawn 200 x 33 and sits 13 pixels down.
        float fit = std::min({1.0f, bw / (float)front->w, bh / (float)front->h});
        float tw = (float)front->w * fit, tht = (float)front->h * fit;
        float ox = bx + (bw - tw) / 2, oy = by + (bh - tht) / 2;
        // The shadow goes first, moved 3 right and 4 down, and is stretched to the front's size so
        // the two line up.
        x.c.blit(back, ox + 3, oy + 4, tw, tht, 0.6f * opacity);
        x.c.blit(front, ox, oy, tw, tht, opacity);
    }
    // The surfaces belong to this function. Each is checked on its own because one may exist when
    // the other failed, in which case nothing was drawn but it still has to be freed.
    if (back) SDL_FreeSurface(back);
    if (front) SDL_FreeSurface(front);
}

// Draws a strip of equally wide cells, one for each byte of the label, so the characters must be
// single-byte ones. "0123456789" on a picture 200 wide gives cells of 20. The minimum of one cell
// keeps the width finite for an empty label.
void drawDigits(Ctx& x, const Entry& e) {
    int cells = std::max<int>(1, (int)e.label.size());
    float cw = (float)x.c.width() / (float)cells, H = (float)x.c.height();
    Rgba fill = x.th.color("digits.fill");
    if (contains(e.name, "red")) fill = Rgba::hex("#ff5a5a");
    // Tested after "red", so a name holding both words comes out gold.
    if (contains(e.name, "gold") || contains(e.name, "exp")) fill = Rgba::hex("#ffd84a");
    for (int i = 0; i < cells; ++i) {
        std::string ch(1, e.label[(size_t)i]);
        float px = H * 0.95f;
        int outline = std::max(1, (int)(px / 12));
        x.type.drawText(x.c, ch, cw * (float)i, 0, cw, H, (int)px, fill, outline, x.th.color("digits.edge"));
    }
}

void drawBar(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    // The name decides between the empty track and the filling. Neither looks at state, label or
    // emoji.
    bool track = contains(e.name, "bg") || contains(e.name, "slot") || contains(e.name, "track");
    float r = H / 2;
    if (track) {
        x.c.roundRect(0, 0, W, H, r, x.th.color("bar.track"), x.th.color("bar.track").lighter(0.1f));
        x.c.roundRectStroke(0, 0, W, H, r, std::max(1.5f, H * 0.1f), Rgba{1, 1, 1, 0.6f});
    } else {
        Rgba top = x.th.color("bar.fill.top"), bottom = x.th.color("bar.fill.bottom");
        if (contains(e.name, "exp")) top = Rgba::hex("#8fd8ff"), bottom = Rgba::hex("#2a86ff");
        // Comes after the "exp" test and therefore wins when a name matches both.
        if (contains(e.name, "red") || contains(e.name, "hp"))
            top = Rgba::hex("#ff9a8a"), bottom = Rgba::hex("#e8322a");
        // The filling is inset so that a track's border can show around it. At a height of 20 the
        // margin is 2.4, and the radius drops from 10 to 7.6 to stay parallel with the outer
        // shape.
        float m = std::max(1.0f, H * 0.12f);
        x.c.roundRect(m, m, W - 2 * m, H - 2 * m, r - m, top, bottom);
        x.c.roundRect(m * 2, m * 1.5f, W - 4 * m, (H - 2 * m) * 0.35f, r, Rgba{1, 1, 1, 0.45f}, Rgba{1, 1, 1, 0.1f});
    }
}

void drawArrow(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height(), S = std::min(W, H);
    const std::string& n = e.name;
    // The first match wins in the order left or prev, up, down; anything else points right. A name
    // with both "left" and "up" therefore points left.
    int dir = contains(n, "left") || contains(n, "prev") ? 0 : contains(n, "up") ? 2 : contains(n, "down") ? 3 : 1;
    Rgba fill = e.state == "selected" ? x.th.color("selected.edge") : x.th.color("tab.top");
    if (e.state == "disabled") fill = fill.grey();
    x.c.circle(W / 2, H / 2, S / 2 - 2, fill.lighter(0.3f), fill);
    x.c.ring(W / 2, H / 2, S / 2 - 2, std::max(2.0f, S * 0.07f), Rgba{1, 1, 1, 1});
    // The tip lies a from the centre and the base 0.7 a behind it. With S = 100 that is 22 and
    // 15.4 pixels.
    float a = S * 0.22f, cx = W / 2, cy = H / 2;
    Rgba white{1, 1, 1, 1};
    if (dir == 0) x.c.triangle(cx - a, cy, cx + a * 0.7f, cy - a, cx + a * 0.7f, cy + a, white);
    if (dir == 1) x.c.triangle(cx + a, cy, cx - a * 0.7f, cy - a, cx - a * 0.7f, cy + a, white);
    if (dir == 2) x.c.triangle(cx, cy - a, cx - a, cy + a * 0.7f, cx + a, cy + a * 0.7f, white);
    if (dir == 3) x.c.triangle(cx, cy + a, cx - a, cy - a * 0.7f, cx + a, cy - a * 0.7f, white);
}

void drawCheck(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height(), S = std::min(W, H) - 4;
    float bx = (W - S) / 2, by = (H - S) / 2;
    // The tick can come from the state or from the name, so a picture named as checked shows it
    // even in its normal state.
    bool on = e.state == "selected" || contains(e.name, "_sel") || contains(e.name, "checked");
    x.c.roundRect(bx, by, S, S, S * 0.2f, Rgba{1, 1, 1, 1}, x.th.color("card.bottom"));
    x.c.roundRectStroke(bx, by, S, S, S * 0.2f, std::max(2.0f, S * 0.08f), x.th.color("card.edge"));
    if (on) {
        Rgba g = x.th.color("button.confirm.bottom");
        float t = std::max(2.5f, S * 0.14f);
        // The two strokes share the point (0.42, 0.74) of the box, which forms the corner of the
        // tick.
        x.c.line(bx + S * 0.22f, by + S * 0.52f, bx + S * 0.42f, by + S * 0.74f, t, g);
        x.c.line(bx + S * 0.42f, by + S * 0.74f, bx + S * 0.8f, by + S * 0.26f, t, g);
    }
    // Independent of the tick: a "miss" picture that also counts as on shows the cross over it.
    if (contains(e.name, "miss")) {
        Rgba r = x.th.color("button.cancel.bottom");
        float t = std::max(2.5f, S * 0.12f);
        x.c.line(bx + S * 0.25f, by + S * 0.25f, bx + S * 0.75f, by + S * 0.75f, t, r);
        x.c.line(bx + S * 0.25f, by + S * 0.75f, bx + S * 0.75f, by + S * 0.25f, t, r);
    }
}

// The unselected dot is smaller and partly see-through, so the current one stands out by size as
// well as colour.
void drawDot(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height(), R = std::min(W, H) / 2 - 1;
    if (e.state == "selected")
        x.c.circle(W / 2, H / 2, R, x.th.color("selected.glow"), x.th.color("selected.edge"));
    else
        x.c.circle(W / 2, H / 2, R * 0.8f, Rgba{1, 1, 1, 0.6f}, Rgba{1, 1, 1, 0.45f});
}

void drawBadge(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    Rgba fill = x.th.color("badge.fill");
    if (contains(e.name, "new")) fill = Rgba::hex("#2ecc71");
    if (contains(e.name, "groom")) fill = Rgba::hex("#3a7bff");
    // A radius of half the shorter side gives a pill, or a circle when the picture is square. The
    // one-pixel inset is taken off the radius too.
    x.c.roundRect(1, 1, W - 2, H - 2, std::min(W, H) / 2 - 1, fill.lighter(0.25f), fill);
    x.c.roundRectStroke(1, 1, W - 2, H - 2, std::min(W, H) / 2 - 1, std::max(2.0f, H * 0.07f),
                        x.th.color("badge.edge"));
    drawContent(x, e, 2, 1, W - 4, H - 2);
}

void drawCard(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    Entry plain = e;
    // The body is drawn first, with the entry's state, and emoji and label go on top. On a 150 x
    // 200 card the emoji is 84 pixels centred at y = 84, so it ends at 126, above the label strip
    // that runs from 140 to 184.
    body(x, plain, x.th.color("card.top"), x.th.color("card.bottom"), x.th.color("card.edge"), std::min(W, H) * 0.12f,
         std::max(2.0f, std::min(W, H) * 0.04f));
    if (!e.glyph.empty()) x.type.drawEmoji(x.c, e.glyph, W / 2, H * 0.42f, std::min(W, H * 0.6f) * 0.7f);
    if (!e.label.empty()) {
        Entry t = e;
        t.glyph.clear();
        float lh = H * 0.22f;
        x.c.roundRect(W * 0.1f, H * 0.7f, W * 0.8f, lh, lh / 2, x.th.color("tab.top"), x.th.color("tab.bottom"));
        drawLabel(x, e.label, W * 0.12f, H * 0.7f, W * 0.76f, lh, lh * 0.7f);
    }
}

void drawGlow(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height(), S = std::min(W, H);
    if (contains(e.name, "star")) {
        x.c.glow(W / 2, H / 2, S / 2, x.th.color("glow").withAlpha(0.6f));
        x.c.star(W / 2, H / 2, S * 0.42f, Rgba::hex("#ffd93b"));
        return;
    }
    x.c.glow(W / 2, H / 2, S / 2, x.th.color("glow"));
    // Twelve rays, one every 30 degrees (kPi / 6), ending just inside the shorter side.
    for (int i = 0; i < 12; ++i) {
        float a = (float)i * kPi / 6;
        x.c.line(W / 2, H / 2, W / 2 + std::cos(a) * S * 0.48f, H / 2 + std::sin(a) * S * 0.48f, S * 0.03f,
                 x.th.color("glow").withAlpha(0.35f));
    }
}

// Weather over the match: see-through rain, snow or leaves.
void drawWeather(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    // "big" is tested first, so a label with "big" and "snow" gives 220 flakes. Leaves are few
    // because each is a whole emoji.
    int n = contains(e.label, "big") ? 220 : contains(e.label, "leaf") ? 18 : 110;
    for (int i = 0; i < n; ++i) {
        // Positions depend on the name and the index, so two weather pictures with different names
        // scatter differently. The same hash also varies the size or length.
        uint32_t r = hashOf(e.name + std::to_string(i));
        float px = (float)(r % 1000) / 1000 * W, py = (float)((r / 1000) % 1000) / 1000 * H;
        if (contains(e.label, "snow"))
            x.c.circle(px, py, 1.5f + (float)(r % 3), Rgba{1, 1, 1, 0.9f}, Rgba{1, 1, 1, 0.5f});
        else if (contains(e.label, "leaf"))
            x.type.drawEmoji(x.c, "🍃", px, py, 18 + (float)(r % 14), 0.9f);
        else
            x.c.line(px, py, px - 4, py + 14 + (float)(r % 8), 1.4f, Rgba{0.8f, 0.9f, 1, 0.55f});
    }
}

// A divider that fades out at both ends. t is 0 at the left, 1 in the middle, and the factor 3
// makes it fully strong from one sixth of the width to five sixths. At a width of 120, column 10
// has half strength and column 20 full strength.
void drawLine(Ctx& x, const Entry&) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    for (int i = 0; i < (int)W; ++i) {
        float t = 1 - std::fabs((float)i / W * 2 - 1);
        for (int y = 0; y < (int)H; ++y)
            x.c.blend(i, y, x.th.color("panel.edge").withAlpha(0.8f), std::min(1.0f, t * 3));
    }
}

void drawRing(Ctx& x, const Entry&) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    Rgba edge = x.th.color("selected.edge");
    x.c.roundRectStroke(1, 1, W - 2, H - 2, std::min(W, H) * 0.18f, 6, edge);
    // The inner white line starts where the 6-pixel outer stroke ends. Its radius is 6 smaller to
    // keep the corners parallel, but at least 1.
    x.c.roundRectStroke(7, 7, W - 14, H - 14, std::max(1.0f, std::min(W, H) * 0.18f - 6), 2, Rgba{1, 1, 1, 0.8f});
}

void drawText(Ctx& x, const Entry& e) {
    float W = (float)x.c.width(), H = (float)x.c.height();
    // The emoji takes a square at the left and the word the rest, which needs a picture over 1.5
    // times as wide as high. Otherwise the label alone is drawn, and the emoji only when there is
    // no label.
    if (!e.glyph.empty() && W > H * 1.5f) {
        x.type.drawEmoji(x.c, e.glyph, H * 0.5f, H / 2, H * 0.8f);
        drawWordArt(x, e.label, H, 0, W - H, H);
    } else {
        drawWordArt(x, e.label.empty() ? e.glyph : e.label, 0, 0, W, H);
    }
}

// Runs from 0 to 1 but overshoots on the way, reaching about 1.1 near t = 0.58 before settling.
// The clamp lets callers pass values past 1 and get the resting size.
float easeOutBack(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float c1 = 1.70158f, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}

// What an armature or a frame animation shows, by its name.
struct Show {
    std::string glyph, word;
};

// Looks for the exact name and falls back to a star with no word. Entries with both parts empty
// belong to owners that drawFrame paints from shapes alone. A non-empty word matters too: in
// drawFrame it leads owners without a branch of their own to the lettering.
Show showOf(const std::string& owner) {
    static const std::map<std::string, Show> kShows = {{"text_yourturn", {"👉", "轮到你了"}},
                                                       {"text_lvup", {"⬆", "等级提升"}},
                                                       {"text_cgcg", {"🏆", "闯关成功"}},
                                                       {"text_cgsb", {"💔", "闯关失败"}},
                                                       {"text_gxzs", {"🎉", "恭喜战神"}},
                                                       {"text_hdjp", {"🎁", "获得奖品"}},
                                                       {"text_hdwp2", {"🎁", "获得物品"}},
                                                       {"text_skillup", {"✨", "技能升级"}},
                                                       {"text_tzcg", {"🏆", "挑战成功"}},
                                                       {"text_tzsb", {"💔", "挑战失败"}},
                                                       {"text_vipup", {"👑", "VIP升级"}},
                                                       {"text_wmhc", {"🌟", "完美合成"}},
                                                       {"pk_anger", {"😡", ""}},
                                                       {"pk_answer", {"✋", ""}},
                                                       {"pk_bomb", {"💣", ""}},
                                                       {"pk_correct", {"✅", ""}},
                                                       {"pk_disperse", {"💨", ""}},
                                                       {"pk_dong", {"🧊", ""}},
                                                       {"pk_irritability", {"😤", ""}},
                                                       {"pk_miss", {"", "MISS"}},
                                                       {"pk_miss2", {"", "MISS"}},
                                                       {"pk_seal", {"🔒", ""}},
                                                       {"pk_skill", {"✨", ""}},
                                                       {"pk_skill_blind", {"🙈", ""}},
                                                       {"pk_skillme", {"🌟", ""}},
                                                       {"pk_speed", {"⚡", ""}},
                                                       {"skill_coma", {"💫", ""}},
                                                       {"teach_finger", {"👆", ""}},
                                                       {"ui_click", {"", ""}},
                                                       {"ui_ico", {"", ""}},
                                                       {"island_mode_duel", {"⚔", ""}},
                                                       {"island_mode_stage", {"🗻", ""}},
                                                       {"island_mode_hegemony", {"🎤", ""}},
                                                       {"login_people", {"🙋", ""}},
                                                       {"login_quickstart", {"", "快速开始"}},
                                                       {"login_quickstart_press", {"", "快速开始"}},
                                                       {"foot", {"⏰", ""}}};
    auto it = kShows.find(owner);
    return it != kShows.end() ? it->second : Show{"⭐", ""};
}
}  // namespace

// Reads "key = value" lines, splitting at the first equals sign, so a value may contain more of
// them. Lines without one are skipped. A repeated key keeps its last value, and loading a second
// file adds to or replaces what is already there. Returns false when the file cannot be read.
bool Theme::load(const std::string& path) {
    auto trim = [](std::string s) {
        while (!s.empty() && std::isspace((unsigned char)s.back())) s.pop_back();
        size_t i = 0;
        while (i < s.size() && std::isspace((unsigned char)s[i])) ++i;
        return s.substr(i);
    };
    return Catalogue::eachLine(path, [&](const std::string& line) {
        auto eq = line.find('=');
        if (eq != std::string::npos) values[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    });
}

// Returns a pointer into the map, or null for an unknown key. The theme keeps ownership, so the
// pointer is good only while that entry exists.
const std::string* Theme::value(const std::string& key) const {
    auto it = values.find(key);
    return it != values.end() ? &it->second : nullptr;
}

// A missing key gives solid magenta, which makes a gap in the theme easy to spot in the pictures.
Rgba Theme::color(const std::string& key) const {
    const std::string* v = value(key);
    return v ? Rgba::hex(*v) : Rgba{1, 0, 1, 1};
}

// The fallback covers only a missing key. A value that is present but doesn't start with a number
// reads as 0.
float Theme::number(const std::string& key, float fallback) const {
    const std::string* v = value(key);
    return v ? std::strtof(v->c_str(), nullptr) : fallback;
}

std::string Theme::text(const std::string& key) const {
    const std::string* v = value(key);
    return v ? *v : "";
}

namespace Pictures {
// Paints one entry and writes it to path. An unknown kind is reported and returns false before
// anything is saved; otherwise the result is that of the save.
bool draw(const Entry& e, const Theme& theme, Type& type, const std::string& path) {
    // Zero or negative sizes become 1 and huge ones 2048, so the canvas always has at least one
    // pixel.
    int w = std::clamp(e.w, 1, 2048), h = std::clamp(e.h, 1, 2048);
    // Backgrounds are soft: drawn at half size, the renderer stretches them.
    if (e.kind == "background" && w >= 640) w /= 2, h /= 2;
    // A single flat colour needs no more than 4 x 4 pixels, whatever size the entry gives. The
    // loops of the "fill" branch below rely on this size.
    if (e.kind == "fill") w = h = 4;
    Canvas c(w, h);
    Ctx x{theme, type, c};
    if (e.kind == "background")
        drawBackground(x, e);
    else if (e.kind == "panel")
        drawPanel(x, e);
    else if (e.kind == "button")
        drawButton(x, e);
    else if (e.kind == "tab")
        drawTab(x, e);
    else if (e.kind == "close")
        drawClose(x, e);
    else if (e.kind == "icon")
        drawIcon(x, e);
    else if (e.kind == "head")
        drawHead(x, e, false);
    else if (e.kind == "figure")
        drawHead(x, e, true);
    else if (e.kind == "face")
        drawFace(x, e);
    else if (e.kind == "text")
        drawText(x, e);
    else if (e.kind == "digits")
        drawDigits(x, e);
    else if (e.kind == "bar")
        drawBar(x, e);
    else if (e.kind == "arrow")
        drawArrow(x, e);
    else if (e.kind == "check")
        drawCheck(x, e);
    else if (e.kind == "dot")
        drawDot(x, e);
    else if (e.kind == "badge")
        drawBadge(x, e);
    else if (e.kind == "card")
        drawCard(x, e);
    else if (e.kind == "glow")
        drawGlow(x, e);
    else if (e.kind == "line")
        drawLine(x, e);
    else if (e.kind == "weather")
        drawWeather(x, e);
    else if (e.kind == "ring")
        drawRing(x, e);
    else if (e.kind == "fill") {
        // For this kind the label holds the colour as hex text and is not drawn.
        Rgba col = Rgba::hex(e.label);
        for (int yy = 0; yy < 4; ++yy)
            for (int xx = 0; xx < 4; ++xx) c.blend(xx, yy, col, 1);
    } else {
        std::fprintf(stderr, "quiz-art: %s: unknown kind %s\n", e.name.c_str(), e.kind.c_str());
        return false;
    }
    return c.savePng(path);
}

// Paints frame k of n, with k counted from 0. It first turns k into a position, a size factor and
// an opacity shared by most branches, then draws what the owner calls for.
bool drawFrame(const std::string& owner, const std::string& animation, int k, int n, int w, int h, const Theme& th,
               Type& type, const std::string& path) {
    // Effects are drawn at half size where they are large; the renderer stretches them.
    float scale = std::max(w, h) > 200 ? 0.5f : 1.0f;
    int cw = std::max(1, (int)std::lround(w * scale)), chh = std::max(1, (int)std::lround(h * scale));
    Canvas c(cw, chh);
    Ctx x{th, type, c};
    Show show = showOf(owner);
    float W = (float)cw, H = (float)chh, S = std::min(W, H);
    // A play must reach its end, so the last frame has t = 1, while a loop must not repeat its
    // first frame at the end. With n = 5 and k = 4, t is 1 but loopT is 0.8. A single frame shows
    // the finished state.
    float t = n > 1 ? (float)k / (float)(n - 1) : 1;  // 0..1 through a play
    float loopT = (float)k / (float)std::max(1, n);   // 0..1 around a loop
    bool appear = animation == "appear" || animation == "show" || animation == "cast" || animation == "anger" ||
                  animation == "correct" || animation == "miss" || animation == "click" || animation == "open";
    bool ending = animation == "break" || animation == "close" || animation == "touched";
    float bob = std::sin(loopT * 2 * kPi);
    // Appearing effects spring up and reach full size at t = 0.625, ending ones shrink to half,
    // and the rest swell and shrink by 6 percent around the loop.
    float sc = appear ? easeOutBack(t * 1.6f) : ending ? 1 - 0.5f * t : 1 + 0.06f * bob;
    // Appearing effects fade over the last fifth, down to 0.5 at t = 1, except "show", which stays
    // solid. Ending ones fade to 0.2.
    float op = appear && t > 0.8f && animation != "show" ? 1 - (t - 0.8f) * 2.5f : ending ? 1 - t * 0.8f : 1;
    // rfind with position 0 is a test for a prefix. The branches are tried in order, so the
    // lettering branch further down sees only owners not caught before it.
    if (owner.rfind("text_", 0) == 0) {
        c.glow(W / 2, H / 2, W * 0.45f * sc, th.color("glow").withAlpha(0.7f * op));
        for (int i = 0; i < 10; ++i) {
            // The ten rays turn by 0.6 radians in the course of the play.
            float a = (float)i * kPi / 5 + t * 0.6f;
            c.line(W / 2, H / 2, W / 2 + std::cos(a) * W * 0.45f * sc, H / 2 + std::sin(a) * H * 0.6f * sc, H * 0.05f,
                   th.color("glow").withAlpha(0.35f * op));
        }
        float bw = W * 0.95f * sc, bh = H * 0.6f * sc;
        Entry banner;
        banner.label = show.word;
        c.roundRect(W / 2 - bw / 2, H / 2 - bh / 2, bw, bh, bh / 2, th.color("tab.top").withAlpha(0.9f * op),
                    th.color("tab.bottom").withAlpha(0.9f * op));
        c.roundRectStroke(W / 2 - bw / 2, H / 2 - bh / 2, bw, bh, bh / 2, std::max(2.0f, bh * 0.06f),
                          th.color("selected.edge").withAlpha(op));
        type.drawEmoji(c, show.glyph, W / 2 - bw / 2 + bh * 0.5f, H / 2, bh * 0.75f, op);
        drawWordArt(x, show.word, W / 2 - bw / 2 + bh * 0.9f, H / 2 - bh / 2, bw - bh * 1.2f, bh, op);
    } else if (owner.rfind("island_mode_", 0) == 0) {
        bool current = animation == "current";
        // A touch dips the disc to 85 percent halfway through and lets it return, since the sine
        // is 0 at both ends.
        float R = S * 0.42f * (animation == "touched" ? 1 - 0.15f * std::sin(t * kPi) : 1);
        if (current) c.glow(W / 2, H / 2, S * 0.5f, th.color("selected.glow").withAlpha(0.6f + 0.3f * bob));
        Rgba col = owner == "island_mode_duel"    ? Rgba::hex("#ff7b54")
                   : owner == "island_mode_stage" ? Rgba::hex("#4cc9f0")
                                                  : Rgba::hex("#b5179e");
        // The current mode stays in place and pulses through its glow and emoji instead; the
        // others drift gently up and down.
        float cy = H / 2 + (current ? 0 : bob * S * 0.02f);
        c.circle(W / 2, cy, R, col.lighter(0.45f), col.darker(0.1f));
        c.ring(W / 2, cy, R, S * 0.035f, current ? th.color("selected.edge") : Rgba{1, 1, 1, 1});
        type.drawEmoji(c, show.glyph, W / 2, cy, R * 1.2f * (current ? 1 + 0.05f * bob : 1));
    } else if (owner == "login_people") {
        c.circle(W / 2, H * 0.92f, W * 0.45f, Rgba::hex("#ffd166").withAlpha(0.8f),
                 Rgba::hex("#ef476f").withAlpha(0.6f));
        type.drawEmoji(c, show.glyph, W / 2, H * 0.5f + bob * H * 0.02f, W * 0.8f);
        for (int i = 0; i < 3; ++i) {
            // The stars make one full turn per loop, so the last frame leads back into the first.
            // 2.1 radians is close to a third of a circle.
            float a = loopT * 2 * kPi + (float)i * 2.1f;
            c.star(W / 2 + std::cos(a) * W * 0.4f, H * 0.3f + std::sin(a) * H * 0.1f, W * 0.04f, Rgba::hex("#ffe066"));
        }
    } else if (owner.rfind("login_quickstart", 0) == 0) {
        Entry b;
        b.name = owner;
        b.label = show.word;
        // The press variant keeps the pressed look throughout; the normal one switches between
        // selected and normal on every other frame.
        b.state = owner == "login_quickstart_press" ? "pressed" : (k % 2 ? "selected" : "normal");
        // The share by which the button shrinks: the press goes to 10 percent and back, the idle
        // one breathes between 0 and 6 percent.
        float press = owner == "login_quickstart_press" ? 0.1f * std::sin(t * kPi) : 0.03f * (1 - bob);
        float ox = W * press / 2, oy = H * press / 2;
        Entry startButton;
        // This name exists only to make buttonColours return the confirm colours.
        startButton.name = "start";
        auto [top, bottom] = buttonColours(th, startButton);
        body(x, b, top, bottom, th.color("button.edge"), (H - 2 * oy) / 2, 4 + ox);
        drawContent(x, b, 4 + ox, 4 + oy, W - 8 - 2 * ox, H - 12 - 2 * oy);
    } else if (owner == "ui_click") {
        // The ring grows from 30 to 100 percent of its radius while it fades to nothing, and the
        // glow in the middle shrinks along with it.
        c.ring(W / 2, H / 2, S * 0.48f * (0.3f + 0.7f * t), S * 0.06f, th.color("selected.edge").withAlpha(1 - t));
        c.glow(W / 2, H / 2, S * 0.3f * (1 - t), Rgba{1, 1, 1, 0.8f * (1 - t)});
    } else if (owner == "ui_ico") {
        c.glow(W / 2, H / 2, S * (0.4f + 0.08f * bob), th.color("selected.glow").withAlpha(0.7f));
    } else if (owner == "teach_finger") {
        // Ring and finger share the same x, so they slide together from 0.3 W towards 0.7 W and
        // jump back when the loop restarts.
        c.ring(W * (0.3f + 0.4f * loopT), H * 0.3f, S * 0.14f, S * 0.03f, Rgba{1, 1, 1, 0.8f});
        type.drawEmoji(c, show.glyph, W * (0.3f + 0.4f * loopT), H * 0.55f, S * 0.6f);
    } else if (owner == "skill_coma") {
        for (int i = 0; i < 5; ++i) {
            // Five emoji, 72 degrees apart, circle on a flat ellipse. When appearing they grow to
            // full size by two thirds of the play.
            float a = loopT * 2 * kPi + (float)i * 2 * kPi / 5;
            float a2 = appear ? std::min(1.0f, t * 1.5f) : 1;
            type.drawEmoji(c, show.glyph, W / 2 + std::cos(a) * W * 0.3f, H / 2 + std::sin(a) * H * 0.25f,
                           H * 0.4f * a2);
        }
    } else if (owner == "pk_bomb") {
        // The bomb trembles for the first 45 percent, then u restarts from 0 to time the blast.
        // With 11 frames, frames 0 to 4 show the bomb and frame 5 (t = 0.5) starts the blast at u
        // = 0.09.
        if (t < 0.45f) {
            float shake = std::sin(t * 60) * W * 0.01f;
            type.drawEmoji(c, "💣", W / 2 + shake, H / 2, H * 0.85f);
        } else {
            float u = (t - 0.45f) / 0.55f;
            c.glow(W / 2, H / 2, W * 0.5f * u + H * 0.3f, Rgba::hex("#ff9a00").withAlpha(1 - u * 0.8f));
            type.drawEmoji(c, "💥", W / 2, H / 2, H * (0.6f + 0.5f * u), 1 - u * 0.7f);
        }
    } else if (!show.word.empty()) {  // MISS
        // The word rises by up to a tenth of the height while it appears.
        drawWordArt(x, show.word, W * 0.05f, H / 2 - H * 0.3f * sc - (appear ? t * H * 0.1f : 0), W * 0.9f,
                    H * 0.6f * sc, op);
    } else if (owner == "foot") {
        float R = H * 0.42f;
        Rgba col = animation == "closed" ? Rgba::hex("#9e9e9e") : Rgba::hex("#ffd166");
        c.roundRect(W * 0.1f, H / 2 - R, W * 0.8f, 2 * R, R, col.lighter(0.3f), col);
        c.roundRectStroke(W * 0.1f, H / 2 - R, W * 0.8f, 2 * R, R, 3, th.color("button.edge"));
        float wob = animation == "normal" ? std::sin(loopT * 2 * kPi) * 0.12f : 0;
        // The sizes join up between animations: "close" ends at the half size that "closed" holds
        // and "open" starts from.
        float g = animation == "close"    ? 1 - 0.5f * t
                  : animation == "open"   ? 0.5f + 0.5f * t
                  : animation == "closed" ? 0.5f
                                          : 1;
        type.drawEmoji(c, show.glyph, W / 2 + wob * W, H / 2, H * 0.8f * g, animation == "closed" ? 0.5f : 1);
    } else if (owner == "face") {
        const auto& g = faceGlyphs();
        // Skips four characters and reads the number after them, so "face12" gives 12. The
        // animation name must therefore have at least four characters.
        int n2 = std::atoi(animation.c_str() + 4);
        type.drawEmoji(c, g[(size_t)n2 % g.size()], W / 2, H / 2 - bob * H * 0.05f, S * (0.8f + 0.08f * bob));
    } else {
        // Card and skill effects: the effect's emoji, a burst ring around it.
        float ring = appear ? t : loopT;
        c.glow(W / 2, H / 2, S * 0.5f * std::max(0.3f, sc), th.color("glow").withAlpha(0.55f * op));
        c.ring(W / 2, H / 2, S * 0.48f * (0.35f + 0.65f * ring), S * 0.04f,
               th.color("selected.edge").withAlpha(op * (1 - ring * 0.7f)));
        // An appearing effect starts with sc = 0, so the size is kept above zero, and the opacity
        // is held within 0 to 1.
        type.drawEmoji(c, show.glyph, W / 2, H / 2, S * 0.62f * std::max(0.05f, sc), std::clamp(op, 0.0f, 1.0f));
    }
    return c.savePng(path);
}
}  // namespace Pictures
