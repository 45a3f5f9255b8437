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

TEST(AirportName, NumberedNamesStayWithinTheField) {
  EXPECT_EQ(numberedName("DALLAS", 2, 12), "DALLAS 2");
  EXPECT_EQ(numberedName("SAN CARLOS", 2, 12), "SAN CARLOS 2");
  EXPECT_EQ(numberedName("SAN ANTONIO", 2, 12), "SAN ANTONIO2");
  EXPECT_EQ(numberedName("CORPUS CHRIS", 2, 12), "CORPUS CHRI2");
  EXPECT_EQ(numberedName("CORPUS CHRIS", 12, 12), "CORPUS CHR12");
}

}  // namespace
}  // namespace vx
