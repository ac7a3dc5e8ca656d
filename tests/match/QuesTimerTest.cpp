// The question timer and the stage timer on the manual clock: the countdown
// and its digits, the one time-out, a late frame, the ticks and the alarm,
// the sprite's states and the roll to the other side.
#include <gtest/gtest.h>

#include <cmath>

#include "match/TMatchActions.h"
#include "match/TQuesBattleTimer.h"
#include "match/TQuesTimerBar.h"
#include "platform/ui/XoUILabelTTF.h"
#include "tests/match/MechanicsTestSupport.h"

using mechtest::MechanicsFixture;

namespace {
// Runs the question timer on a clock that the tests move by hand. SetUp builds the timer over the
// screen's timerBar element and hooks a counter to each of its three callbacks. The countdown is
// worked out from the clock in update(), so step() and frame() join a clock move to an update.
// Times are in hundredths of a second: 1000 stands for ten seconds.
class QuesTimerTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        timer = TQuesTimerBar::createWithSprite(find("timerBar"), TQuesTimerBar::TIMER_ITEM_TAG);
        ASSERT_TRUE(timer);
        timer->setTimeOutCallback([this] { ++timeOuts; });
        timer->setSwitchDoneCallback([this] { ++switchDones; });
        timer->setSwitchStartCallback([this] { ++switchStarts; });
    }
    // Updates the timer along with the frames of the span; frame() instead leaves one long gap
    // between two updates.
    void step(double seconds) {
        run(seconds, [this] { timer->update(); });
    }
    void frame(double dt) {
        h.frame(dt);
        timer->update();
    }
    std::string seconds() { return getMatchLabelText(timer->labelTime()); }
    std::string hundredths() { return getMatchLabelText(timer->labelTimeMicro()); }
    // Moves the clock to half a second past a whole second.
    void toHalfSecond() {
        // From 12.3 the jump is 12 + 1.5 - 12.3 = 1.2 s, to 13.5. It is more than 0.5 s and at
        // most 1.5 s, so the clock never goes backwards. The timer is not updated here, since
        // callers start the countdown afterwards.
        double now = h.clock().now();
        h.frame(std::floor(now) + 1.5 - now);
    }
    std::shared_ptr<TQuesTimerBar> timer;
    // GoogleTest builds a new fixture object for each test, so the counts start from zero without
    // a reset.
    int timeOuts = 0, switchDones = 0, switchStarts = 0;
};
}  // namespace

TEST_F(QuesTimerTest, SecondsAndHundredthsStandSideBySide) {
    auto* sec = timer->labelTime();
    auto* micro = timer->labelTimeMicro();
    ASSERT_TRUE(sec && micro);
    XoPoint a = sec->convertToWorldSpace({0, 0}), b = micro->convertToWorldSpace({0, 0});
    // The distance is taken in world space, so it holds even if the two labels have different
    // parents. The small tolerance absorbs rounding.
    EXPECT_GT(b.x - a.x, 18 * 2 * 0.65 * TQuesTimerBar::kDigitScale - 1e-6)
        << "the hundredths start right of the two seconds digits";
    // In the frame, neither lies over the clock, wherever it swings.
    const double half = 18 * TQuesTimerBar::kDigitScale;  // two digits of 18 each
    // A label's position is taken as its centre: half of two digits is one digit's width, 18 times
    // the scale, so position plus or minus that is the edge facing the clock.
    EXPECT_LE(sec->getPosition().x + half, TQuesTimerBar::kClockLeft);
    EXPECT_GE(micro->getPosition().x - half, TQuesTimerBar::kClockRight);
}

TEST_F(QuesTimerTest, CountsDownTheDigitsAndTimesOutExactlyOnce) {
    timer->setInitTime(1000);
    timer->timerStart();
    EXPECT_EQ("99", seconds()) << "the digits change only at a recomputation";
    // One frame is 1/60 s, or 1.67 hundredths: 1000 becomes 998.33, shown as 09 and 98.
    step(ClientHarness::kFrame);
    EXPECT_EQ("09", seconds());
    EXPECT_EQ("98", hundredths());
    EXPECT_NEAR(1000 - 100.0 / 60, timer->iRemainTime, 0.01);
    // About 9.92 s have passed, so some 8 hundredths are left; the next 0.2 s cross the end.
    step(9.9);
    EXPECT_EQ(0, timeOuts);
    step(0.2);
    EXPECT_EQ(1, timeOuts);
    EXPECT_EQ("00", seconds());
    EXPECT_EQ("00", hundredths());
    // The remaining time is held at zero, not left at the roughly -12 that the clock alone would
    // give.
    EXPECT_EQ(0, timer->iRemainTime);
    EXPECT_FALSE(timer->bIsUpdateTime);
    step(5);
    EXPECT_EQ(1, timeOuts) << "one time-out per start";
}

