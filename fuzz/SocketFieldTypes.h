/*
 * Gives the socket fuzz targets a fixed table of message layouts and its length, so that an index
 * kept below the length yields a layout the client really decodes.
 */
#pragma once
// Every field-type string the client registers its message handlers with,
// "" (no field) first; the socket fuzz targets pick one by an input byte.
#include <cstddef>

namespace quizfuzz {
// Each letter is one field, i an int, t a small int, b a boolean and s a string, except that v
// joins the letter after it to make a list: "vivss" is five letters but three fields, an int list,
// a string list and a string. Moving an entry changes which layout a saved fuzz input selects.
inline const char* const kSocketFieldTypes[] = {
    "", "b", "i", "s", "t", "bb", "bi", "bs", "ii", "si", "ss", "vb", "vi", "vs", "bsi", "iis", "iss", "ivs",
    "svs", "vis", "bisi", "bsii", "iisi", "isbb", "istt", "siiis", "vivss", "isiibi", "ssssss", "vivivi",
    "vivsvs", "vsvsvi", "bsiiiii", "sisiiib", "bsiiiiii", "iiisisss", "ssssssss", "vsvsvsiss", "bsiiiisisi",
    "iiiiiissvi", "iisiiisbis", "issiiiisss", "sivivsviii", "iiisisssiib", "ivivsvsvivi", "bsvivsvsvivi",
    "iiisisvisiss", "vivivsvivivi", "isivivivivivi", "ivivsvssvivivi", "vivsvivsvsvivi", "iiisissssiissbs",
    "vivsvivivbvsvii", "vivsvivivbvbvsvii", "iisvsiiiiiiiviivib", "vivsvivivbvivivivi", "vivsvivsvivsvisiii",
    "vivivsvsvsvsvivivii", "vivsvivivbvivivivii", "vsvsvsvsvsvsvsvsvsi", "vivsvivsiivsvsvsbsis",
    "vivsvsvsvivivivbvbvs", "iiibisvsiiiiiiiviivib", "iiisisvsiiiiiiiviiviib", "vivsvivsvsvsvivivivbvs",
    "ivivsvsvsvivivivivivivi", "ivivsvsvsvsvsvivivivivi", "sisiiibsbissiiiiiiiiiii", "vivsvivsvivsvisiiisvbvi",
    "vsvivsvivivivsvbvbviivb", "vivivsvivivivissssissbbs", "vsvivsvivivivsvbvbviivbvi",
    "sisiiibsbissiiiiiiiiiiiibb", "sisiiibsbisssiiiiiiiiiiiii", "vivivivsvivivsvsvsvbvbvsii",
    "vivsvsvivivivivsvivivbvivi", "isssisissivsvivsvsvivivsissii", "vivsvivivivivivivivivivivivivivi",
    "vivsvsvsvsvsvivivivivivivivbvivb", "ivivsvivivivivsvsvivivivsvivivivsvsvi",
    "iiiiiivbvivsvivivivsvbvivbvivbvbiibbbsb", "ivivsvivivivbvivsvsvivivsvsvivivbvbvsvbvs",
    "iiiiiisvivsvivivbvivivivbviisvsiiiiiviiiibs", "iiivivsvivivivsvivivivivivivivsisbbsvivsvsvivi",
};
// Counts the "" entry too, and follows the table when a string is added.
inline constexpr size_t kSocketFieldTypeCount = sizeof kSocketFieldTypes / sizeof kSocketFieldTypes[0];
}  // namespace quizfuzz
