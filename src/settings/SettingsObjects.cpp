// The objects of this folder that live in their headers register here; the
// others register in their own files.
#include "settings/TUITeachPanel.h"

XO_REGISTER_GLOBAL(TUITeachPanel);
