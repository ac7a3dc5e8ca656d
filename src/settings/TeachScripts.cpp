// The step scripts of the twenty tutorial types, as data: each step is a
// list of building blocks of the overlay, and what ends it is the finish call
// or the hit mode that it sets. Positions are fractions of the overlay, y
// from its bottom edge.
#include "settings/TUITeachPanel.h"

namespace {
using O = TeachOp;
using T = TUITeachPanel;

// The argument order differs from the field order: both x values come first here, while the op
// stores y between them. figure(1.1, 0.7, 0.4, 1) starts at x 1.1, past the right edge, and walks
// to x 0.7 at height 0.4 in one second. Its arrival ends the step, so the tip that follows sits in
// a step of its own.
O figure(double from, double to, double y, double t) { return {O::Figure, from, y, to, t}; }
O figureMove(double x, double y, double t) { return {O::FigureMove, x, y, 0, t}; }
// The ring builders take the scale first, though it is stored in s behind the position and time.
// Ring, RingAt and RingAtButton do not end a step, so another op beside them has to, or a hit
// mode.
O ring(double s, double x, double y) { return {O::Ring, x, y, 0, 0, s}; }
O ringAt(double s, const char* name) { return {O::RingAt, 0, 0, 0, 0, s, name}; }
// The cast is required: brace initialisation rejects an int variable narrowed to the double field
// a.
O ringAtButton(double s, int index) { return {O::RingAtButton, (double)index, 0, 0, 0, s}; }
// Moves the ring from where it stands, so an earlier step must have placed it. ringTo(1.5, 0.715,
// 0.09, 1) brings it to scale 1.5 at (0.715, 0.09) in one second, then ends the step.
O ringTo(double s, double x, double y, double t) { return {O::RingTo, x, y, 0, t, s}; }
O ringToElement(double s, const char* name, double t) { return {O::RingToElement, 0, 0, 0, t, s, name}; }
// Pass stays = true when the step must wait for the player. Otherwise the tip's own end call
// advances the queue and a mode(2) in the same step gets no chance to hold it.
O rightTip(const char* text, double x, double y, bool stays = false) {
    return {O::Tip, x, y, 0, 0, 1, text, false, stays};
}
O leftTip(const char* text, double x, double y, bool stays = false) {
    return {O::Tip, x, y, 0, 0, 1, text, true, stays};
}
O finger(double x, double y) { return {O::Finger, x, y}; }
O fingerUnder(const char* name, double d) { return {O::FingerUnder, d, 0, 0, 0, 1, name}; }
O mode(int m) { return {O::Mode, (double)m}; }
O marks(int type) { return {O::Marks, (double)type}; }
// Ends its step by itself, which is why Gift and HallB are complete with one step and no hit mode.
O sliding(double x, double y) { return {O::SlidingFinger, x, y}; }
// Wait also switches to hit mode 1. PointA, HallA, ActivityA, IslandShop and Liveness therefore
// follow each kWait with a step that has both kStopWait and mode(0), before the next movement
// plays.
const O kWait{O::Wait}, kStopWait{O::StopWait}, kRemoveTip{O::RemoveTip}, kShowNone{O::ShowNone}, kShowAll{O::ShowAll},
    kHideFinger{O::HideFinger}, kRingHidden{O::RingHidden}, kRingShown{O::RingShown}, kBoy{O::BoyMirrored},
    kAdvances{O::Advances}, kHideFigure{O::HideFigure};

// The two settlement forms.
TeachScript beatShop(const char* text, int partner) {
    // The partner is the type for the opposite result: BeatWin marks BeatLose and the reverse, so
    // a player sees one of the pair, not both. The last step has no op that ends it and rests on
    // mode(2).
    return {{figure(1.1, 0.7, 0.4, 1), kRingHidden, mode(0)},
            {rightTip(text, 0.4, 0.52)},
            {ring(1.4, 0.49, 0.24), kRingShown, marks(partner), mode(2)}};
}
TeachScript beatWait(const char* text, int partner) {
    // The final step needs kAdvances because marking a type does not end a step; without it the
    // queue would stop there and the type would not complete.
    return {{figure(1.1, 0.7, 0.4, 1), kRingHidden, mode(0)},
            {rightTip(text, 0.4, 0.52)},
            {kWait},
            {marks(partner), kAdvances}};
}
// The island's bottom-row form.
TeachScript islandButton(int index, const char* text) {
    // The index picks the bottom-row button for the ring, such as 5 for IslandLiveness and 4 for
    // IslandLottery. The lone mode(2) leaves the ring and tip up until the player acts.
    return {{figure(1.1, 0.7, 0.4, 1), ringAtButton(0.7, index), mode(0)}, {rightTip(text, 0.4, 0.52)}, {mode(2)}};
}

const std::map<int, TeachScript>& scripts() {
    // Built on the first call and constant afterwards. The panel's queue holds pointers to single
    // steps, so the map must stay in place and unchanged. A key listed twice would keep its first
    // script and silently drop the second.
    static const std::map<int, TeachScript> kScripts = {
        {T::PointA,
         {{figure(1.1, 0.7, 0.4, 1), kRingHidden, mode(0)},
          {rightTip("欢迎来到闯关模式,来试试你能打败多少个BOSS吧~", 0.4, 0.52)},
          {kWait},
          {kStopWait, kRemoveTip, figure(0.7, 0.2, 0.4, 1.25), mode(0)},
          {kRingShown, ring(1, 0.93, 0.31), leftTip("先看看过关条件，才能有目标的打倒BOSS，顺利通关！", 0.48, 0.52)},
          {kWait},
          {kStopWait, kRemoveTip, ringTo(1.5, 0.715, 0.09, 1), mode(0)},
          {mode(2), finger(0.715, -0.02), leftTip("别光看呀，点击“开始闯关”跟boss一较高低！", 0.48, 0.52, true)}}},
        {T::SkillA,
         {{kShowNone, finger(0.44, 0.73)},
          {kBoy, kShowAll, kHideFinger, figure(1.1, 0.7, 0.4, 1), ringAt(1.6, "learnButton"), mode(0)},
          {rightTip("赶紧去学习新技能，不然你就要被虐啦~", 0.42, 0.52, true),
           {O::LearnMode},
           fingerUnder("learnButton", 0.12)},
          {marks(T::IslandSkill), kAdvances}}},
        {T::HallA,
         {{kBoy, kHideFinger, figure(1.1, 0.72, 0.48, 1), kRingHidden, mode(0)},
          {rightTip("对，你没猜错，这个模式可是非常接近节目场景！", 0.44, 0.6)},
          {kWait},
          {kStopWait, kRemoveTip, ringAt(1.9, "AllRankingClick"), kRingShown,
           rightTip("在这里会记录你获得Vornel的排位，有机会直通节目现场，而且获得胜利时还会掉落Vornel碎片及其他碎片！",
                    0.44, 0.6),
           mode(0)},
          {kWait},
          {kStopWait, kRemoveTip, mode(0), ringToElement(1.9, "QuickGame", 1.2)},
          {rightTip("兄弟，当了Vornel别忘了我呀！", 0.44, 0.6)},
          {mode(2), fingerUnder("QuickGame", 0.12)}}},
        {T::IslandA,
         {{kShowNone, mode(0), {O::IslandFirstPage}},
          {kShowAll, kHideFinger, figure(1.1, 0.8, 0.6, 0.75), ring(2.2, 0.5, 0.43)},
          {rightTip("没错啦，这就是传说中的单挑模式~", 0.5, 0.72, true), mode(2), finger(0.5, 0.18)}}},
        {T::ActivityA,
         {{figure(1.1, 0.8, 0.35, 0.75), ring(2.5, 0.31, 0.68), mode(0)},
          {rightTip("据神秘人士透露，活动房是个聚宝盆，咱得随时留意，不能吃亏！", 0.5, 0.47)},
          {kWait},
          {kStopWait, kRemoveTip, ringTo(2.5, 0.7, 0.68, 1.2), figureMove(0.2, 0.35, 1.5), mode(0)},
          {leftTip("其他四个区各有千秋，你发现了吗？", 0.48, 0.47)},
          {kWait},
          {kStopWait, kRemoveTip, ringTo(2.1, 0.5, 0.18, 1), mode(0)},
          {leftTip("现在我们先去初级区小试牛刀~", 0.48, 0.47, true), finger(0.5, 0.04), mode(2)}}},
        {T::BeatWin, beatShop("这是一个好的开始，可以到商城看看有什么道具可以帮上你的~", T::BeatLose)},
        {T::BeatLose, beatShop("别灰心，可以到商城购买道具帮助你答题哦~", T::BeatWin)},
        {T::BeatWinA, beatWait("这是一个好的开始，可以到节目模式去看看，没准有意外惊喜~", T::BeatLoseA)},
        {T::BeatLoseA, beatWait("你可以重新再来一局，或者到节目模式看看，没准有意外惊喜~", T::BeatWinA)},
        {T::BeatWinB, beatWait("胜利是必然的，当等级升到3级就可以学习技能，还能获得新手任务奖励，赶紧把等级升到3级吧~",
                               T::BeatLoseB)},
        {T::BeatLoseB,
         beatWait("很遗憾，不过等级升到3级就可以学习技能，到时答题如虎添翼，赶紧把等级升到3级吧~", T::BeatWinB)},
        {T::IslandSkill, {{kShowNone, {O::FingerRightButton, 0.12}}, {}}},
        {T::LuckyCard, {{kShowNone, finger(0.13, 0.01)}, {kAdvances}}},
        {T::IslandLiveness,
         islandButton(5, "你还不知道吧，每天完成不同的任务可以获得活跃度，现在我们就去领取奖励吧！")},
        {T::IslandLottery, islandButton(4, "你不知道吧！每天赠送一次免费金币抽奖，我们去试试手气吧！")},
        {T::IslandShop,
         {{figure(-0.1, 0.35, 0.4, 1.125), ringAtButton(0.7, 0), mode(0)},
          {leftTip("接下来，我们到商城看看有什么好的道具帮助你答题！", 0.65, 0.52)},
          {mode(2)},
          {kRemoveTip, kShowNone},
          {mode(0), kShowAll, kHideFinger, ring(1.7, 0.45, 0.62), figure(1.1, 0.8, 0.3, 0.75)},
          {rightTip("购买道具，在你答题的时候助你一臂之力！", 0.5, 0.42)},
          {kWait},
          {kStopWait, mode(0), ringTo(1.6, 0.165, 0.2, 1)},
          {mode(2), finger(0.165, 0.08)},
          {kRemoveTip, kHideFigure, kHideFinger, finger(0.8, 0.03), ring(1.8, 0.8, 0.15)},
          {kShowNone, sliding(0.68, 0.35)}}},
        {T::Liveness,
         {{figure(1.1, 0.85, 0.5, 0.625), ring(4, 0.25, 0.34), mode(0)},
          {rightTip("这里可以知道哪些任务可以增加活跃度，当你活跃度够的话可以获得奖励哦～赶紧去完成吧！", 0.55, 0.62)},
          {kWait},
          {kStopWait, mode(0), ringTo(1.1, 0.915, 0.07, 1)},
          {mode(2)}}},
        {T::Lottery, {{ringAt(1.35, "LotteryBtn"), fingerUnder("LotteryBtn", 0.18), mode(2)}}},
        {T::Gift, {{kShowNone, sliding(0.5, 0.35)}}},
        {T::HallB, {{kShowNone, sliding(0.5, 0.45)}}},
    };
    return kScripts;
}
}  // namespace

// The result points into the static map: the caller does not own it, and it stays valid while the
// program runs. A type without an entry, such as 0, 21 or the panel's initial -1, gives null, so a
// new type needs an entry above before it can play.
const TeachScript* TUITeachPanel::scriptOf(int type) {
    auto it = scripts().find(type);
    return it == scripts().end() ? nullptr : &it->second;
}
