/*
 * Fills an overlay with two rows per player from the statistics singleton and runs it by key or
 * button until it is closed. createLayer builds the layout and passes it to initData, which makes
 * the rows and asks getDetailData for the cells; detailColumn translates a row and column into a
 * statistics column. While the layer is open m_Root is set and the focus ring is taken; onExit
 * undoes both.
 */
#include "match/TLayerCountDetail.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "match/TMatchActions.h"
#include "match/tGameOver.h"
#include "platform/ui/XoUILabelTTF.h"

XO_REGISTER_GLOBAL(TLayerCountDetail);

TLayerCountDetail::TLayerCountDetail() : TScreen("TLayerCountDetail") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onDetailReturn);
}

XoUIElementPtr TLayerCountDetail::createLayer() {
    XoUIElementPtr layer = createRootElement(kLayoutName);
    if (layer) initData(layer.get());
    return layer;
}

// Odd rows use the column unchanged, while even rows read six further on: row 1, column 5 gives 5
// and row 2, column 5 gives 11, but row 2, column 4 gives none. The upper limit is checked after
// the shift.
std::optional<int> TLayerCountDetail::detailColumn(int row, int column) {
    const bool expRow = row % 2 == 0;
    if (expRow && column <= 4) return std::nullopt;
    if (expRow) column += 6;
    if (column > TGameOverStateDetail::kColumns) return std::nullopt;
    return column;
}

std::optional<std::string> TLayerCountDetail::getDetailData(int row, int column) {
    const TGameOverStateDetail& d = TGameOverStateDetail::getInstance();
    if (d.empty()) return std::nullopt;
    auto mapped = detailColumn(row, column);
    if (!mapped) return std::nullopt;
    // Integer division pairs the rows: rows 1 and 2 give player 1, rows 3 and 4 give player 2.
    const int player = (row + 1) / 2;
    if (auto n = d.number(*mapped, player)) return std::to_string(*n);
    return d.text(*mapped, player);
}

void TLayerCountDetail::initData(XoUIElement* layer) {
    XoUIElement* tmpl = getChildElementByName(layer, std::string(kRowLayout));
    if (!tmpl) return;
    const TGameOverStateDetail& d = TGameOverStateDetail::getInstance();
    // Without a playerId there are no rows, but the template row is still hidden.
    const int players = TGameOverState::getInstance().playerId ? d.rowCount() : 0;
    tmpl->setVisible(false);
    XoUIElement* parent = tmpl->getParent() ? tmpl->getParent() : layer;
    for (int r = 1; r <= 2 * players; ++r) {
        XoUIElementPtr row = createRootElement(kRowLayout);
        if (!row) return;
        row->setVisible(true);
        XoPoint p = tmpl->getRelativePosition();
        // Row 1 takes the template's place; row 3 has a y that is 2 * 0.046875 = 0.09375 less.
        row->setRelativePosition(p.x, p.y - kRowStep * (r - 1));
        parent->addChild(row);
        const bool expRow = r % 2 == 0;
        if (expRow) setMatchLabelText(getChildElementByName(row.get(), std::string("money")), "经验");
        const int columns = (int)row->getChildren().size() - 1;
        for (int c = 1; c <= columns; ++c) {
            auto value = getDetailData(r, c);
            // Cells are found by tag, not by child order, so the tags in the row layout must match
            // the columns.
            XoUIElement* cell = row->getChildByTag(c);
            if (!value || !cell) continue;
            std::string prefix;
            if (c >= 5) {
                // detailColumn has a result here, because value is set only when the same mapping
                // succeeded. An entry without a number counts as 0 and gets neither red nor a plus
                // sign.
                const int n = d.number(*detailColumn(r, c), (r + 1) / 2).value_or(0);
                if (auto* label = XoUIElement::castTo<XoUILabelTTF>(cell)) {
                    if (expRow)
                        label->setFontColor({0, 255, 0});
                    else if (n < 0)
                        label->setFontColor({255, 0, 0});
                }
                if (c >= 6 && c <= 9 && n > 0) prefix = "+";
            }
            setMatchLabelText(cell, prefix + *value);
        }
    }
}

void TLayerCountDetail::onDetailReturn(XoUIElement* button) {
    if (button && button->getParent()) button->getParent()->removeFromParentAndCleanup();
}

void TLayerCountDetail::onEnter(XoUIElement* root) {
    m_Root = root;
    takeKeys(root);
    // The ring of the screen under it comes back when it closes.
    m_walk.takeRing();
    m_walk.focus(getChildElementByName(root, std::string("detailReturn")));
}

void TLayerCountDetail::onExit(XoUIElement* root) {
    // If another root has entered meanwhile, a late exit of the old one must not clear it or give
    // back the ring.
    if (root != m_Root) return;
    m_Root = nullptr;
    m_walk.giveRingBack();
}

void TLayerCountDetail::onKey(int key) {
    if (!m_Root) return;
    if (key == KEY_EXIT) {
        onDetailReturn(getChildElementByName(m_Root, std::string("detailReturn")));
        return;
    }
    m_walk.onKey(m_Root, key);
}