TEST_F(QuesTimerTest, ALateFrameLosesItsTimeAtOnce) {
    timer->setInitTime(1000);
    timer->timerStart();
    step(ClientHarness::kFrame);
    double before = timer->iRemainTime;
    frame(3);
    // The remaining time follows the clock, not the number of updates: one update after 3 s takes
    // 300 off, from 998.33 to 698.33, hence the digits 06.
    EXPECT_NEAR(before - 300, timer->iRemainTime, 1e-6);
    EXPECT_EQ("06", seconds());
    frame(60);  // a long stall past the end: one time-out at the next frame
    EXPECT_EQ(1, timeOuts);
    EXPECT_EQ("00", seconds());
}

TEST_F(QuesTimerTest, TheDirectorsClockRunsOnAcrossADayBoundary) {
    // The timer is not running yet, so this jump costs it nothing. The boundary at 86400 then
    // falls within the next second of countdown.
    h.frame(86399.9 - h.clock().now());  // what a time of day would call just before midnight
    timer->setInitTime(500);
    timer->timerStart();
    step(1);
    // The tolerance of 2 hundredths covers a difference of one frame, 1.67.
    EXPECT_NEAR(400, timer->iRemainTime, 2);
    step(5);
    EXPECT_EQ(1, timeOuts);
}

// Ticks fall on the clock's second boundaries: the tick sound at 5 s or more
// left, the alarm once below that.
struct TickCase {
    double initTime;  // started half a second before a boundary
    int ticks, alarms;
};
// Keeps the whole fixture and adds GetParam(), so the ordinary timer tests are not repeated for
// the tick cases.
class QuesTimerTickTest : public QuesTimerTest, public ::testing::WithParamInterface<TickCase> {};
INSTANTIATE_TEST_SUITE_P(AtTheFirstBoundary, QuesTimerTickTest,
                         ::testing::Values(TickCase{550, 1, 0},     // exactly 500 left at the tick
                                           TickCase{549.9, 0, 1},   // 499.9 left: the alarm
                                           TickCase{450, 0, 1},     // the alarm at the first tick, no tick sound
                                           TickCase{2000, 1, 0}));  // plenty left
TEST_P(QuesTimerTickTest, PlaysTheTickOrTheAlarm) {
    soundOn();
    toHalfSecond();
    timer->setInitTime(GetParam().initTime);
    timer->timerStart();
    frame(0.25);
    // This shorter text matches both sound files. With the extension added, as below, the tick's
    // name no longer matches the alarm's.
    EXPECT_EQ(0, audioCalls("newsound/ques_timer")) << "no tick before the boundary";
    frame(0.25);
    EXPECT_EQ(GetParam().ticks, audioCalls("newsound/ques_timer.mp3"));
    EXPECT_EQ(GetParam().alarms, audioCalls("newsound/ques_timer_alarm.mp3"));
}

TEST_F(QuesTimerTest, TheAlarmPlaysOnceAndStopsWithTheTimer) {
    soundOn();
    toHalfSecond();
    timer->setInitTime(450);
    timer->timerStart();
    // Three second boundaries pass, with 400, 300 and 200 left. All are below 500, so an alarm
    // that did not remember having played would sound three times.
    step(3);
    EXPECT_EQ(1, audioCalls("ques_timer_alarm.mp3"));
    EXPECT_EQ(0, audioCalls("ques_timer.mp3"));
    ASSERT_GT(timer->alarmSoundId, 0);
    timer->timerStop();
    // The stop must name the id that the alarm was given when it started, so that no other effect
    // is cut off.
    EXPECT_EQ(1, audioCalls("stopEffect " + std::to_string(timer->alarmSoundId)));
}

