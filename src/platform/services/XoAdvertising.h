#pragma once
// Interstitial adverts, in place of an advertising SDK, which this machine
// does not have: a request is counted and logged, nothing is shown. A back end
// that shows adverts replaces showInterstitial.
#include "platform/base/XoSingleton.h"

// An advertising service's view (an offer wall): whoever holds one deletes it
// when its screen goes. Live views are counted so a view left behind shows.
class XoAdvertView {
public:
    XoAdvertView();
    XoAdvertView(const XoAdvertView&) = delete;
    XoAdvertView& operator=(const XoAdvertView&) = delete;
    virtual ~XoAdvertView();
    static int liveViews();
};

class XoAdvertising : public XoSingleton<XoAdvertising> {
public:
    // Asks for an interstitial advert.
    void showInterstitial();
    int interstitialsAsked() const { return m_asked; }

private:
    int m_asked = 0;
};
