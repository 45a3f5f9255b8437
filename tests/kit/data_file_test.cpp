// The data files' disk side on a format of its own: the kit reads and replaces any file of
// fixed-length records, with no program's file code around it.
#include "kit/data_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_harness.h"

namespace vx {
namespace {

using testing::Harness;

constexpr int kRecordLength = 10;
// No failure is made here, so no place is ever shown.
constexpr Location kUnused = Location::kRunWrapper;
constexpr DataFilePlaces kPlaces{kUnused, kUnused, kUnused, kUnused,
                                 kUnused, kUnused, kUnused, kUnused};

std::vector<std::uint8_t> records(std::size_t count, std::uint8_t fill) {
  return std::vector<std::uint8_t>(count * kRecordLength, fill);
}

DataFileRead readOf(std::string_view name) {
  return {name, kRecordLength, 1000, "Reading ...", "Not found.", "Unusable.", false, kPlaces};
}

TEST(DataFile, ReadsAWholeFileOrFindsItMissingWithoutLeavingAnEmptyOne) {
  Harness h(ProgramId::kNavig);
  h.dir.write("DATA.XYZ", records(3, 5));
  std::vector<std::uint8_t> image;
  EXPECT_EQ(readDataFile(h.console, readOf("DATA.XYZ"), image), LoadResult::kLoaded);
  EXPECT_EQ(image, records(3, 5));
  EXPECT_EQ(h.at(22, 1, 11), "Reading ...");

  EXPECT_EQ(readDataFile(h.console, readOf("NONE.XYZ"), image), LoadResult::kNotFound);
  EXPECT_TRUE(image.empty());
  EXPECT_EQ(h.at(25, 1, 10), "Not found.");
  EXPECT_FALSE(h.dir.exists("NONE.XYZ"));
}

TEST(DataFile, ASaveOfTheFirstRecordsKeepsTheRecordsAfterThem) {
  Harness h(ProgramId::kNavig);
  h.dir.write("DATA.XYZ", records(3, 5));
  const DataFileSave save{"DATA.XYZ", kRecordLength, "", true, false, false, kPlaces};
  EXPECT_TRUE(saveDataFile(h.console, testing::standardSetup(), save, records(2, 7)));
  std::vector<std::uint8_t> expected = records(2, 7);
  expected.insert(expected.end(), kRecordLength, 5);
  EXPECT_EQ(h.dir.read("DATA.XYZ"), expected);
  EXPECT_FALSE(h.dir.exists("DATA.XY$"));

  const DataFileSave whole{"DATA.XYZ", kRecordLength, "", true, true, false, kPlaces};
  EXPECT_TRUE(saveDataFile(h.console, testing::standardSetup(), whole, records(1, 9)));
  EXPECT_EQ(h.dir.read("DATA.XYZ"), records(1, 9));
}

}  // namespace
}  // namespace vx
