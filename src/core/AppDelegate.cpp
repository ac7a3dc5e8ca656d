#include "core/AppDelegate.h"

// Start-up is not written yet: the host shows the layout it is given.
namespace quiz {
void main() {}
void applicationDidFinishLaunching() {}
void applicationDidEnterBackground() {}
void applicationWillEnterForeground() {}
}  // namespace quiz
