// The objects of this folder that live in their headers register here; the
// others register in their own files.
#include "economy/TSceneLottery.h"
#include "economy/TUINewbieGift.h"

XO_REGISTER_GLOBAL(TUINewbieGift);
XO_REGISTER_GLOBAL(TSceneLottery);
