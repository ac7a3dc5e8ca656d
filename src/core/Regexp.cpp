/*
 * Passes each check on to TToolFunction; only isAccountChar adds a rule of its own.
 */
#include "core/Regexp.h"

#include <algorithm>

#include "core/TToolFunction.h"

using T = TToolFunction;

bool Regexp::isPhoneNumber(std::string_view t) { return T::isPhoneNumber(t); }
bool Regexp::isEmailAddress(std::string_view t) { return T::isEmailAddress(t); }
bool Regexp::isNumbers(std::string_view t) { return T::isNumbers(t); }
bool Regexp::isLetters(std::string_view t) { return T::isLetters(t); }
bool Regexp::isLettersAndNumbers(std::string_view t) { return T::isLettersAndNumbers(t); }
bool Regexp::isHasBlankChar(std::string_view t) { return T::isHasBlankChar(t); }
bool Regexp::isHasControlChar(std::string_view t) { return T::isHasControlChar(t); }
bool Regexp::isHasPunctuation(std::string_view t) { return T::isHasPunctuation(t); }

// Each char is tested as a view of length one, so "ab_1" passes and "a-b" fails. The empty text is
// refused first, because all_of is true for an empty range.
bool Regexp::isAccountChar(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
        return c == '_' || T::isLettersAndNumbers(std::string_view(&c, 1));
    });
}
