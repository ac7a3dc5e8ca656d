#pragma once
// The rewards that tasks and daily-activity tiers grant, as the list messages
// carry them: one count per entry and five flat lists of the items of all
// entries back to back. Also the amount labels and the full-screen reward
// overlay that the tasks and activity screens show after a granted claim.
#include <string>
#include <vector>

#include "platform/socket/XoMessageFields.h"
#include "platform/ui/XoUIElement.h"

// One granted thing. `days` -1: a counted item; `count` -1: a timed item.
struct TRewardItem {
    int itemId = 0;
    std::string itemName;
    std::string itemIcon;
    int days = -1;
    int count = -1;
};

// The reward list of a list message: kept exactly as received.
struct TRewardList {
    std::vector<int> itemCount;  // per entry, in entry order
    std::vector<int> itemId;
    std::vector<std::string> itemName;
    std::vector<std::string> itemIcon;
    std::vector<int> days;
    std::vector<int> count;

    void clear();
    // The reward list of a list reply's record (its QUIZ_FIELDS_REWARD_LIST fields).
    template <class R>
    static TRewardList of(const R& m) {
        return {m.itemCount.values(), m.itemId.values(), m.itemName.values(),
                m.itemIcon.values(),  m.days.values(),   m.count.values()};
    }
    // Position from 1 of entry n's (from 1) first item: 1 plus the counts before it.
    int getItemIndex(int entry) const;
    // Entry n's (from 1) items; positions past the flat lists are left out, so
    // the entries together never hold more than the flat lists do.
    std::vector<TRewardItem> itemsOf(int entry) const;
    TRewardItem item(int position) const;  // position from 1
};

// The five lists of a claim in the claim order: id, picture, name, days, count.
struct TRewardClaim {
    XoVectorInt itemId;
    XoVectorString itemIcon;
    XoVectorString itemName;
    XoVectorInt days;
    XoVectorInt count;

    static TRewardClaim of(const std::vector<TRewardItem>& items);
    // A claim request's record `m` with the five lists (its QUIZ_FIELDS_REWARD_CLAIM fields) set to these.
    template <class R>
    R into(R m) const {
        m.itemId = itemId, m.itemIcon = itemIcon, m.itemName = itemName, m.days = days, m.count = count;
        return m;
    }
    // The five lists of a record that carries them (its QUIZ_FIELDS_REWARD_CLAIM fields).
    template <class R>
    static TRewardClaim from(const R& m) {
        return {m.itemId, m.itemIcon, m.itemName, m.days, m.count};
    }
    // The items a claim reply's record grants, one per id.
    template <class R>
    static std::vector<TRewardItem> granted(const R& m) {
        return from(m).items();
    }
    // The other four lists cut, or padded with empty texts and zeros, to the ids' length.
    void fitToIds();
    // One item per id, the other lists' entries past their ends as a TRewardItem's defaults.
    std::vector<TRewardItem> items() const;
};

namespace TRewardLabels {
// A reward row of a task card: "X" and the count, unless the count is -1.
std::string taskRow(const TRewardItem& item);
// A reward of a tier row: "X" and the count when days is -1, else the days.
std::string tierRow(const TRewardItem& item);
// An item slot of the overlay: the name, then " X" and the count, or a blank
// and the days, with thousands separators.
std::string overlay(const TRewardItem& item);
}  // namespace TRewardLabels

namespace TRewardOverlay {
constexpr const char* kName = "particleActionContainer";
constexpr int kSlots = 3;
// The overlay's element description, handler names included.
extern const char* const xmlParAction;
// x of slot k (from 1) of m shown items (1 to 3).
double spreadX(int m, int k);
// Builds the overlay for the granted items: the first three fill the slots
// (further items have no slot), each moving to its place in moveSeconds.
XoUIElementPtr build(const std::vector<TRewardItem>& granted, double moveSeconds);
// The owner's displaySureBtn: shows the confirm button of the root's overlay.
void showConfirm(XoUIElement* root);
// Adds the share button "shareBtn" beside the confirm button, hidden; its press
// calls goodsAcquirdShareBtnClick and after 1 s it calls displayShareBtn of the owner.
void addShareButton(XoUIElement* overlay);
// The focus ring on that button of the root's overlay ("sureDisplayBtn",
// "shareBtn"), while it shows.
void ringOn(XoUIElement* root, const char* button);
// The owner's goodsAcquirdBtn: removes the root's overlay; false when none.
bool close(XoUIElement* root);
}  // namespace TRewardOverlay
