// Looks at every layout the client ships as the player would see it, built on
// a 1280x720 screen with the texts it holds, and names what makes a screen
// unreadable: a text outside the screen or outside the picture it sits on, two
// texts over each other, a button with neither a picture nor a text, a text or
// button outside the television's safe area (5% in from each edge, which older
// sets crop), and a text covered by a picture of the same layout drawn later.
// A layout that cannot pass yet stands in the table of known gaps with the
// reason; a gap that is mended must leave the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/engine/XoDirector.h"
#include "platform/render/XoDrawList.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIXmlBuilder.h"
#include "testkit/ClientHarness.h"

namespace {
constexpr double kW = 1280, kH = 720;
constexpr double kSafe = 0.05;
constexpr double kSlack = 1;  // points of rounding

// Layouts that do not pass yet, by the check that fails and why.
const std::map<std::string, std::string>& knownGaps() {
    static const std::map<std::string, std::string> gaps = {
#include "tests/platform/LayoutCheckGaps.inc"
    };
    return gaps;
}

struct Text {
    const XoUIElement* element;
    XoRect box;
    size_t order;
};

XoRect textBox(const XoDrawItem& item) {
    auto* l = dynamic_cast<const XoUILabelTTF*>(item.element);
    XoSize t = l ? l->getLabelContentSize() : XoSize{item.size.width, item.size.height};
    int align = l ? l->getAlignment() : 1;
    double w = std::min(t.width, l && l->getWrapWidth() > 0 ? l->getWrapWidth() : t.width);
    double x = align == 0 ? 0 : align == 2 ? item.size.width - w : (item.size.width - w) / 2;
    return XoDrawList::bounds(item.transform, {x, (item.size.height - t.height) / 2, w, t.height});
}

bool inside(const XoRect& inner, const XoRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

double area(const XoRect& r) { return r.empty() ? 0 : r.w * r.h; }

bool isAncestor(const XoUIElement* a, const XoUIElement* e) {
    for (const XoUIElement* p = e ? e->getParent() : nullptr; p; p = p->getParent())
        if (p == a) return true;
    return false;
}

// Whether the element shows a text of its own or has a place for one.
bool hasText(const XoUIElement* e) {
    if (dynamic_cast<const XoUILabelTTF*>(e) || dynamic_cast<const XoUILabelAtlasFont*>(e)) return true;
    for (const auto& c : e->getChildren())
        if (hasText(c.get())) return true;
    return false;
}

bool hasPicture(const XoUIElement* e) {
    if (!e->getFile().empty()) return true;
    for (const auto& c : e->getChildren())
        if (hasPicture(c.get())) return true;
    return false;
}

void visitButtons(const XoUIElement* e, std::vector<const XoUIButton*>& out) {
    if (!e->isVisible()) return;
    if (auto* b = dynamic_cast<const XoUIButton*>(e)) out.push_back(b);
    for (const auto& c : e->getChildren()) visitButtons(c.get(), out);
}

std::string where(const XoRect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return buf;
}

// The faults of one layout built alone on the screen.
std::vector<std::string> faultsOf(const std::string& name) {
    std::vector<std::string> faults;
    auto root = XoUIXmlBuilder::build(*XoLayoutStore::getInstance().getLayout(name), name, nullptr);
    if (!root) return {"does not build"};
    auto scene = std::make_shared<XoScene>(kW, kH);
    scene->addChild(root);
    const XoSize rootSize = root->getContentSize();
    // A screen fills the window; a row or a part is placed by the code that uses it.
    const bool screen = rootSize.width >= kW - kSlack && rootSize.height >= kH - kSlack;
    const XoRect window{0, 0, kW, kH};
    const XoRect safe{kW * kSafe, kH * kSafe, kW * (1 - 2 * kSafe), kH * (1 - 2 * kSafe)};
    auto items = XoDrawList::build(scene.get());
    std::vector<Text> texts;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (it.kind != XoDrawKind::Label || it.clip) continue;  // a clipped list shows what fits
        texts.push_back({it.element, textBox(it), i});
    }
    for (const auto& t : texts) {
        const std::string what = "text \"" + t.element->getName() + "\" " + where(t.box);
        if (screen && !inside(t.box, window)) faults.push_back(what + " runs outside the screen");
        if (screen && !inside(t.box, safe)) faults.push_back(what + " lies outside the safe area");
        // The picture it sits on: the nearest ancestor drawn as a picture.
        for (const XoUIElement* p = t.element->getParent(); p; p = p->getParent()) {
            auto panel = std::find_if(items.begin(), items.end(), [&](const XoDrawItem& d) {
                return d.element == p && d.kind == XoDrawKind::Picture;
            });
            if (panel == items.end()) continue;
            XoRect box = XoDrawList::bounds(panel->transform, {0, 0, panel->size.width, panel->size.height});
            if (!inside(t.box, box)) faults.push_back(what + " runs outside its picture \"" + p->getName() + "\"");
            break;
        }
        // Covered by a picture of the same layout drawn after it (not one it sits in).
        for (size_t j = t.order + 1; j < items.size(); ++j) {
            const auto& d = items[j];
            if (d.kind != XoDrawKind::Picture || d.opacity < 0.99 || isAncestor(d.element, t.element)) continue;
            XoRect box = XoDrawList::bounds(d.transform, {0, 0, d.size.width, d.size.height});
            if (area(t.box.intersect(box)) > 0.25 * area(t.box))
                faults.push_back(what + " is covered by \"" + d.element->getName() + "\"");
        }
    }
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b) {
            XoRect both = texts[a].box.intersect(texts[b].box);
            if (both.w > 2 && both.h > 2)
                faults.push_back("texts \"" + texts[a].element->getName() + "\" and \"" + texts[b].element->getName() +
                                 "\" overlap " + where(both));
        }
    std::vector<const XoUIButton*> buttons;
    visitButtons(root.get(), buttons);
    for (const XoUIButton* b : buttons) {
        if (!hasPicture(b) && !hasText(b))
            faults.push_back("button \"" + b->getName() + "\" has no picture and no text");
        if (!screen) continue;
        XoSize s = b->getContentSize();
        XoPoint lo = b->convertToWorldSpace({0, 0}), hi = b->convertToWorldSpace({s.width, s.height});
        XoRect box{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
        if (!inside(box, safe))
            faults.push_back("button \"" + b->getName() + "\" " + where(box) + " lies outside the safe area");
    }
    return faults;
}
}  // namespace

