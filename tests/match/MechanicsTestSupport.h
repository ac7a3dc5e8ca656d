/*
 * Shows a small match screen built from layout text and gives tests the means to drive it and
 * listen to it. SetUp stores the layout, shows it on the fixture's own client and makes its root
 * the match screen's root, so that code reaching elements through TSceneQuestion finds this tree.
 * Tests then look up elements with find(), advance time with run(), which moves the manual clock
 * frame by frame, and after soundOn() count effects in the recording audio engine. Sound is not
 * set up by SetUp, so a test that counts effects has to call soundOn() first.
 */
#pragma once
// A match-screen tree of the elements the match mechanics reach (answers,
// cards, skills, the players' columns and containers, the timer's container),
// shown as the running scene on a fresh client with the manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "match/TSceneQuestion.h"
#include "platform/audio/XoAudioEngine.h"
#include "platform/base/XoSettings.h"
#include "platform/ui/XoLayoutStore.h"
#include "testkit/ClientHarness.h"

namespace mechtest {

// Elements are found by name and tag, so these must match what the match code asks for. The four
// answers share the inner names answer, answerLabel and letter and are told apart only by their
// container and its Tag. The first two cards carry a num label in both the normal and the selected
// picture, so a count has to be shown in two places; tool_3 has no selected picture and covers
// that case.
inline const char* kMatchTree = R"(
<Element Type="XoUIFrame" Name="MatchMechanicsTest" RelativePosition="0.5,0.5" RelativeSize="1,1" AnchorPoint="0.5,0.5">
  <Element Type="XoUIContainer" Name="mainContainer" RelativePosition="0.5,0.5" RelativeSize="1,1" AnchorPoint="0.5,0.5">
    <Element Type="XoUIContainer" Name="timerBar" AbsSize="400,80" RelativePosition="0.5,0.8" AnchorPoint="0.5,0.5"/>
    <Element Type="XoUIContainer" Name="answerContainer" RelativePosition="0.5,0.3" RelativeSize="0.8,0.4" AnchorPoint="0.5,0.5">
      <Element Type="XoUIContainer" Name="answer1" Tag="1" RelativePosition="0.25,0.75" RelativeSize="0.5,0.5" AnchorPoint="0.5,0.5">
        <Element Type="XoUIButton" Name="answer" RelativeSize="1,1"/>
        <Element Type="XoUILabelTTF" Name="answerLabel" Text="" RelativeSize="1,1"/>
        <Element Type="XoUILabelTTF" Name="letter" Text="A" RelativeSize="0.1,1"/>
      </Element>
      <Element Type="XoUIContainer" Name="answer2" Tag="2" RelativePosition="0.75,0.75" RelativeSize="0.5,0.5" AnchorPoint="0.5,0.5">
        <Element Type="XoUIButton" Name="answer" RelativeSize="1,1"/>
        <Element Type="XoUILabelTTF" Name="answerLabel" Text="" RelativeSize="1,1"/>
        <Element Type="XoUILabelTTF" Name="letter" Text="B" RelativeSize="0.1,1"/>
      </Element>
      <Element Type="XoUIContainer" Name="answer3" Tag="3" RelativePosition="0.25,0.25" RelativeSize="0.5,0.5" AnchorPoint="0.5,0.5">
        <Element Type="XoUIButton" Name="answer" RelativeSize="1,1"/>
        <Element Type="XoUILabelTTF" Name="answerLabel" Text="" RelativeSize="1,1"/>
        <Element Type="XoUILabelTTF" Name="letter" Text="C" RelativeSize="0.1,1"/>
      </Element>
      <Element Type="XoUIContainer" Name="answer4" Tag="4" RelativePosition="0.75,0.25" RelativeSize="0.5,0.5" AnchorPoint="0.5,0.5">
        <Element Type="XoUIButton" Name="answer" RelativeSize="1,1"/>
        <Element Type="XoUILabelTTF" Name="answerLabel" Text="" RelativeSize="1,1"/>
        <Element Type="XoUILabelTTF" Name="letter" Text="D" RelativeSize="0.1,1"/>
      </Element>
    </Element>
    <Element Type="XoUIContainer" Name="items" RelativePosition="0.5,0.05" RelativeSize="0.5,0.1" AnchorPoint="0.5,0.5">
      <Element Type="XoUIButton" Name="tool_1" Tag="1" RelativePosition="0.125,0.5" RelativeSize="0.25,1">
        <NormalElement Type="XoUIImage" File="ui/question/tool.png" RelativeSize="1,1">
          <Element Type="XoUILabelAtlasFont" Name="num" Text="0" RelativeSize="0.3,0.3"/>
        </NormalElement>
        <SelectElement Type="XoUIImage" File="ui/question/tool_sel.png" RelativeSize="1,1">
          <Element Type="XoUILabelAtlasFont" Name="num" Text="0" RelativeSize="0.3,0.3"/>
        </SelectElement>
      </Element>
      <Element Type="XoUIButton" Name="tool_2" Tag="2" RelativePosition="0.375,0.5" RelativeSize="0.25,1">
        <NormalElement Type="XoUIImage" File="ui/question/tool.png" RelativeSize="1,1">
          <Element Type="XoUILabelAtlasFont" Name="num" Text="0" RelativeSize="0.3,0.3"/>
        </NormalElement>
        <SelectElement Type="XoUIImage" File="ui/question/tool_sel.png" RelativeSize="1,1">
          <Element Type="XoUILabelAtlasFont" Name="num" Text="0" RelativeSize="0.3,0.3"/>
        </SelectElement>
      </Element>
      <Element Type="XoUIButton" Name="tool_3" Tag="3" RelativePosition="0.625,0.5" RelativeSize="0.25,1">
        <NormalElement Type="XoUIImage" File="ui/question/tool.png" RelativeSize="1,1">
          <Element Type="XoUILabelAtlasFont" Name="num" Text="0" RelativeSize="0.3,0.3"/>
        </NormalElement>
      </Element>
    </Element>
    <Element Type="XoUIContainer" Name="skills" RelativePosition="0.9,0.05" RelativeSize="0.2,0.1" AnchorPoint="0.5,0.5">
      <Element Type="XoUIButton" Name="skill_1" Tag="1" RelativeSize="0.3,1"/>
      <Element Type="XoUIButton" Name="skill_2" Tag="2" RelativeSize="0.3,1"/>
      <Element Type="XoUIButton" Name="skill_3" Tag="3" RelativeSize="0.3,1"/>
    </Element>
    <Element Type="XoUIContainer" Name="player" RelativePosition="0.5,0.6" RelativeSize="1,0.4" AnchorPoint="0.5,0.5">
      <Element Type="XoUIContainer" Name="playerContainer1" RelativePosition="0.1,0.5" RelativeSize="0.2,1" AnchorPoint="0.5,0.5"/>
      <Element Type="XoUIContainer" Name="playerContainer2" RelativePosition="0.9,0.5" RelativeSize="0.2,1" AnchorPoint="0.5,0.5"/>
      <Element Type="XoUIContainer" Name="buffIcons1" AbsSize="64,400" RelativePosition="0.25,0.5" AnchorPoint="0.5,0.5"/>
      <Element Type="XoUIContainer" Name="buffIcons2" AbsSize="64,400" RelativePosition="0.75,0.5" AnchorPoint="0.5,0.5"/>
    </Element>
  </Element>
</Element>)";

