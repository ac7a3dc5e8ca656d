// A screen given a list of 65,535 rows against the same screen given 20: the
// chat window's quick phrases, from the reply's bytes (decoded by the socket
// layer's decode, handled by the processor) to the frame that shows them; the
// rankings', the tasks' and the duel menu's pages of cards, the friends
// screen's rows and the shop's goods group, from the list the
// processor hands the screen (a reply of 1 MiB holds fewer players: the
// screen's own cost is measured).
// Each reports the time and the heap memory of the long list as a ratio to
// the short one, both measured in the same run, and the rows each builds.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>

#include "bench/Baselines.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "economy/TSceneNewShop.h"
#include "hub/TSceneActivityMode.h"
#include "mail/TSceneRanking.h"
#include "platform/engine/XoDirector.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIPageContainer.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TSceneMission.h"
#include "social/TProtocolProcessorSceneChatSystem.h"
#include "social/TSceneChatSystem.h"
#include "social/TScenePallowFriend.h"
#include "testkit/ClientHarness.h"

namespace {
std::string phrases(int n) {
    XoVectorString words;
    for (int i = 0; i < n; ++i) words.push("快捷短语" + std::to_string(i));
    XoFieldWriter w;
    w.writeStrings(words);
    return w.bytes();
}

struct Screen {
    Screen() {
        TGlobal::getInstance().m_tPlayer.playerId = 1001;  // the window is a logged-in player's
        h.showLayout("SceneSample");
        TSceneChatSystem::getInstance().showChatWindow(TSceneChatSystem::World);
        h.frame();
        if (TSceneChatSystem::getInstance().m_Root)
            table = XoUIElement::castTo<XoUITableContainer>(
                TSceneChatSystem::getInstance().m_Root->getChildElement("SceneChatSystem_QuickNoteTab"));
    }
    // The reply handled and one frame shown.
    void take(const std::string& body) {
        TMessage::CHAT_GetShortcutListOk list;
        TMessage::decode(body, list);
        TProtocolProcessorSceneChatSystem::getInstance().Parse_CHAT_GetShortcutListOk(list);
        XoDirector::getInstance().runFrame(1.0 / 60);
    }
    ClientHarness h;
    XoUITableContainer* table = nullptr;
};

size_t heapInUse() { return mallinfo2().uordblks; }

// Heap held once a list of n rows is shown by `show(n)`, beyond what the screen held before it.
template <class Show>
size_t heapOf(Show& show, int n) {
    show(0);
    const size_t before = heapInUse();
    show(n);
    const size_t after = heapInUse();
    return after > before ? after - before : 0;
}

// Shows 20 rows and 65,535 rows with `show(n)`; reports the time and the heap
// of the long list as a ratio to the short one, and what `built()` counts
// (the rows the screen built since the list was given) for each.
template <class Show, class Built>
void compareLongToShort(benchmark::State& state, Show show, Built built) {
    const double shortSeconds = quizbench::meanSeconds(50, [&] { show(20); });
    const long long shortRows = built();
    const size_t shortHeap = heapOf(show, 20);
    for (auto _ : state) show(65535);
    const double longSeconds = quizbench::meanSeconds(50, [&] { show(65535); });
    const long long longRows = built();
    const size_t longHeap = heapOf(show, 65535);
    state.counters["rows_built_20"] = (double)shortRows;
    state.counters["rows_built_65535"] = (double)longRows;
    state.counters["time_ratio"] = shortSeconds > 0 ? longSeconds / shortSeconds : 0;
    state.counters["heap_kib_20"] = shortHeap / 1024.0;
    state.counters["heap_kib_65535"] = longHeap / 1024.0;
    state.counters["heap_ratio"] = shortHeap > 0 ? (double)longHeap / (double)shortHeap : 0;
}

// A friend list of n players, as the processor hands it to the screen.
TFriendPlayerData friends(int n) {
    TFriendPlayerData d;
    for (int i = 0; i < n; ++i) {
        d.m_serverName.push_back("三区");
        d.m_playerId.push_back(5001 + i);
        d.m_playerName.push_back("玩家" + std::to_string(i + 1));
        d.m_playerHeadIcon.push_back(12);
        d.m_playerLevel.push_back(7 + i % 90);
        d.m_playerSex.push_back(i % 2);
        d.m_playerTitle.push_back("");
        d.m_onlineStatus.push_back(i % 3 != 0);
        d.m_battleStatus.push_back(i % 4 == 0);
        d.m_isFirend.push_back(TFriendPlayerData::FRIEND);
        d.m_isVip.push_back(false);
        d.m_vipLevel.push_back(0);
    }
    d.m_friendType = TFriendPlayerData::TAB_FRIEND;
    d.m_playerDataSize = n;
    return d;
}

// The tasks' list of n tasks with one target and one reward each.
TSceneMission::TaskList tasks(int n) {
    TSceneMission::TaskList l;
    l.taskCount = n;
    for (int i = 0; i < n; ++i) {
        l.taskId.push(100 + i);
        l.taskName.push("任务" + std::to_string(i));
        l.taskStatus.push(1 + i % 2);
        l.taskIconType.push(1 + i % 5);
        l.targetCount.push(1);
        l.targetText.push("对战场数");
        l.targetValue.push("1/3");
        l.itemCount.push(1);
        l.itemId.push(1);
        l.itemName.push("金币");
        l.itemIcon.push("ui/item/gold.png");
        l.days.push(-1);
        l.count.push(10 * (i + 1));
        l.isPrompt.push(false);
        l.content.push("");
        l.isShare.push(false);
        l.shareContent.push("");
    }
    return l;
}

// The shop's goods group of n goods, as the processor hands it to the screen.
TSceneNewShop::GoodsList shopGoods(int n) {
    TSceneNewShop::GoodsList l;
    l.m_count = n;
    for (int i = 0; i < n; ++i) {
        l.m_itemId.push_back(201 + i);
        l.m_name.push_back("商品" + std::to_string(i));
        l.m_icon.push_back("shopitems/g" + std::to_string(i % 40) + ".png");
        l.m_desc.push_back("说明" + std::to_string(i));
        l.m_sex.push_back(i % 2);
        l.m_floorPrice.push_back(100 + i % 900);
        l.m_payType.push_back(i % 2);
        l.m_rebatePrice.push_back(100 + i % 900);
        l.m_saleStatus.push_back(i % 3);
        l.m_rebateNum.push_back(8);
        l.m_headType.push_back(1);
    }
    return l;
}

// The rankings' list of n players, as the processor hands it to the screen.
TSceneRanking::TopRecord players(int n) {
    TSceneRanking::TopRecord r;
    for (int i = 0; i < n; ++i) {
        r.playerId.push(5000 + i);
        r.name.push("玩家" + std::to_string(i));
        r.amount.push(100000 - i);
        r.ranking.push(std::to_string(i + 1));
        r.headIcon.push(21 + i % 10);
        r.nameTitle.push(i % 7 ? "" : "战神");
        r.sex.push(i % 2);
        r.isVip.push(i % 5 == 0);
        r.vipLevel.push(i % 5 == 0 ? 3 : 0);
    }
    return r;
}
}  // namespace

