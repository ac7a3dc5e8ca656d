#pragma once
// Registers every named object and global function of the client with the
// object registry, so that layouts and handler names resolve. Each object
// registers in its own file (XO_REGISTER_GLOBAL); this applies them all.
// Called before the first screen; safe to call again.
void registerClientObjects();