TEST_F(QuesTimerTest, StoppingWithoutAnAlarmStopsNoEffect) {
    soundOn();
    // Played through the audio manager, not by the timer, so the manager remembers an effect which
    // the timer must leave alone.
    TAudioManager::getInstance().playEffectManSound(TAudioResource::ques_timer);
    timer->setInitTime(1000);
    timer->timerStart();
    step(0.5);
    timer->timerStop();
    // -1 means that no alarm was asked for. With 950 left after half a second, the alarm's limit
    // of 500 is far off.
    EXPECT_EQ(-1, timer->alarmSoundId);
    EXPECT_EQ(0, audioCalls("stopEffect")) << "an effect never asked for is not stopped";
    EXPECT_FALSE(TAudioManager::getInstance().m_sEffectMusic.empty()) << "the remembered effect stays";
}

TEST_F(QuesTimerTest, MutedTheAlarmIsStillAskedForOnlyOnce) {
    toHalfSecond();
    timer->setInitTime(450);
    timer->timerStart();
    step(3);
    // Sound was not switched on, so nothing plays, yet the id moves off -1. That change marks the
    // alarm as already asked for at the later boundaries.
    EXPECT_NE(-1, timer->alarmSoundId);
    EXPECT_EQ(0, audioCalls("playEffect"));
}

TEST_F(QuesTimerTest, RollsToTheOtherSideThroughItsStates) {
    cwSngSprite* sprite = timer->timerItem();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(TQuesTimerBar::TIMER_ITEM_TAG, sprite->getTag());
    EXPECT_DOUBLE_EQ(0, sprite->getRelativePosition().x);
    EXPECT_DOUBLE_EQ(0.5, sprite->getRelativePosition().y);
    // The states double as animation indices, so the sprite's current animation can be compared
    // with the state directly.
    EXPECT_EQ(TQuesTimerBar::E_NORMAL, sprite->getCurrentAnimationIndex());
    EXPECT_TRUE(timer->labelTime()->isVisible());

    timer->switchSide();
    EXPECT_EQ(1, switchStarts);
    EXPECT_EQ(TQuesTimerBar::E_CLOSE, timer->iState);
    EXPECT_EQ(TQuesTimerBar::E_CLOSE, sprite->getCurrentAnimationIndex());
    EXPECT_FALSE(timer->labelTime()->isVisible()) << "the digits show in NORMAL only";

    double close = sprite->getAnimationDuration(TQuesTimerBar::E_CLOSE);
    ASSERT_GT(close, 0);
    // The length comes from the sprite's own data; two more frames leave room for the end of the
    // animation to be noticed.
    step(close + 2 * ClientHarness::kFrame);
    EXPECT_EQ(TQuesTimerBar::E_CLOSED, timer->iState);
    EXPECT_EQ("", seconds());
    EXPECT_EQ("", hundredths());
    // The spin is a repeating action, found by its tag. It has to be removed on arrival, or the
    // sprite would go on turning.
    ASSERT_TRUE(sprite->getActionByTag(TQuesTimerBar::ITEM_REPEAT_ACT_TAG));

    step(0.5);
    EXPECT_NEAR(0.5, sprite->getRelativePosition().x, 0.05) << "halfway across in half a second";
    EXPECT_GT(sprite->getRotation(), 300) << "spinning clockwise on the way right";

    step(0.55);
    EXPECT_EQ(TQuesTimerBar::E_OPEN, timer->iState);
    EXPECT_DOUBLE_EQ(1, sprite->getRelativePosition().x);
    EXPECT_EQ(0, sprite->getRotation());
    EXPECT_FALSE(sprite->getActionByTag(TQuesTimerBar::ITEM_REPEAT_ACT_TAG));
    // While the sprite opens, the flag still holds the old side, true for x = 0. It turns false
    // with NORMAL, when the done callback also comes.
    EXPECT_TRUE(timer->bIsLeft) << "the side flips when the roll is over";
    EXPECT_EQ(0, switchDones);

    step(sprite->getAnimationDuration(TQuesTimerBar::E_OPEN) + 2 * ClientHarness::kFrame);
    EXPECT_EQ(TQuesTimerBar::E_NORMAL, timer->iState);
    EXPECT_FALSE(timer->bIsLeft);
    EXPECT_EQ(1, switchDones);
    EXPECT_TRUE(timer->labelTime()->isVisible());
    EXPECT_EQ("", seconds()) << "empty until the next countdown's first recomputation";

    timer->switchSide();
    step(close + 0.5);
    EXPECT_LT(sprite->getRotation(), 0) << "counter-clockwise on the way left";
    step(2);
    EXPECT_EQ(2, switchDones);
    EXPECT_TRUE(timer->bIsLeft);
    EXPECT_DOUBLE_EQ(0, sprite->getRelativePosition().x);
}

