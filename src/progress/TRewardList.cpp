/*
 * Splits the flat reward lists of a list message into the items of one entry, packs items into the
 * parallel lists of a claim and back, words their labels and builds the overlay that shows what
 * was granted. itemsOf finds an entry's range with getItemIndex and reads it through item. The
 * overlay functions keep no state: they find their parts by the element names in the XML texts, so
 * a rename has to be made in both places. The buttons start hidden, and ringOn does nothing for a
 * button until it has been shown.
 */
#include "progress/TRewardList.h"

#include <algorithm>
#include <cstdint>

#include "core/TClientText.h"
#include "core/TToolFunction.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"

namespace {
// The index counts from 0. A negative one is caught before the cast to size_t, which would turn it
// into a huge number.
template <class T>
T at(const std::vector<T>& v, int index, T fallback) {
    return index >= 0 && index < (int)v.size() ? v[(size_t)index] : fallback;
}
std::string dayText() { return TClientText::get("txt_liveness_day"); }
}  // namespace

// ---- the reward list ----

void TRewardList::clear() { *this = TRewardList(); }

int TRewardList::getItemIndex(int entry) const {
    // Summed wide and held to one past the flat lists' end: counts from the
    // server may be anything up to 2^31-1 each.
    const int64_t end = (int64_t)itemId.size() + 1;
    int64_t s = 1;
    // With counts 2, 3, 4 and nine ids, entry 3 gives 1 + 2 + 3 = 6. Negative counts add nothing.
    // The loop stops once s reaches end, so s can pass it by one count at most and cannot
    // overflow.
    for (int n = 1; n < entry && n <= (int)itemCount.size() && s < end; ++n) s += std::max(0, itemCount[(size_t)n - 1]);
    return (int)std::min(s, end);
}

TRewardItem TRewardList::item(int position) const {
    // Position 0 becomes index -1, which at() answers with the defaults; lists of unequal length
    // give a partly filled item.
    const int i = position - 1;
    return {at(itemId, i, 0), at(itemName, i, std::string()), at(itemIcon, i, std::string()), at(days, i, -1),
            at(count, i, -1)};
}

std::vector<TRewardItem> TRewardList::itemsOf(int entry) const {
    std::vector<TRewardItem> out;
    if (entry < 1 || entry > (int)itemCount.size()) return out;
    const int64_t s = getItemIndex(entry);
    // With counts 2 and 3 but only four ids, entry 2 starts at 3 and would run up to 6; it is held
    // to 5, so positions 3 and 4 are returned. The same bound keeps the reserve below small when
    // the server sends a huge count.
    const int64_t e = std::min(s + std::max(0, itemCount[(size_t)entry - 1]), (int64_t)itemId.size() + 1);
    if (e > s) out.reserve((size_t)(e - s));
    for (int64_t p = s; p < e; ++p) out.push_back(item((int)p));
    return out;
}

// ---- claims ----

TRewardClaim TRewardClaim::of(const std::vector<TRewardItem>& items) {
    TRewardClaim c;
    // One push to each list per item keeps the five lists equally long, so an index means the same
    // item in all of them.
    for (const TRewardItem& i : items) {
        c.itemId.push(i.itemId);
        c.itemIcon.push(i.itemIcon);
        c.itemName.push(i.itemName);
        c.days.push(i.days);
        c.count.push(i.count);
    }
    return c;
}

// Padding writes 0 where items() would give -1 for a missing days or count, so the labels treat a
// padded days as a set value.
void TRewardClaim::fitToIds() {
    const size_t n = (size_t)itemId.size();
    itemIcon.resize(n), itemName.resize(n), days.resize(n), count.resize(n);
}

std::vector<TRewardItem> TRewardClaim::items() const {
    std::vector<TRewardItem> out;
    for (int i = 0; i < itemId.size(); ++i)
        out.push_back({itemId[(size_t)i], i < itemName.size() ? itemName[(size_t)i] : std::string(),
                       i < itemIcon.size() ? itemIcon[(size_t)i] : std::string(),
                       i < days.size() ? days[(size_t)i] : -1, i < count.size() ? count[(size_t)i] : -1});
    return out;
}

// ---- labels ----

std::string TRewardLabels::taskRow(const TRewardItem& item) {
    // The count is tested first here but the days first in tierRow: an item with days 3 and count
    // 5 reads "X5" here and as 3 days there.
    if (item.count != -1) return "X" + std::to_string(item.count);
    return std::to_string(item.days) + dayText();
}

std::string TRewardLabels::tierRow(const TRewardItem& item) {
    if (item.days == -1) return "X" + std::to_string(item.count);
    return std::to_string(item.days) + dayText();
}

