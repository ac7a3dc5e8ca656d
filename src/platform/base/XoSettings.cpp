#include "platform/base/XoSettings.h"

namespace {
XoSettings g_settings;
}
XoSettings& XoSettings::current() { return g_settings; }
void XoSettings::reset() { g_settings = XoSettings{}; }