TEST_F(QuesTimerTest, StoppingDuringARollLetsTheRollFinish) {
    timer->setInitTime(1000);
    timer->timerStart();
    step(0.1);
    timer->switchSide();
    step(0.3);
    timer->timerStop();
    // The updates go on after the stop, because the stop ends the countdown and not the roll.
    step(3);
    EXPECT_EQ(1, switchDones);
    EXPECT_EQ(0, timeOuts);
    EXPECT_EQ(TQuesTimerBar::E_NORMAL, timer->iState);
}

TEST_F(QuesTimerTest, StatesOutsideTheFourAreIgnored) {
    timer->setState(TQuesTimerBar::E_CLOSED);
    timer->setState(4);
    timer->setState(-1);
    EXPECT_EQ(TQuesTimerBar::E_CLOSED, timer->iState);
    // Sets the side without a roll: false puts the sprite straight at x = 1.
    timer->setSide(false);
    EXPECT_DOUBLE_EQ(1, timer->timerItem()->getRelativePosition().x);
}

TEST_F(QuesTimerTest, WithoutElementsTheCountdownAndTheRollGoOn) {
    auto bare = TQuesTimerBar::create();
    int outs = 0, dones = 0;
    bare->setTimeOutCallback([&] { ++outs; });
    bare->setSwitchDoneCallback([&] { ++dones; });
    bare->setInitTime(100);
    bare->timerStart();
    bare->switchSide();
    // Two seconds cover both the 100 hundredths of the countdown and the roll, which has no sprite
    // to wait for.
    run(2, [&] { bare->update(); });
    EXPECT_EQ(1, outs);
    EXPECT_EQ(1, dones);
}

namespace {
// A suite of its own, so that no question timer is built for the stage timer's tests.
class QuesBattleTimerTest : public MechanicsFixture {};
}  // namespace

TEST_F(QuesBattleTimerTest, ShowsWholeSecondsAndHundredthsAndEndsOnce) {
    auto label = std::make_shared<XoUILabelTTF>();
    find("mainContainer")->addChild(label);
    auto stage = TQuesBattleTimer::create();
    stage->setLabel(label);
    int outs = 0;
    stage->setTimeOutCallback([&] { ++outs; });
    stage->setInitTime(12000);
    stage->timerStart();
    run(ClientHarness::kFrame, [&] { stage->update(); });
    // Seconds are not split into minutes: 12000 less one frame is 11998.33, shown as 119 and 98.
    EXPECT_EQ("119:98", label->getText());
    run(121, [&] { stage->update(); });
    EXPECT_EQ("0:00", label->getText());
    EXPECT_EQ(1, outs);
}

TEST_F(QuesBattleTimerTest, TheStageTimerEndsASingleModeMatch) {
    // The match screen's wiring in single mode: the stage's time-out stops the
    // question timer and ends the match, so no turn times out after it.
    auto question = TQuesTimerBar::createWithSprite(find("timerBar"), TQuesTimerBar::TIMER_ITEM_TAG);
    auto stage = TQuesBattleTimer::create();
    bool gameOver = false;
    int questionOuts = 0;
    question->setTimeOutCallback([&] { ++questionOuts; });
    stage->setTimeOutCallback([&] {
        question->timerStop();
        gameOver = true;
    });
    stage->setInitTime(3000);
    stage->timerStart();
    // Neither timer is updated here, but the stage timer reads the clock, so 5 s are left at its
    // next update.
    run(25, [&] {});
    question->setInitTime(1000);  // the last turn starts 5 s before the stage ends
    question->timerStart();
    run(6, [&] {
        question->update();
        stage->update();
    });
    EXPECT_TRUE(gameOver);
    EXPECT_FALSE(question->bIsUpdateTime);
    // The question timer would have run out 10 s after its start, which falls within this span.
    // Had the stage's time-out not stopped it, the count below would be 1.
    run(10, [&] {
        question->update();
        stage->update();
    });
    EXPECT_EQ(0, questionOuts);
}
