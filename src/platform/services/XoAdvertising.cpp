#include "platform/services/XoAdvertising.h"

#include "platform/base/XoLog.h"

void XoAdvertising::showInterstitial() {
    ++m_asked;
    xolog("advert: an interstitial advert was asked for; no advertising service is available");
}
