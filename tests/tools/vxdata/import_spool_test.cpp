// The spools of an import: the bytes, notes and candidates come back as they went in (the
// candidates in the order of the merge), whether they stayed in memory or went to a file.
#include "tools/vxdata/import_spool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/vxdata/import_steps.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

// A buffer of a few bytes sends nearly everything to the temporary file; the default keeps
// these small amounts in memory.
constexpr std::size_t kSpillingBuffer = 7;

TEST(Spool, GivesBackEveryByteInOrderFromMemoryOrFromTheFile) {
  std::string written;
  // Every seventh piece ends in a zero byte instead of a line feed ("piece 0\0", "piece 1\n"), so
  // code that took the bytes for a C string or for lines would lose some of them.
  for (int i = 0; i < 500; ++i)
    written += "piece " + std::to_string(i) + (i % 7 == 0 ? std::string(1, '\0') : "\n");
  for (const std::size_t buffer : {kSpillingBuffer, Spool::kBufferBytes}) {
    Spool spool(buffer);
    // Pieces of 13 bytes are longer than the 7-byte buffer, so even a single write overflows it.
    // The last substr is shorter, as substr stops at the end of the text.
    for (std::size_t at = 0; at < written.size(); at += 13)
      spool.write(std::string_view(written).substr(at, 13));
    EXPECT_EQ(spool.spilled(), buffer == kSpillingBuffer);
    std::string back;
    // The chunks may be cut elsewhere than the writes were, so only their concatenation is
    // compared.
    spool.readBack([&](std::string_view chunk) { back += chunk; });
    EXPECT_EQ(back, written) << "buffer " << buffer;
  }
}

TEST(NoteSpool, CountsTheNotesAndPrintsTheirReportLines) {
  // Quotes and an escape byte in the entries show that a note goes through the spool unaltered:
  // print must give what notesLine makes of the original.
  const std::vector<ImportNote> notes = {
      {"airports.csv line 2 KSFO \"San Francisco\"", "the navaid file is full (1279 entries)"},
      {"navaids.csv line 9 XX \"Bad\x1B[2J\"",
       "navaid type \"LOC\" is not one the navaid file holds"}};
  for (const std::size_t buffer : {kSpillingBuffer, Spool::kBufferBytes}) {
    NoteSpool spool(buffer);
    for (const ImportNote& note : notes)
      spool.add(note);
    EXPECT_EQ(spool.count(), 2);
    std::ostringstream out;
    spool.print(out);
    EXPECT_EQ(out.str(), notesLine(notes[0]) + notesLine(notes[1]));
  }
}

// The record keeps longitude west positive (122.25) while the candidate's own field is east
// positive (-122.25), so both name the same place.
ImportCandidate candidate(int rank, const std::string& entry) {
  ImportCandidate c;
  c.record = testing::navaid("NAME " + entry, "K" + entry, 37.5f, 122.25f, -774);
  c.record.setElevation(13);
  c.record.setFrequency1(9464);
  c.entry = entry;
  c.rank = rank;
  c.latitude = 37.5;
  c.longitude = -122.25;
  c.heightKilometres = 0.004;
  return c;
}

// Ranks 4, 0, 2, 0, 4 are added as A, B, C, D, E. Sorted by rank with ties in order of arrival
// they replay as B, D, C, A, E.
TEST(CandidateSpool, ReplaysByRankThenInTheOrderTheyCameWithEveryField) {
  for (const std::size_t buffer : {kSpillingBuffer, Spool::kBufferBytes}) {
    CandidateSpool spool(buffer);
    // The flags set here are left unset in `bare` and the other way round, so two flags swapped on
    // the way through the spool would show.
    ImportCandidate full = candidate(4, "A");
    full.airportIdent = "KSFO";
    full.publishedVariationEast = -13.5;
    full.nameWithNextWord = "SAN FRA INTL";
    full.frequencyDropped = true;
    full.identifierFromOtherCode = true;
    full.airportFirstFrequency = 1;
    full.airportFrequenciesOffRaster = 3;
    // The empty text in the middle must come back as an element of its own, not vanish or join its
    // neighbours.
    full.changes = {"first change", "", "third: \"quoted\""};
    ImportCandidate bare = candidate(0, "B");
    bare.elevationNotKnown = true;
    bare.identifierDropped = true;
    bare.airportIdent = "";  // an airport without an ident is still an airport
    bare.unnamed = ImportCandidate::NameTexts{"Z\xC3\xBCrich Airport", "Z\xC3\xBCrich", "LSZH"};
    spool.add(full);
    spool.add(bare);
    spool.add(candidate(2, "C"));
    spool.add(candidate(0, "D"));
    spool.add(candidate(4, "E"));
    EXPECT_EQ(spool.count(), 5u);
    // Each candidate is moved out of the replay into this vector, so the checks can pick them by
    // position afterwards.
    std::vector<ImportCandidate> back;
    spool.replay([&](ImportCandidate&& c) { back.push_back(std::move(c)); });
    ASSERT_EQ(back.size(), 5u);
    std::string order;
    for (const ImportCandidate& c : back)
      order += c.entry;
    EXPECT_EQ(order, "BDCAE") << "buffer " << buffer;

    // Position 3 of "BDCAE" is A, the candidate with nearly every field filled.
    const ImportCandidate& a = back[3];
    EXPECT_EQ(a.record.bytes(), full.record.bytes());
    EXPECT_EQ(a.rank, 4);
    EXPECT_EQ(a.airportIdent, std::optional<std::string>("KSFO"));
    EXPECT_EQ(a.latitude, 37.5);
    EXPECT_EQ(a.longitude, -122.25);
    EXPECT_EQ(a.heightKilometres, 0.004);
    EXPECT_EQ(a.publishedVariationEast, std::optional<double>(-13.5));
    EXPECT_EQ(a.nameWithNextWord, std::optional<std::string>("SAN FRA INTL"));
    EXPECT_TRUE(a.frequencyDropped);
    EXPECT_FALSE(a.elevationNotKnown);
    EXPECT_FALSE(a.identifierDropped);
    EXPECT_TRUE(a.identifierFromOtherCode);
    EXPECT_EQ(a.airportFirstFrequency, 1);
    // Not set above: a zero between the 1 and the 3 shows that the counts were not shifted against
    // each other.
    EXPECT_EQ(a.airportSecondFrequency, 0);
    EXPECT_EQ(a.airportFrequenciesOffRaster, 3);
    EXPECT_EQ(a.changes, full.changes);

    // B holds an empty ident that is present, beside optionals that are absent; the spool has to
    // keep the two apart.
    const ImportCandidate& b = back[0];
    EXPECT_EQ(b.airportIdent, std::optional<std::string>(""));
    EXPECT_FALSE(b.publishedVariationEast);
    EXPECT_FALSE(b.nameWithNextWord);
    EXPECT_TRUE(b.elevationNotKnown);
    EXPECT_TRUE(b.identifierDropped);
    EXPECT_TRUE(b.changes.empty());
    ASSERT_TRUE(b.unnamed);
    EXPECT_EQ(b.unnamed->name, "Z\xC3\xBCrich Airport");
    EXPECT_EQ(b.unnamed->municipality, "Z\xC3\xBCrich");
    EXPECT_EQ(b.unnamed->ident, "LSZH");
    EXPECT_FALSE(a.unnamed);
    EXPECT_FALSE(back[2].airportIdent) << "a navaid has no airport ident";
  }
}

}  // namespace
}  // namespace vx