std::string TRewardLabels::overlay(const TRewardItem& item) {
    // Chooses between count and days as tierRow does.
    if (item.days == -1) return item.itemName + " X" + TToolFunction::numToMoneyStyleString(item.count);
    return item.itemName + " " + TToolFunction::numToMoneyStyleString(item.days) + dayText();
}

// ---- the overlay ----
// A slot rests at scale 10, which carries its picture and label ten times as
// far from its middle as they lie in it: they hang on either side of the
// middle, so that at rest the picture (of any height) stands on a line 5
// points above the slot's middle and its text hangs from 5 points below it,
// above the confirm button.

const char* const TRewardOverlay::xmlParAction = R"(
<Element Type="XoUIContainer" Name="particleActionContainer" Order="100" RelativePosition="0.5,0.5" RelativeSize="1,1" AnchorPoint="0.5,0.5">
  <Element Type="XoUIImage" File="ui/common/bg-gray.png" Scale="2" RelativePosition="0.5,0.5" RelativeSize="1,1" AnchorPoint="0.5,0.5"/>
  <Element Type="XoArmature" ArmatureName="text_hdwp2" RelativePosition="0.5,0" AnchorPoint="0.5,1">
    <Action Type="XoUIArmatureAnimationById" AnimationId="0"/>
  </Element>
  <Element Type="XoUIContainer" Name="rewardItem1" RelativePosition="0.5,0.4" RelativeSize="0.3,0.3" AnchorPoint="0.5,0.5">
    <Element Type="XoUIImage" Name="getgoodsIcon" Scale="0.1" UseOriginSize="True" RelativePosition="0.5,0.502" AnchorPoint="0.5,0"/>
    <Element Type="XoUIStrokeTTF" Name="getgoodsDes" Text="" FontSize="30" WrapWidth="280" Scale="0.1" RelativePosition="0.5,0.498" AnchorPoint="0.5,1"/>
  </Element>
  <Element Type="XoUIContainer" Name="rewardItem2" RelativePosition="0.5,0.4" RelativeSize="0.3,0.3" AnchorPoint="0.5,0.5">
    <Element Type="XoUIImage" Name="getgoodsIcon" Scale="0.1" UseOriginSize="True" RelativePosition="0.5,0.502" AnchorPoint="0.5,0"/>
    <Element Type="XoUIStrokeTTF" Name="getgoodsDes" Text="" FontSize="30" WrapWidth="280" Scale="0.1" RelativePosition="0.5,0.498" AnchorPoint="0.5,1"/>
  </Element>
  <Element Type="XoUIContainer" Name="rewardItem3" RelativePosition="0.5,0.4" RelativeSize="0.3,0.3" AnchorPoint="0.5,0.5">
    <Element Type="XoUIImage" Name="getgoodsIcon" Scale="0.1" UseOriginSize="True" RelativePosition="0.5,0.502" AnchorPoint="0.5,0"/>
    <Element Type="XoUIStrokeTTF" Name="getgoodsDes" Text="" FontSize="30" WrapWidth="280" Scale="0.1" RelativePosition="0.5,0.498" AnchorPoint="0.5,1"/>
  </Element>
  <Element Type="XoUIContainer" RelativePosition="0.5,0.5" RelativeSize="0.1,0.1" AnchorPoint="0.5,0.5">
    <Element Type="XoParticleSystemQuad" Name="particleAction" File="ui/lottery/star.png" Duration="2" TotalParticles="150" EmissionRate="150" Gravity="0,-500" Speed="500" AngleVar="180" Life="2" LifeVar="1" StartSize="10" EndSize="35" StartSpinVar="360" EndSpin="0" EndSpinVar="360" EndColor="1,1,1,1" Blend="Normal" RelativePosition="0.5,0.5" RelativeSize="1,1" AnchorPoint="0.5,0.5"/>
  </Element>
  <Element Type="XoUIButton" Name="sureDisplayBtn" DoneFunctionName="goodsAcquirdBtn" Visible="False" RelativePosition="0.5,0.18" RelativeSize="0.28,0.12" AnchorPoint="0.5,0.5">
    <NormalElement Type="XoUIImage" File="ui/common/butt_sure.png" RelativeSize="1,1"/>
    <SelectElement Type="XoUIImage" File="ui/common/butt_sure.png" Scale="1.1" RelativeSize="1,1"/>
    <Action Type="XoUIActionDelayTime" Duration="1" FinishFunction="displaySureBtn"/>
  </Element>
</Element>
)";

