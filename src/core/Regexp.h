#pragma once
// The input checks of TToolFunction, and the account-name check.
#include <string_view>

class Regexp {
public:
    static bool isPhoneNumber(std::string_view text);
    static bool isEmailAddress(std::string_view text);
    static bool isNumbers(std::string_view text);
    static bool isLetters(std::string_view text);
    static bool isLettersAndNumbers(std::string_view text);
    // Not empty; letters, digits and the underscore only.
    static bool isAccountChar(std::string_view text);
    static bool isHasBlankChar(std::string_view text);
    static bool isHasControlChar(std::string_view text);
    static bool isHasPunctuation(std::string_view text);
};
