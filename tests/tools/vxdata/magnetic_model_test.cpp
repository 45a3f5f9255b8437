// The magnetic model against its published test values, and the dates it is issued for.
#include "tools/vxdata/magnetic_model.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vx {
namespace {

// Checks the magnetic model and the calendar dates it is issued for. The published values are read
// from a CSV file into TestValue rows, and the shared worldMagneticModel() must reproduce the
// declination of each one. Other tests pin the model's name and epoch, its behaviour at the poles
// and the 180th meridian, and both ends of its validity. The date helpers are tested last, as the
// model takes its time as a decimal year.
struct TestValue {
  double decimalYear = 0;
  double heightKilometres = 0;
  double latitude = 0;
  double longitude = 0;
  double declination = 0;
};

// A row that does not parse is dropped without a message, and a file that cannot be opened gives
// an empty list. The caller's count of the rows is what notices either.
std::vector<TestValue> publishedTestValues() {
  std::ifstream in(std::string(VXDATA_TEST_DATA_DIR) + "/wmm2025-test-values.csv");
  std::vector<TestValue> values;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    TestValue v;
    char comma = 0;
    if (fields >> v.decimalYear >> comma >> v.heightKilometres >> comma >> v.latitude >> comma >>
        v.longitude >> comma >> v.declination) {
      values.push_back(v);
    }
  }
  return values;
}

TEST(MagneticModel, IsTheModelTheTestValuesBelongTo) {
  // A new coefficient file needs the new model's published test values beside it.
  EXPECT_EQ(worldMagneticModel().name(), "WMM-2025");
  EXPECT_EQ(worldMagneticModel().epoch(), 2025.0);
}

TEST(MagneticModel, ReproducesThePublishedTestValues) {
  const std::vector<TestValue> values = publishedTestValues();
  // Must stop the test here: with no rows the loop below would check nothing and pass.
  ASSERT_EQ(values.size(), 10u);
  for (const TestValue& v : values) {
    EXPECT_NEAR(worldMagneticModel().declinationDegrees(v.latitude, v.longitude, v.heightKilometres,
                                                        v.decimalYear),
                v.declination, 0.01)
        << v.latitude << ", " << v.longitude << ", " << v.heightKilometres << " km";
  }
}

TEST(MagneticModel, ComputesEverywhereAndAtEveryDate) {
  const MagneticModel& model = worldMagneticModel();
  // Either name of the 180th meridian gives the same value; a pole gives a number.
  EXPECT_NEAR(model.declinationDegrees(-15, 180, 0, 2026.0),
              model.declinationDegrees(-15, -180, 0, 2026.0), 1e-9);
  for (const double latitude : {-90.0, 90.0}) {
    EXPECT_TRUE(std::isfinite(model.declinationDegrees(latitude, 10, 0, 2026.0))) << latitude;
  }
  // Long after its validity it still computes, and the secular variation moves the value.
  const double early = model.declinationDegrees(37.6, -122.4, 0, 2025.0);
  const double late = model.declinationDegrees(37.6, -122.4, 0, 2040.0);
  EXPECT_TRUE(std::isfinite(late));
  // Fifteen years of secular variation must show, so a model that ignored the date would fail.
  EXPECT_GT(std::fabs(late - early), 0.1);
}

TEST(MagneticModel, IsIssuedForFiveYearsFromItsRelease) {
  const MagneticModel& model = worldMagneticModel();
  EXPECT_EQ(model.validFrom(), (CalendarDate{2024, 11, 13}));
  EXPECT_EQ(model.validUntil(), (CalendarDate{2029, 11, 13}));
  EXPECT_FALSE(model.isValidOn({2024, 11, 12}));
  EXPECT_TRUE(model.isValidOn({2024, 11, 13}));
  // Both ends are inclusive: the last day still counts, the day after does not.
  EXPECT_TRUE(model.isValidOn({2029, 11, 13}));
  EXPECT_FALSE(model.isValidOn({2029, 11, 14}));
}

TEST(CalendarDate, ReadsOnlyRealDatesAndCountsDecimalYears) {
  EXPECT_EQ(parseCalendarDate("2024-02-29"), (CalendarDate{2024, 2, 29}));
  for (const char* text : {"2025-02-29", "2025-13-01", "2025-00-10", "2025-04-31", "2025-4-1",
                           "25-04-01", "2025-04-01T", "2025/04/01", "0000-01-01", ""}) {
    EXPECT_FALSE(parseCalendarDate(text)) << text;
  }
  EXPECT_EQ(dateText({2025, 6, 1}), "2025-06-01");
  EXPECT_DOUBLE_EQ(decimalYear({2025, 1, 1}), 2025.0);
  // 181 days from January to June and one of July have passed: 182 of 365.
  EXPECT_DOUBLE_EQ(decimalYear({2025, 7, 2}), 2025.0 + 182.0 / 365.0);
  EXPECT_DOUBLE_EQ(decimalYear({2024, 12, 31}), 2024.0 + 365.0 / 366.0);
  // 2029 is no leap year, so 29 February falls back to the 28th.
  EXPECT_EQ(addYears({2024, 2, 29}, 5), (CalendarDate{2029, 2, 28}));
}

}  // namespace
}  // namespace vx