// A fresh client showing the tree; the tree's root stands as the match screen's root.
class MechanicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before showLayout(), which asks for the layout by this name.
        XoLayoutStore::getInstance().addLayout("MatchMechanicsTest", kMatchTree);
        root = h.showLayout("MatchMechanicsTest");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a tree.
        ASSERT_TRUE(root);
        // Set from the raw pointer; the fixture's own root handle keeps the tree alive throughout
        // the test body.
        TSceneQuestion::getInstance().m_Root = root.get();
    }
    // Sound on, with every effect file of the table in place.
    void soundOn() {
        for (const auto& [key, file] : TAudioResource::all()) {
            auto p = std::filesystem::path(XoSettings::current().writableDir) / TAudioManager::kVoiceFolder / file;
            // The table's file names may contain folders, and std::ofstream creates files but no
            // directories.
            std::filesystem::create_directories(p.parent_path());
            // The unnamed stream closes at the end of the statement, so each file is complete
            // before Init() runs. The content is a placeholder and not playable audio.
            std::ofstream(p) << "sound";
        }
        TAudioManager::getInstance().Init(true, true);
        TAudioManager::getInstance().setMuteState(false);
        // Comes last so that calls recorded during Init() and unmuting do not enter a test's
        // count.
        rec().clearCalls();
    }
    // How many calls of the recording audio contain the text.
    int audioCalls(const std::string& part) {
        int n = 0;
        // Adds 0 or 1 per call, so a call that contains the text twice still counts once. A short
        // text also matches longer names that contain it.
        for (const auto& c : rec().calls()) n += c.find(part) != std::string::npos;
        return n;
    }
    // Runs frames of 1/60 s, each followed by the step (the match screen's per-frame driver).
    template <class Step>
    void run(double seconds, Step step) {
        // The small allowance absorbs rounding in the summed frame times. Half a second is 30
        // frames, and if their sum ended a hair below 0.5 a 31st would run without it. Time passes
        // in whole frames, so 0.01 s still runs one, and 0 runs none.
        double end = h.clock().now() + seconds - 1e-9;
        while (h.clock().now() < end) {
            // This is what moves the clock, so the loop ends only because of it. The step runs
            // after the frame and sees the new time.
            h.frame();
            step();
        }
    }
    // The recording engine has to be in use, since the pointer is dereferenced directly.
    XoRecordingAudio& rec() { return *XoAudioEngine::getInstance().recording(); }
    XoUIElement* find(const std::string& name) { return root->getChildElement(name); }

    // Declared before root, so it is destroyed after it: the handle to the tree is released while
    // the client still exists.
    ClientHarness h;
    XoUIElementPtr root;
};

}  // namespace mechtest