TEST(LayoutCheck, EveryLayoutIsReadableAndEveryButtonSeen) {
    ClientHarness h;
    std::string report, mended;
    for (const auto& name : XoLayoutStore::getInstance().names()) {
        auto faults = faultsOf(name);
        const bool gap = knownGaps().count(name) > 0;
        if (gap && faults.empty()) mended += name + "\n";
        if (gap || faults.empty()) continue;
        report += name + ":\n";
        for (auto& f : faults) report += "  " + f + "\n";
    }
    EXPECT_EQ("", report) << "layouts with faults (mend them, or list them as known gaps with the reason)";
    EXPECT_EQ("", mended) << "known gaps that pass now: take them out of the table";
}

TEST(LayoutCheck, TheCheckSeesEachKindOfFault) {
    ClientHarness h;
    struct Case {
        const char* name;
        const char* xml;
        const char* fault;
    };
    const Case cases[] = {
        {"offScreen",
         R"(<Element Type="XoUIFrame" Name="offScreen" RelativeSize="1,1"><Element Type="XoUILabelTTF" Name="t" Text="很长很长的文字" FontSize="40" RelativePosition="1,0.5" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/></Element>)",
         "runs outside the screen"},
        {"overlap",
         R"(<Element Type="XoUIFrame" Name="overlap" RelativeSize="1,1"><Element Type="XoUILabelTTF" Name="a" Text="07" FontSize="30" RelativePosition="0.5,0.5" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/><Element Type="XoUILabelTTF" Name="b" Text="64" FontSize="30" RelativePosition="0.5,0.5" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/></Element>)",
         "overlap"},
        {"bareButton",
         R"(<Element Type="XoUIFrame" Name="bareButton" RelativeSize="1,1"><Element Type="XoUIButton" Name="again" RelativePosition="0.5,0.5" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/></Element>)",
         "has no picture and no text"},
        {"unsafe",
         R"(<Element Type="XoUIFrame" Name="unsafe" RelativeSize="1,1"><Element Type="XoUIButton" Name="b" RelativePosition="0.98,0.5" AbsSize="40,40" AnchorPoint="0.5,0.5"><NormalElement Type="XoUIImage" File="ui/common/btn_close.png" RelativeSize="1,1"/></Element></Element>)",
         "outside the safe area"},
        {"covered",
         R"(<Element Type="XoUIFrame" Name="covered" RelativeSize="1,1"><Element Type="XoUILabelTTF" Name="q" Text="问题" FontSize="30" RelativePosition="0.5,0.5" RelativeSize="0.2,0.1" AnchorPoint="0.5,0.5" Order="1"/><Element Type="XoUIImage" Name="effect" File="ui/question/answer_effect_right.png" RelativePosition="0.5,0.5" AbsSize="360,160" AnchorPoint="0.5,0.5" Order="2"/></Element>)",
         "is covered by"},
        {"outsidePanel",
         R"(<Element Type="XoUIFrame" Name="outsidePanel" RelativeSize="1,1"><Element Type="XoUIImage" Name="panel" File="ui/common/bg.png" RelativePosition="0.5,0.5" AbsSize="100,100" AnchorPoint="0.5,0.5"><Element Type="XoUILabelTTF" Name="row6" Text="第六行的称号" FontSize="24" RelativePosition="0.5,-0.2" RelativeSize="1,0.2" AnchorPoint="0.5,0.5"/></Element></Element>)",
         "outside its picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XoLayoutStore::getInstance().addLayout(c.name, c.xml);
        auto faults = faultsOf(c.name);
        bool seen = std::any_of(faults.begin(), faults.end(),
                                [&](const std::string& f) { return f.find(c.fault) != std::string::npos; });
        EXPECT_TRUE(seen) << "expected a fault with \"" << c.fault << "\"";
    }
}
