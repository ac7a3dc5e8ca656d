#pragma once
// The question upload "SceneQuestionUpload": the player submits a question of
// his own, four answers (A the correct one) and a category chosen from the
// server's list, which comes with a hint text. Laid over the profile card or
// the running frame; its processor TProtocolProcessorSubject is registered
// while it is open.
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "settings/TProtocolProcessorSubject.h"

class XoUIElement;

class TSceneQuestionUpload : public XoSingleton<TSceneQuestionUpload>,
                             public TScreen,
                             public TProtocolProcessorSubject::Screen {
public:
    static constexpr const char* kLayoutName = "SceneQuestionUpload";
    static constexpr const char* kRowLayout = "questionUploadDropItem";
    // The five edit boxes, in the order of the submit checks.
    static constexpr const char* kBoxes[] = {"subject_text", "answer_A", "answer_B", "answer_C", "answer_D"};

    TSceneQuestionUpload();
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root);

    // ---- handlers of the layouts ----
    void OnCloseBtnClick(XoUIElement* button);
    void OnTittleTypeClick(XoUIElement* button);
    void onTextChanged(XoUIElement* box);
    void OnCommitClick(XoUIElement* button);
    void OnTypeSelect(XoUIElement* rowButton);
    void beganed(XoUIElement* label);
    void canceled(XoUIElement* label);
    void ended(XoUIElement* label);

    // ---- called by the processor ----
    void TittleTypeBack(const std::vector<int>& ids, const std::vector<std::string>& names,
                        const std::string& hint) override;
    void SaveSubjectInfoOk() override;

    XoUIElement* m_Root = nullptr;
    bool m_bDropMenuShow = false;
    int m_dropItem = 0;
    // Category ids and names of the last reply, from index 1 (index 0 holds nothing).
    std::vector<int> m_iTypeIds;
    std::vector<std::string> m_sTypeNames;
    int m_iTypeTag = 0;
    std::string m_iTipMsg;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // Open, the pop-up takes every key: the arrows walk over the category
    // button, the five boxes, submit and close (over the categories' rows
    // while the drop-down is open), OK presses (on a box it opens the
    // keyboard); back closes the drop-down, else the pop-up.
    void onKey(int key) override;

private:
    // Locks or unlocks the five boxes and the submit button.
    void touchEnable(bool enabled);
    void setCommitEnabled(bool enabled);
    void doTypeSelcet(XoUIElement* label);
    void returnActionCallback();
    XoUIElement* dropRow(int index) const;
    TFocusWalk m_walk;
};
