/*
 * Keeps the notes and candidates of an import as bytes, in memory at first and in a temporary file
 * once a buffer fills. CandidateSpool packs a candidate into a record with its size in front and
 * appends it to the Spool of its rank; replay cuts the chunks read back into records again and
 * passes the rebuilt candidates to the merge. NoteSpool stores finished report lines, so printing
 * is a plain copy. Adding has to be finished before replay or print.
 */
#include "tools/vxdata/import_spool.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "tools/vxdata/import_steps.h"
#include "tools/vxdata/readers/file_failure.h"

namespace vx {
namespace {

// Call this straight after the failing library call, as the reason is taken from errno.
[[noreturn]] void spoolFailure(std::string_view what) {
  throw FileFailure{"a temporary file " + std::string(what) + ": " + std::strerror(errno)};
}

// The fields of a candidate one after the other: numbers as their bytes, texts after their
// length.
class FieldWriter {
 public:
  explicit FieldWriter(std::string& out) : out_(out) {}
  template <typename Number>
  void number(Number value) {
    char bytes[sizeof value];
    // The bytes are in the machine's own order and width, which suffices because the same process
    // reads them back.
    std::memcpy(bytes, &value, sizeof value);
    out_.append(bytes, sizeof value);
  }
  void text(std::string_view value) {
    // With the length in front a text may hold any byte, even a line break or a NUL. "ABC" takes 4
    // bytes of length and 3 of text.
    number(static_cast<std::uint32_t>(value.size()));
    out_ += value;
  }

 private:
  std::string& out_;
};

class FieldReader {
 public:
  explicit FieldReader(std::string_view in) : in_(in) {}
  template <typename Number>
  Number number() {
    Number value{};
    // Copied rather than cast, since a number can start at an offset not aligned for its type. At
    // least that many bytes must be left, which holds when fields are read in the order they were
    // written.
    std::memcpy(&value, in_.data(), sizeof value);
    in_.remove_prefix(sizeof value);
    return value;
  }
  std::string text() {
    const auto size = number<std::uint32_t>();
    std::string value(in_.substr(0, size));
    in_.remove_prefix(size);
    return value;
  }
  // The view points into the input, so it lasts no longer than the record being read.
  std::string_view bytes(std::size_t size) {
    const std::string_view value = in_.substr(0, size);
    in_.remove_prefix(size);
    return value;
  }

