// Looks at every layout the client ships as the player would see it, built on
// a 1280x720 screen with the texts it holds, and names what makes a screen
// unreadable: a text outside the screen or outside the picture it sits on, two
// texts over each other, a button with neither a picture nor a text, a text or
// button outside the television's safe area (5% in from each edge, which older
// sets crop), a text, a number or a button covered by a picture of the same
// layout drawn later, and a picture whose file is not there.
// A layout that cannot pass yet stands in the table of known gaps with the
// reason; a gap that is mended must leave the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/engine/XoDirector.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIXmlBuilder.h"
#include "testkit/ClientHarness.h"
#include "testkit/LayoutFaults.h"

namespace {
constexpr double kW = 1280, kH = 720;
constexpr double kSlack = 1;  // points of rounding

// Layouts that do not pass yet, by the check that fails and why.
const std::map<std::string, std::string>& knownGaps() {
    static const std::map<std::string, std::string> gaps = {
#include "tests/platform/LayoutCheckGaps.inc"
    };
    return gaps;
}

// The faults of one layout built alone on the screen.
std::vector<std::string> faultsOf(const std::string& name) {
    auto root = XoUIXmlBuilder::build(*XoLayoutStore::getInstance().getLayout(name), name, nullptr);
    if (!root) return {"does not build"};
    auto scene = std::make_shared<XoScene>(kW, kH);
    scene->addChild(root);
    const XoSize rootSize = root->getContentSize();
    // A screen fills the window; a row or a part is placed by the code that uses it.
    const bool screen = rootSize.width >= kW - kSlack && rootSize.height >= kH - kSlack;
    return LayoutFaults::of(scene.get(), root.get(), screen);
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
        {"coveredDigits",
         R"(<Element Type="XoUIFrame" Name="coveredDigits" RelativeSize="1,1"><Element Type="XoUILabelAtlasFont" Name="points" File="ui/topinfo/num_atlas.png" Text="55" ItemWidth="16" ItemHeight="24" StartChar="0" RelativePosition="0.25,0.5" RelativeSize="0.06,0.06" AnchorPoint="0.5,0.5" Order="1"/><Element Type="XoUIImage" Name="bar" File="ui/activity/progress_bg.png" RelativePosition="0.55,0.5" RelativeSize="0.6,0.05" AnchorPoint="0.5,0.5" Order="2"/></Element>)",
         "is covered by"},
        {"coveredButton",
         R"(<Element Type="XoUIFrame" Name="coveredButton" RelativeSize="1,1"><Element Type="XoUIButton" Name="leave" RelativePosition="0.5,0.5" AbsSize="120,60" AnchorPoint="0.5,0.5" Order="1"><NormalElement Type="XoUIImage" File="ui/common/btn_close.png" RelativeSize="1,1"/></Element><Element Type="XoUIImage" Name="panel" File="ui/common/bg.png" RelativePosition="0.55,0.5" AbsSize="400,300" AnchorPoint="0.5,0.5" Order="2"/></Element>)",
         "button \"leave\" (580,330 120x60) is covered by \"panel\""},
        {"outsidePanel",
         R"(<Element Type="XoUIFrame" Name="outsidePanel" RelativeSize="1,1"><Element Type="XoUIImage" Name="panel" File="ui/common/bg.png" RelativePosition="0.5,0.5" AbsSize="100,100" AnchorPoint="0.5,0.5"><Element Type="XoUILabelTTF" Name="row6" Text="第六行的称号" FontSize="24" RelativePosition="0.5,-0.2" RelativeSize="1,0.2" AnchorPoint="0.5,0.5"/></Element></Element>)",
         "outside its picture"},
        {"missingPicture",
         R"(<Element Type="XoUIFrame" Name="missingPicture" RelativeSize="1,1"><Element Type="XoUIImage" Name="prize" File="shopitems/no_such_prize.png" RelativePosition="0.5,0.5" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5"/></Element>)",
         "which is not there"},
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