double TRewardOverlay::spreadX(int m, int k) {
    // x is a fraction of the overlay's width. Three items stand at 0.5, 0.3 and 0.7, so the first
    // one is in the middle, not at the left.
    if (m == 2) return k == 1 ? 0.4 : 0.6;
    if (m >= 3) return k == 1 ? 0.5 : k == 2 ? 0.3 : 0.7;
    return 0.5;
}

XoUIElementPtr TRewardOverlay::build(const std::vector<TRewardItem>& granted, double moveSeconds) {
    XoUIElementPtr overlay = XoUISystem::getInstance().createUIElementFromXmlText(xmlParAction);
    if (!overlay) return nullptr;
    // With nothing granted m is 0, and the overlay is still returned with its slots empty. Raising
    // kSlots also needs another rewardItem element in the XML and a place in spreadX.
    const int m = std::min((int)granted.size(), kSlots);
    for (int k = 1; k <= m; ++k) {
        XoUIElement* slot = overlay->getChildElement("rewardItem" + std::to_string(k));
        if (!slot) continue;
        // Overshoots to 11 and settles at 10 within 0.6 seconds, while the move runs alongside for
        // moveSeconds. The final 10 cancels the 0.1 scale of the picture and label inside the
        // slot, so they end at full size.
        auto grow =
            XoUIActionSequence::create({XoUIActionScaleTo::create(0.3, 11), XoUIActionScaleTo::create(0.3, 10)});
        auto move = XoUIActionMoveTo::create(moveSeconds, {spreadX(m, k), 0.45});
        slot->runUIAction(XoUIActionSpawn::create({grow, move}));
        const TRewardItem& item = granted[(size_t)k - 1];
        // Searched from the slot and not from the overlay, because the three slots use the same
        // child names.
        if (XoUIElement* icon = slot->getChildElement("getgoodsIcon")) icon->setFile(item.itemIcon);
        if (auto* des = XoUIElement::castTo<XoUILabelTTF>(slot->getChildElement("getgoodsDes")))
            des->setText(TRewardLabels::overlay(item));
    }
    return overlay;
}

namespace {
// Has its own one-second delay and its own handler, displayShareBtn; showConfirm does not reveal
// this button.
constexpr const char* kShareButton = R"(
<Element Type="XoUIButton" Name="shareBtn" DoneFunctionName="goodsAcquirdShareBtnClick" Visible="False" RelativePosition="0.7,0.18" RelativeSize="0.28,0.12" AnchorPoint="0.5,0.5">
  <NormalElement Type="XoUIImage" File="ui/common/butt_share.png" UseOriginSize="True" RelativePosition="0.5,0.5" AnchorPoint="0.5,0.5"/>
  <SelectElement Type="XoUIImage" File="ui/common/butt_share.png" UseOriginSize="True" Scale="1.1" RelativePosition="0.5,0.5" AnchorPoint="0.5,0.5"/>
  <Action Type="XoUIActionDelayTime" Duration="1" FinishFunction="displayShareBtn"/>
</Element>
)";
}  // namespace

void TRewardOverlay::addShareButton(XoUIElement* overlay) {
    if (!overlay) return;
    // Both buttons are 0.28 wide, so at 0.4 and 0.7 they cover 0.26 to 0.54 and 0.56 to 0.84. Left
    // at 0.5, the confirm button would reach 0.64 and overlap the share button.
    if (XoUIElement* sure = overlay->getChildElement("sureDisplayBtn")) sure->setRelativePosition(0.4, 0.18);
    if (XoUIElementPtr share = XoUISystem::getInstance().createUIElementFromXmlText(kShareButton))
        overlay->addChild(share);
}

void TRewardOverlay::showConfirm(XoUIElement* root) {
    if (!root) return;
    // Looked up anew from the root at each call, so a delayed call that comes after close() finds
    // no overlay and does nothing.
    XoUIElement* overlay = root->getChildElement(kName);
    XoUIElement* sure = overlay ? overlay->getChildElement("sureDisplayBtn") : nullptr;
    if (sure) sure->setVisible(true);
}

void TRewardOverlay::ringOn(XoUIElement* root, const char* button) {
    XoUIElement* overlay = root ? root->getChildElement(kName) : nullptr;
    XoUIElement* b = overlay ? overlay->getChildElement(button) : nullptr;
    if (b && b->isVisible())
        TGlobal_Frame_Setting_STB::getInstance().focusElement(overlay, button, 1, std::nullopt, overlay);
}

bool TRewardOverlay::close(XoUIElement* root) {
    XoUIElement* overlay = root ? root->getChildElement(kName) : nullptr;
    // The result tells the owner whether this press removed an overlay or was a repeat.
    if (!overlay) return false;
    overlay->removeFromParentAndCleanup(true);
    return true;
}