static void BM_LongListScreen(benchmark::State& state) {
    Screen s;
    if (!s.table) {
        state.SkipWithError("no quick-phrase table");
        return;
    }
    std::map<int, std::string> bodies;
    for (int n : {0, 20, 65535}) bodies[n] = phrases(n);
    compareLongToShort(
        state, [&](int n) { s.take(bodies[n]); }, [&] { return s.table->getCellsMade(); });
}
BENCHMARK(BM_LongListScreen)->Unit(benchmark::kMillisecond);

static void BM_LongRankingScreen(benchmark::State& state) {
    ClientHarness h;
    TGlobal::getInstance().m_tPlayer.playerId = 1001;
    h.showLayout(TSceneRanking::kLayoutName);
    h.frame();
    XoUIElement* root = TSceneRanking::getInstance().m_Root;
    auto* pager = root ? findChild<XoUIPageContainer>(root, "CharacterPageContainer") : nullptr;
    if (!pager) {
        state.SkipWithError("no rankings pager");
        return;
    }
    std::map<int, TSceneRanking::TopRecord> lists;
    for (int n : {0, 20, 65535}) lists[n] = players(n);
    compareLongToShort(
        state,
        [&](int n) {
            TSceneRanking::getInstance().UpdateData(root, lists[n]);
            XoDirector::getInstance().runFrame(1.0 / 60);
        },
        [&] { return pager->getPagesMade() * TSceneRanking::kCardsPerPage; });
}
BENCHMARK(BM_LongRankingScreen)->Unit(benchmark::kMillisecond);

