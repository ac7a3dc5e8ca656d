#include "mail/TSceneRanking.h"

#include <algorithm>

#include "core/SceneFunctions.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "modes/TSceneHallZhanShen.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIPageContainer.h"

XO_REGISTER_GLOBAL(TSceneRanking);

namespace {
template <class T>
T at(const std::vector<T>& v, int i, T fallback = T()) {
    return i >= 0 && i < (int)v.size() ? v[(size_t)i] : fallback;
}
void setText(XoUIElement* root, const std::string& name, const std::string& text) {
    if (auto* l = XoUIElement::castTo<XoUILabelTTF>(findChildElement(root, name))) l->setText(text);
}
void setFile(XoUIElement* root, const std::string& name, const std::string& file) {
    if (XoUIElement* e = findChildElement(root, name)) e->setFile(file);
}
std::string head(int kind, int id) { return TToolFunction::getIcon(kind, id).value_or(""); }
}  // namespace

TSceneRanking::TSceneRanking() : XoObject("TSceneRanking") {
    XO_BIND(OnPageChanged);
    XO_BIND(itemButtonClick);
}

std::pair<std::string, double> TSceneRanking::kindIcon(int kind) {
    switch (kind) {
        case 1: return {"ui/common/charm.png", 0.45};
        case 2: return {"ui/common/ico_lv.png", 1};
        case 3: return {"ui/common/gold.png", 0.45};
        case 4: return {"ui/common/ico_god.png", 0.45};
        case 5: return {"ui/common/ico_fight.png", 0.45};
        default: return {"", 1};
    }
}

void TSceneRanking::UpdateData(XoUIElement* root, const TopRecord& r) {
    if (!root) return;
    m_sceneRoot = root;
    auto* pager = XoUIElement::castTo<XoUIPageContainer>(findChildElement(root, "CharacterPageContainer"));
    XoUIElement* strip = pager ? pager->getInnerContainer() : nullptr;
    const int n = (int)r.playerId.size();
    TGlobal_Frame_Setting_STB::getInstance().m_TotleItemNumber = n;
    if (XoUIElement* none = findChildElement(root, "noPlayerCont")) none->setVisible(n == 0);
    m_pageCount = (n + kCardsPerPage - 1) / kCardsPerPage;
    std::vector<int>& ids = m_playerId[root];
    ids.clear();
    const auto [icon, iconScale] = kindIcon(m_RankingSub);
    if (strip) {
        pager->stopAllActions();
        strip->stopAllActions();
        strip->removeAllChildren();
        for (int p = 0; p < m_pageCount; ++p) {
            XoUIElementPtr page = createRootElement("RankingPageContainer");
            if (!page) continue;
            for (int k = 0; k < kCardsPerPage && p * kCardsPerPage + k < n; ++k) {
                const int i = p * kCardsPerPage + k;
                XoUIElementPtr card = createRootElement("characterType1");
                if (!card) continue;
                XoUIElement* c = card.get();
                if (XoUIElement* place = findChildElement(c, "characterRanking")) {
                    if (auto* l = XoUIElement::castTo<XoUILabelTTF>(place)) l->setText(at(r.ranking, i));
                    place->setVisible(i > 2);
                }
                static const char* const kCrowns[] = {"ui/rankings/ico_champion.png", "ui/rankings/ico_no2.png",
                                                      "ui/rankings/ico_no3.png", "ui/rankings/ico_no4.png"};
                setFile(c, "crown", kCrowns[std::min(i, 3)]);
                setFile(c, "HeadIcon", head(1, at(r.headIcon, i)));
                setText(c, "Nick", at(r.name, i));
                const bool boy = at(r.sex, i) == 0;
                const bool vip = at(r.isVip, i);
                setFile(c, "gender",
                        vip   ? "ui/vip/vip-ico" + std::to_string(at(r.vipLevel, i)) + ".png"
                        : boy ? "ui/player/player_frame/frame_boy_ico.png"
                              : "ui/player/player_frame/frame_girl_ico.png");
                const char* body = boy ? "ui/player/player_frame/frame_boybody_bg.png"
                                       : "ui/player/player_frame/frame_girlbody_bg.png";
                setFile(c, "CharacterBgDef", body);
                setFile(c, "CharacterBgClk", body);
                if (XoUIElement* shine = findChildElement(c, "rankingVipShining")) shine->setVisible(vip);
                if (XoUIElement* title = findChildElement(c, "designation")) {
                    const std::string t = at(r.nameTitle, i);
                    if (auto* l = XoUIElement::castTo<XoUILabelTTF>(title)) l->setText("[" + t + "]");
                    title->setVisible(!t.empty());
                }
                if (XoUIElement* coin = findChildElement(c, "coinPic"); coin && !icon.empty()) {
                    coin->setFile(icon);
                    coin->setScale(iconScale);
                }
                setText(c, "coinNumber", TToolFunction::numToMoneyStyleString(at(r.amount, i)));
                if (XoUIElement* button = findChildElement(c, "clickButton")) {
                    button->setName("clickButton" + std::to_string(i));
                    button->setTag(i);
                }
                card->setRelativePosition(0.13 + k * 0.185, 0.5);
                card->setVisible(true);
                page->addChild(card, 0, k);
                ids.push_back(r.playerId[(size_t)i]);
            }
            strip->addChild(page, 0, p);
        }
        pager->layoutPages();
        if (m_pageCount > 0) pager->showPage(0);
    }
    m_currentPageIndex = 0;
    // The player's own row.
    setText(root, "MyRankingTxt", r.myRanking);
    setFile(root, "MyHeadIcon", head(0, r.myHeadIcon));
    setFile(root, "myGender", r.mySex == 0 ? "ui/rankings/head_boy_bg.png" : "ui/rankings/head_girl_bg.png");
    if (XoUIElement* sub = findChildElement(root, "subSelecter"); sub && !icon.empty()) sub->setFile(icon);
    setText(root, "MyCoinNumber", TToolFunction::numToMoneyStyleString(r.myAmount));
    if (root->getName() == TSceneHallZhanShen::kLayoutName) TSceneHallZhanShen::getInstance().createTeachPanel();
}

void TSceneRanking::OnPageChanged(XoUIElement*, int pageIndex) { m_currentPageIndex = pageIndex; }

void TSceneRanking::itemButtonClick(XoUIElement* button) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!button || !m_sceneRoot) return;
    const auto it = m_playerId.find(m_sceneRoot);
    const int i = button->getTag();
    if (it == m_playerId.end() || i < 0 || i >= (int)it->second.size()) return;
    // The profile card comes with the personal centre's card; the press is logged.
    xolog("ranking: profile card of player %d", it->second[(size_t)i]);
}
