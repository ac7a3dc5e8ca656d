#pragma once
// The settlement detail layer "countDetailContainer": for every player of the
// finished match one gold row and one experience row, built from the row
// layout "rewardDetailRow", with the basic amount, the bonuses and the total.
// It reads the statistics records as they are when it opens.
#include <optional>
#include <string>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TLayerCountDetail : public XoSingleton<TLayerCountDetail>, public TScreen {
public:
    static constexpr const char* kLayoutName = "countDetailContainer";
    static constexpr const char* kRowLayout = "rewardDetailRow";
    static constexpr double kRowStep = 0.046875;

    TLayerCountDetail();

    XoUIElementPtr createLayer();
    void initData(XoUIElement* layer);
    // The text of row r, column c (both from 1), none for an empty cell.
    static std::optional<std::string> getDetailData(int row, int column);
    // The statistics column that row r, column c shows (odd rows gold, even
    // rows experience), none where the experience row has no cell.
    static std::optional<int> detailColumn(int row, int column);

    void onDetailReturn(XoUIElement* button);
    // Open, the layer takes every key, its return button focused: OK and back close it.
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    XoUIElement* m_Root = nullptr;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    TFocusWalk m_walk;
};
