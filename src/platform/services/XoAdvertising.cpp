#include "platform/services/XoAdvertising.h"

#include "platform/base/XoLog.h"

void XoAdvertising::showInterstitial() {
    ++m_asked;
    xolog("advert: an interstitial advert was asked for; no advertising service is available");
}

namespace {
int g_liveViews = 0;
}

XoAdvertView::XoAdvertView() { ++g_liveViews; }
XoAdvertView::~XoAdvertView() { --g_liveViews; }
int XoAdvertView::liveViews() { return g_liveViews; }
