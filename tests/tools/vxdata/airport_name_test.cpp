// The airport names of the navaid file: a table of real names and the names a pilot types.
#include "tools/vxdata/airport_name.h"

#include <gtest/gtest.h>

#include "tools/vxdata/readers/name_text.h"

namespace vx {
namespace {

struct AirportNameCase {
  const char* name;
  const char* municipality;
  const char* expected;
};

TEST(AirportName, PutsTheCityFirstAndKeepsTheDistinctiveWords) {
  const AirportNameCase cases[] = {
      // The city elsewhere in the name moves to its front.
      {"Metropolitan Oakland International Airport", "Oakland", "OAKLAND METR"},
      {"George Bush Intercontinental Houston Airport", "Houston", "HOUSTON GEOR"},
      {"Rick Husband Amarillo International Airport", "Amarillo", "AMARILLO RIC"},
      {"Scholes International At Galveston Airport", "Galveston", "GALVESTON SC"},
      // A person's name with an initial keeps its surname.
      {"William P Hobby Airport", "Houston", "HOUSTON HOBB"},
      {"John F Kennedy International Airport", "New York", "NEW YORK KEN"},
      {"L M Clayton Airport", "Wolf Point", "WOLF POINT C"},
      // A city the name does not hold goes before it.
      {"Sugar Land Regional Airport", "Houston", "HOUSTON SUGA"},
      {"Ardmore Airport", "Manurewa", "MANUREWA ARD"},
      {"Hawke's Bay Airport", "Napier", "NAPIER HAWKE"},  // the apostrophe joins
      {"Jack Brooks Regional Airport", "Beaumont/Port Arthur", "BEAUMONT POR"},
      {"Gillespie County Airport", "Fredericksburg", "FREDERICKSBU"},
      {"Chatham Islands-Tuuta Airport", "Waitangi", "WAITANGI CHA"},
      // A name that begins with its city keeps its order; the abbreviations fit or go whole.
      {"Dallas Fort Worth International Airport", "Dallas-Fort Worth", "DALLAS FORT"},
      {"Dallas Love Field", "Dallas", "DALLAS LOVE"},
      {"El Paso International Airport", "El Paso", "EL PASO INTL"},
      {"Rotorua Regional Airport", "Rotorua", "ROTORUA RGNL"},
      {"Dunedin International Airport", "Dunedin", "DUNEDIN INTL"},
      {"Auckland International Airport", "Auckland", "AUCKLAND"},
      {"Kerrville Municipal Louis Schreiner Field", "Kerrville", "KERRVILLE"},
      {"Georgetown Executive Airport", "Georgetown", "GEORGETOWN"},
      {"Abilene Regional Airport", "Abilene", "ABILENE RGNL"},
      {"Orange County Airport", "Orange", "ORANGE CO"},
      {"Addison Airport", "Dallas", "DALLAS ADDIS"},
      {"Corpus Christi International Airport", "Corpus Christi", "CORPUS CHRIS"},
      {"Christchurch International Airport", "Christchurch", "CHRISTCHURCH"},
      {"Mount Cook Aerodrome", "Mount Cook", "MOUNT COOK"},
      {"Rangiora Airfield", "Rangiora", "RANGIORA"},
      {"Lake Conroe Seaplane Base", "Conroe", "CONROE LAKE"},
      // Accents and other scripts.
      {"Taupō Airport", "Taupō", "TAUPO"},
      {"Zürich Airport", "Zurich", "ZURICH"},
      {"Sân bay Quốc tế Nội Bài", "Hà Nội", "HA NOI SAN B"},
      // Without a city, the name's own words.
      {"Walter \"Bud\" Field, Inc.", "", "WALTER BUD"},
      {"Lonely Strip", "", "LONELY STRIP"},
      {"Airport", "", ""},
      {"東京国際空港", "", ""},
  };
  for (const AirportNameCase& c : cases) {
    EXPECT_EQ(airportName(c.name, c.municipality), c.expected)
        << c.name << " (" << c.municipality << ")";
  }
}

// The name that sets an airport apart from another of its city: the next word of its own name,
// the words before it shortened (the longest first, to 3 letters at least) so that 4 of its
// letters fit, the city's words cut first; nothing where the name shows every word, where it
// shows nothing more, or where no shortening makes room.
TEST(AirportName, TheNextWordSetsTwoAirportsOfACityApart) {
  struct NextWordCase {
    const char* name;
    const char* municipality;
    const char* expected;  // "" for none
  };
  const NextWordCase cases[] = {
      {"Lackland Air Force Base", "San Antonio", "SAN ANT LACK"},
      {"Bakersfield International Airport", "Bakersfield", "BAKERSF INTL"},
      {"Sacramento Mather Airport", "Sacramento", "SACRAME MATH"},  // MATHER was cut to M
      {"Jacqueline Cochran Regional Airport", "Palm Springs", "PAL SPR JACQ"},
      // The next word is the airport's own, never the city's cut one.
      {"San Francisco International Airport", "San Francisco", "SAN FRA INTL"},
      {"Dallas Love Field", "Dallas", "DAL LOVE FLD"},  // the city is cut first
      {"William P Hobby Airport", "Houston", ""},       // HOBB already shows 4 letters of HOBBY
      // Every word shown, no words at all, or no room left by 3-letter words.
      {"Lonely Strip", "", ""},
      {"Addison Airport", "Addison", ""},
      {"Airport", "", ""},
      {"Main", "Ab Cd Ef Gh", ""},
  };
  for (const NextWordCase& c : cases) {
    const std::optional<std::string> name = airportNameWithNextWord(c.name, c.municipality);
    EXPECT_EQ(name.value_or(""), c.expected) << c.name << " (" << c.municipality << ")";
    if (name) {
      EXPECT_LE(name->size(), 12u);
      EXPECT_NE(*name, airportName(c.name, c.municipality)) << "a name that tells nothing apart";
    }
  }
}

TEST(AirportName, NumberedNamesStayWithinTheField) {
  EXPECT_EQ(numberedName("DALLAS", 2, 12), "DALLAS 2");
  EXPECT_EQ(numberedName("SAN CARLOS", 2, 12), "SAN CARLOS 2");
  EXPECT_EQ(numberedName("SAN ANTONIO", 2, 12), "SAN ANTONIO2");
  EXPECT_EQ(numberedName("CORPUS CHRIS", 2, 12), "CORPUS CHRI2");
  EXPECT_EQ(numberedName("CORPUS CHRIS", 12, 12), "CORPUS CHR12");
}

TEST(AirportName, TellsWhetherThereIsANameWithoutMakingIt) {
  struct Case {
    const char* name;
    const char* municipality;
  };
  // Names with words and names without, where apostrophes join or part words, dropped words
  // stand alone or in other case, and the text is not plain ASCII.
  const Case cases[] = {{"Oakland", ""},
                        {"Airport", ""},
                        {"airport AERODROME airfield", ""},
                        {"Airport", "Napier"},
                        {"Air'port", ""},
                        {"Air''port", ""},
                        {"'Airport'", ""},
                        {"Airport 7", ""},
                        {"--- ... ///", ""},
                        {"", ""},
                        {"", "-"},
                        {"", "9"},
                        {"Airport", "\xC3\xBC"},
                        {"\xE6\x9D\xB1\xE4\xBA\xAC", ""},
                        {"Z\xC3\xBCrich Airport", ""},
                        {"Airport\x1B[2J", ""},
                        {"O'Hare", ""},
                        {"Hawke's Bay", "Napier"}};
  int withName = 0;
  for (const Case& c : cases) {
    const bool expected = !airportName(c.name, c.municipality).empty();
    EXPECT_EQ(airportNameHasWords(c.name, c.municipality), expected)
        << c.name << " (" << c.municipality << ")";
    withName += expected;
  }
  EXPECT_EQ(withName, 10);  // the table holds both outcomes
}

}  // namespace
}  // namespace vx
