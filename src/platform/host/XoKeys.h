#pragma once
// Key codes the host delivers to the running frame.
//  - Remote control: the arrow call carries 4 (left) to 7 (down); OK and back
//    have calls of their own.
//  - Desktop build: window messages (key down 256, key up 257, character 258)
//    with Windows virtual-key codes.
namespace XoKeys {
constexpr int kArrowLeft = 4, kArrowUp = 5, kArrowRight = 6, kArrowDown = 7;

constexpr int kMessageKeyDown = 256, kMessageKeyUp = 257, kMessageChar = 258;

// Virtual-key codes of the desktop build.
constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int kVk0 = 48;        // '0'..'9' are 48..57
constexpr int kVkA = 65;        // 'A'..'Z' are 65..90
constexpr int kVkNumpad0 = 96;  // numeric pad 0..9 are 96..105
constexpr int kVkMultiply = 106, kVkAdd = 107, kVkSubtract = 109, kVkDivide = 111;
// The desktop build's OK and back keys.
constexpr int kVkOk = kVkA, kVkBack = kVkA + ('s' - 'a');
}  // namespace XoKeys
