#include "core/ClientObjects.h"

void registerClientObjects() {
    static bool done = false;
    if (done) return;
    done = true;
}