static void BM_LongFriendsScreen(benchmark::State& state) {
    ClientHarness h;
    TGlobal::getInstance().m_tPlayer.playerId = 1001;
    h.showLayout(TScenePallowFriend::kLayoutName);
    h.frame();
    XoUIElement* root = TScenePallowFriend::getInstance().m_Root;
    auto* table = root ? findChild<XoUITableContainer>(root, "UITableFriendList") : nullptr;
    if (!table) {
        state.SkipWithError("no friend list");
        return;
    }
    std::map<int, TFriendPlayerData> lists;
    for (int n : {0, 20, 65535}) lists[n] = friends(n);
    compareLongToShort(
        state,
        [&](int n) {
            TScenePallowFriend::getInstance().setPlayerData(lists[n]);
            XoDirector::getInstance().runFrame(1.0 / 60);
        },
        [&] { return table->getCellsMade(); });
}
BENCHMARK(BM_LongFriendsScreen)->Unit(benchmark::kMillisecond);

static void BM_LongTasksScreen(benchmark::State& state) {
    ClientHarness h;
    TGlobal::getInstance().m_tPlayer.playerId = 1001;
    h.showLayout(TSceneMission::kLayoutName);
    h.frame();
    XoUIElement* root = TSceneMission::getInstance().m_Root;
    XoUIElement* pages = root ? findChildElement(root, "taskPage") : nullptr;
    if (!pages) {
        state.SkipWithError("no task pages");
        return;
    }
    std::map<int, TSceneMission::TaskList> lists;
    for (int n : {0, 20, 65535}) lists[n] = tasks(n);
    compareLongToShort(
        state,
        [&](int n) {
            TSceneMission::getInstance().taskListOK(lists[n]);
            XoDirector::getInstance().runFrame(1.0 / 60);
        },
        // The cards on the pages built.
        [&] {
            long long cards = 0;
            for (const auto& p : pages->getChildren()) cards += (long long)p->getChildrenCount();
            return cards;
        });
}
BENCHMARK(BM_LongTasksScreen)->Unit(benchmark::kMillisecond);

static void BM_LongDuelMenuScreen(benchmark::State& state) {
    ClientHarness h;
    TGlobal::getInstance().m_tPlayer.playerId = 1001;
    h.showLayout(TSceneActivityMode::kLayoutName);
    h.frame();
    TSceneActivityMode& duel = TSceneActivityMode::getInstance();
    XoUIPageContainer* pager = duel.pageContainer();
    if (!pager) {
        state.SkipWithError("no duel menu pager");
        return;
    }
    std::map<int, TSceneActivityMode::MenuInformation> menus;
    for (int n : {0, 20, 65535}) {
        TSceneActivityMode::MenuInformation& m = menus[n];
        for (int i = 0; i < n; ++i) {
            m.menuId.push_back(101 + i);
            m.menuType.push_back(0);
            m.menuIcon.push_back("ui/activity/room" + std::to_string(i % 8) + ".png");
            m.menuReward.push_back("奖励" + std::to_string(i));
            m.menuDesc.push_back("");
            m.typeIcon.push_back("ui/activity/type" + std::to_string(i % 8) + ".png");
            m.useType.push_back(i % 2);
            m.startCount.push_back(10);
            m.enterCount.push_back(5);
        }
        m.m_count = n;
    }
    compareLongToShort(
        state,
        [&](int n) {
            duel.m_tMenuInformation = menus[n];
            duel.initTable();
            XoDirector::getInstance().runFrame(1.0 / 60);
        },
        [&] { return pager->getPagesMade() * TSceneActivityMode::kCardsPerPage; });
}
BENCHMARK(BM_LongDuelMenuScreen)->Unit(benchmark::kMillisecond);

static void BM_LongShopScreen(benchmark::State& state) {
    ClientHarness h;
    TGlobal::getInstance().m_tPlayer.playerId = 1001;
    h.showLayout("SceneSample");
    TSceneNewShop& shop = TSceneNewShop::getInstance();
    shop.createNewShopContainer(nullptr);
    h.frame();
    auto* pager = shop.m_Root ? findChild<XoUIPageContainer>(shop.m_Root, "SceneShop_ShowItemTab") : nullptr;
    if (!pager) {
        state.SkipWithError("no shop goods pager");
        return;
    }
    std::map<int, TSceneNewShop::GoodsList> groups;
    for (int n : {0, 20, 65535}) groups[n] = shopGoods(n);
    compareLongToShort(
        state,
        [&](int n) {
            if (!shop.m_ItemTable) shop.m_ItemTable.emplace();
            (*shop.m_ItemTable)[TSceneNewShop::TYPE_PROPS] = groups[n];
            shop.m_iShowType = TSceneNewShop::TYPE_PROPS;
            shop.updateTable();
            XoDirector::getInstance().runFrame(1.0 / 60);
        },
        [&] { return pager->getPagesMade() * TSceneNewShop::kPageCells; });
}
BENCHMARK(BM_LongShopScreen)->Unit(benchmark::kMillisecond);
