#pragma once
// Window messages of the desktop build's key calls (the Windows numbers).
struct WMType {
    static constexpr int WM_KEYDOWN = 256;
    static constexpr int WM_KEYUP = 257;
    static constexpr int WM_CHAR = 258;
};
