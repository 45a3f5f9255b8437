// The name an airport gets in the navaid file: what a pilot types on the trip screen to find
// it, in the 12 capitals of the name field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vx {

// From the airport's name and its city (OurAirports `name` and `municipality`, UTF-8):
// 1. Both become words of ASCII capitals (asciiCapitals; a word is a run of letters and
//    digits, an apostrophe within it is dropped: HAWKE'S is HAWKES).
// 2. The words AIRPORT, AERODROME and AIRFIELD leave the name.
// 3. The city comes first: where the name begins with the city's words they stay there;
//    where they stand elsewhere in the name they move to its front; otherwise they are put
//    before it.
// 4. Of the words after the city, an initial (a single letter followed by another word) goes
//    with the words before it, so that a person's name keeps its surname (William P Hobby:
//    HOBBY); and INTERNATIONAL, REGIONAL, MUNICIPAL, COUNTY, FIELD, MEMORIAL and EXECUTIVE
//    become INTL, RGNL, MUNI, CO, FLD, MEM and EXEC.
// 5. The words, one blank apart, are cut to 12 characters; an abbreviation of step 4 that the
//    cut splits is left out whole.
// Metropolitan Oakland International (Oakland) is OAKLAND METR, William P Hobby (Houston)
// HOUSTON HOBB, Auckland International (Auckland) AUCKLAND. Empty when neither text has a
// letter or digit.
std::string airportName(std::string_view name, std::string_view municipality);

// The name that tells the airport from another of its city by the next word of its name that
// airportName leaves out or cuts: the words before it are shortened (the city's first, the
// longest first, to no fewer than 3 letters) until at least 4 letters of it fit. Lackland Air
// Force Base (San Antonio) is SAN ANT LACK. Empty when airportName shows every word, when the
// result would show nothing more, or when nothing fits.
std::optional<std::string> airportNameWithNextWord(std::string_view name,
                                                   std::string_view municipality);

// Whether airportName gives a name at all (is not empty), found without making it.
bool airportNameHasWords(std::string_view name, std::string_view municipality);

// Both names at once, from one reading of the texts.
struct AirportNames {
  std::string name;                         // airportName
  std::optional<std::string> withNextWord;  // airportNameWithNextWord
};
AirportNames airportNames(std::string_view name, std::string_view municipality);

}  // namespace vx
