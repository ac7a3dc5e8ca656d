#pragma once
// The client's entry points, called by the host program: `main` once when the
// host has started, and the three application callbacks.
namespace quiz {
void main();
void applicationDidFinishLaunching();
void applicationDidEnterBackground();
void applicationWillEnterForeground();
}  // namespace quiz
