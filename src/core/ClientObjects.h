#pragma once
// Registers every named object and global function of the client with the
// object registry, so that layouts and handler names resolve. Called once per
// process before the first screen; safe to call again.
void registerClientObjects();