 private:
  std::string_view in_;
};

// The order and widths here are the format: a field added, moved or resized must change in
// readCandidate in the same way.
void writeCandidate(const ImportCandidate& c, std::string& out) {
  FieldWriter w(out);
  const NavaidBytes& record = c.record.bytes();
  out.append(reinterpret_cast<const char*>(record.data()), record.size());
  w.text(c.entry);
  // The flag tells an empty ident from none. The text follows in both cases, so the reader has to
  // take it even when the flag is 0.
  w.number(static_cast<std::uint8_t>(c.airportIdent.has_value()));
  w.text(c.airportIdent.value_or(""));
  w.number(static_cast<std::int32_t>(c.rank));
  w.number(c.latitude);
  w.number(c.longitude);
  w.number(c.heightKilometres);
  w.number(static_cast<std::uint8_t>(c.publishedVariationEast.has_value()));
  w.number(c.publishedVariationEast.value_or(0.0));
  w.number(static_cast<std::uint8_t>(c.nameWithNextWord.has_value()));
  w.text(c.nameWithNextWord.value_or(""));
  w.number(static_cast<std::uint8_t>(c.frequencyDropped));
  w.number(static_cast<std::uint8_t>(c.elevationNotKnown));
  w.number(static_cast<std::uint8_t>(c.identifierDropped));
  w.number(static_cast<std::uint8_t>(c.identifierFromOtherCode));
  w.number(static_cast<std::int32_t>(c.airportFirstFrequency));
  w.number(static_cast<std::int32_t>(c.airportSecondFrequency));
  w.number(static_cast<std::int32_t>(c.airportFrequenciesOffRaster));
  w.number(static_cast<std::uint8_t>(c.unnamed.has_value()));
  // Unlike the optional fields above, these three texts are left out altogether when the flag is
  // 0.
  if (c.unnamed) {
    w.text(c.unnamed->name);
    w.text(c.unnamed->municipality);
    w.text(c.unnamed->ident);
  }
  w.number(static_cast<std::uint32_t>(c.changes.size()));
  for (const std::string& change : c.changes)
    w.text(change);
}

ImportCandidate readCandidate(std::string_view in) {
  FieldReader r(in);
  ImportCandidate c;
  // The record carries no length in front, so this constant has to equal the number of bytes
  // writeCandidate appended.
  const std::string_view record = r.bytes(kNavaidRecordLength);
  c.record = NavaidRecord::fromBytes(
      ConstRecordBytes(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
  c.entry = r.text();
  const bool airport = r.number<std::uint8_t>() != 0;
  std::string ident = r.text();
  if (airport) c.airportIdent = std::move(ident);
  c.rank = r.number<std::int32_t>();
  c.latitude = r.number<double>();
  c.longitude = r.number<double>();
  c.heightKilometres = r.number<double>();
  const bool published = r.number<std::uint8_t>() != 0;
  const double variation = r.number<double>();
  if (published) c.publishedVariationEast = variation;
  const bool nextWord = r.number<std::uint8_t>() != 0;
  std::string name = r.text();
  if (nextWord) c.nameWithNextWord = std::move(name);
  c.frequencyDropped = r.number<std::uint8_t>() != 0;
  c.elevationNotKnown = r.number<std::uint8_t>() != 0;
  c.identifierDropped = r.number<std::uint8_t>() != 0;
  c.identifierFromOtherCode = r.number<std::uint8_t>() != 0;
  c.airportFirstFrequency = r.number<std::int32_t>();
  c.airportSecondFrequency = r.number<std::int32_t>();
  c.airportFrequenciesOffRaster = r.number<std::int32_t>();
  if (r.number<std::uint8_t>() != 0) {
    ImportCandidate::NameTexts texts;
    texts.name = r.text();
    texts.municipality = r.text();
    texts.ident = r.text();
    c.unnamed = std::move(texts);
  }
  const auto changes = r.number<std::uint32_t>();
  for (std::uint32_t i = 0; i < changes; ++i)
    c.changes.push_back(r.text());
  return c;
}

}  // namespace

void Spool::write(std::string_view bytes) {
  // The bytes are appended before the size is tested, so the buffer can outgrow its limit by the
  // length of one write.
  buffer_ += bytes;
  if (buffer_.size() >= bufferBytes_) flush();
}

void Spool::flush() {
  if (buffer_.empty()) return;
  if (!file_) {
    file_.reset(std::tmpfile());
    if (!file_) spoolFailure("cannot be made");
  }
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size())
    spoolFailure("cannot be written");
  buffer_.clear();
}

void Spool::readBack(const std::function<void(std::string_view)>& chunk) {
  if (!file_) {
    // Nothing was spilled, so the buffer holds it all and goes out as a single chunk, which may be
    // empty.
    chunk(buffer_);
    return;
  }
  // The tail still in the buffer must reach the file first, or the last bytes would be missing.
  // The seek then returns to the start, and C requires such a call between writing and reading one
  // stream.
  flush();
  if (std::fseek(file_.get(), 0, SEEK_SET) != 0) spoolFailure("cannot be read");
  std::string bytes(bufferBytes_, '\0');
  while (true) {
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), file_.get());
    if (n > 0) chunk(std::string_view(bytes.data(), n));
    // A short count means the end or an error, and ferror tells them apart after the loop.
    if (n < bytes.size()) break;
  }
  if (std::ferror(file_.get())) spoolFailure("cannot be read");
}

void NoteSpool::add(const ImportNote& note) {
  spool_.write(notesLine(note));
  ++count_;
}

void NoteSpool::print(std::ostream& out) {
  spool_.readBack([&](std::string_view chunk) {
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  });
}

void CandidateSpool::add(const ImportCandidate& candidate) {
  // The rank serves as an index, so it must not be negative.
  const auto rank = static_cast<std::size_t>(candidate.rank);
  // Missing lower ranks get empty spools: a first candidate of rank 2 makes three.
  while (byRank_.size() <= rank)
    byRank_.push_back(std::make_unique<Spool>(bufferBytes_));
  // Room for the size is kept at the front and filled in once the record's length is known; the
  // size does not count these bytes itself.
  record_.assign(sizeof(std::uint32_t), '\0');
  writeCandidate(candidate, record_);
  const auto size = static_cast<std::uint32_t>(record_.size() - sizeof(std::uint32_t));
  std::memcpy(record_.data(), &size, sizeof size);
  byRank_[rank]->write(record_);
  ++count_;
}

void CandidateSpool::replay(const std::function<void(ImportCandidate&&)>& merge) {
  for (const std::unique_ptr<Spool>& spool : byRank_) {
    // A candidate may straddle two chunks: its start waits in `pending`.
    std::string pending;
    spool->readBack([&](std::string_view chunk) {
      pending += chunk;
      // This view points into `pending`, which must not change until the loop is done.
      std::string_view rest = pending;
      while (rest.size() >= sizeof(std::uint32_t)) {
        std::uint32_t size = 0;
        std::memcpy(&size, rest.data(), sizeof size);
        // A record of 100 bytes takes 104 with its size; if 60 have arrived, they wait for the
        // next chunk.
        if (rest.size() < sizeof size + size) break;
        merge(readCandidate(rest.substr(sizeof size, size)));
        rest.remove_prefix(sizeof size + size);
      }
      // Drops what was merged: of 250 bytes holding two records of 104, the first 208 go and 42
      // stay.
      pending.erase(0, pending.size() - rest.size());
    });
  }
}

}  // namespace vx
