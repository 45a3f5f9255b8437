#include "tools/vxdata/readers/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes a scan of a field stops at: in a quoted field the quote and the line end (which is
// counted), in an unquoted one the comma, the line ends and the quote.
struct StopBytes {
  std::array<bool, 256> quoted{};
  std::array<bool, 256> unquoted{};
  constexpr StopBytes() {
    quoted['"'] = quoted['\n'] = true;
    unquoted[','] = unquoted['\n'] = unquoted['\r'] = unquoted['"'] = true;
  }
};
constexpr StopBytes kStops;

bool stops(const std::array<bool, 256>& table, char c) {
  return table[static_cast<unsigned char>(c)];
}

}  // namespace

std::optional<std::size_t> CsvHeader::findColumn(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return i;
  }
  return std::nullopt;
}

std::size_t CsvHeader::column(std::string_view name) const {
  const auto found = findColumn(name);
  if (!found) throwDataError(source_, 1, "the header has no column \"" + std::string(name) + "\"");
  return *found;
}

CsvReader::CsvReader(Input input, std::string_view source, std::size_t chunkBytes)
    : input_(std::move(input)), source_(source) {
  buffer_.resize(std::max<std::size_t>(chunkBytes, kByteOrderMark.size()));
  while (end_ < kByteOrderMark.size() && fill()) {
  }
  if (std::string_view(buffer_.data(), end_).starts_with(kByteOrderMark))
    pos_ = kByteOrderMark.size();
  while (nextRecord() && fields_.empty()) {
  }
  if (fields_.empty()) throwDataError(source, 0, "the file is empty (no header row)");
  header_ = CsvHeader(source_, std::vector<std::string>(fields_.begin(), fields_.end()));
}

CsvReader CsvReader::ofText(std::string_view text, std::string_view source,
                            std::size_t chunkBytes) {
  auto rest = std::make_shared<std::string_view>(text);
  return CsvReader(
      [rest](char* data, std::size_t size) {
        const std::size_t n = std::min(size, rest->size());
        std::memcpy(data, rest->data(), n);
        rest->remove_prefix(n);
        return n;
      },
      source, chunkBytes);
}

bool CsvReader::next(CsvRow& row) {
  while (nextRecord()) {
    if (fields_.empty()) continue;
    if (fields_.size() != header_.names().size()) {
      fail(recordLine_, std::to_string(fields_.size()) + " fields where the header has " +
                            std::to_string(header_.names().size()));
    }
    row.line = recordLine_;
    row.fields = fields_;
    return true;
  }
  return false;
}

// Keeps the bytes not yet read, at the front of a buffer that grows when one record fills it.
bool CsvReader::fill() {
  if (inputEnded_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const std::size_t n = input_(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) inputEnded_ = true;
  end_ += n;
  return n > 0;
}

// One record from pos_, where its fields are into spans_; kMore when the bytes held end before
// it does, so that it is scanned again from its start once more have come.
CsvReader::Scan CsvReader::scanRecord() {
  std::size_t pos = pos_;
  int line = line_;
  text_.clear();
  spans_.clear();
  auto skipLineEnd = [&] {
    if (at(pos) == '\r') ++pos;
    if (at(pos) == '\n') {
      ++pos;
      ++line;
    }
  };
  const Answer blank = atEndOfLine(pos);
  if (blank == Answer::kMore) return Scan::kMore;
  if (blank == Answer::kYes) {
    skipLineEnd();
    pos_ = pos;
    line_ = line;
    return Scan::kBlank;
  }
  const int firstLine = line;
  const char* const bytes = buffer_.data();
  while (true) {
    Span span{false, pos, 0};
    if (at(pos) == '"') {
      ++pos;
      span.start = pos;
      while (true) {
        // Everything up to the next quote as it stands (fields are short: a plain loop is
        // quicker than memchr and counts the line ends on the way).
        std::size_t quote = pos;
        int lineEnds = 0;
        while (true) {
          while (quote < end_ && !stops(kStops.quoted, bytes[quote]))
            ++quote;
          if (quote == end_ || bytes[quote] == '"') break;
          ++lineEnds;
          ++quote;
        }
        if (quote == end_) {
          if (!inputEnded_) return Scan::kMore;
          fail(firstLine, "a quoted field is not closed");
        }
        line += lineEnds;
        const int after = at(quote + 1);
        if (after == kMoreToCome) return Scan::kMore;
        if (after != '"' && !span.copied) {
          span.size = quote - span.start;
          pos = quote + 1;
          break;
        }
        if (!span.copied) {
          // A doubled quote: the field is copied with its quotes undone.
          span = {true, text_.size(), 0};
        }
        text_.append(bytes + pos, quote - pos);
        pos = quote + 1;
        if (after != '"') break;
        text_ += '"';
        ++pos;
      }
      if (span.copied) span.size = text_.size() - span.start;
      const Answer end = atEndOfLine(pos);
      if (end == Answer::kMore) return Scan::kMore;
      if (end == Answer::kNo && at(pos) != ',')
        fail(line, "text after the closing quote of a field");
    } else {
      while (pos < end_) {
        const char c = bytes[pos];
        if (!stops(kStops.unquoted, c)) {
          ++pos;
          continue;
        }
        if (c == ',' || c == '\n') break;
        if (c == '\r') {
          const Answer end = atEndOfLine(pos);
          if (end == Answer::kMore) return Scan::kMore;
          if (end == Answer::kYes) break;
        }
        if (c == '"') fail(line, "a quote inside an unquoted field");
        ++pos;
      }
      if (pos >= end_ && !inputEnded_) return Scan::kMore;
      span.size = pos - span.start;
    }
    spans_.push_back(span);
    if (at(pos) == ',') {
      ++pos;
      continue;
    }
    skipLineEnd();
    pos_ = pos;
    line_ = line;
    recordLine_ = firstLine;
    return Scan::kRecord;
  }
}

// The next record or blank line into fields_ (none for a blank line); false at the end.
bool CsvReader::nextRecord() {
  fields_.clear();
  while (true) {
    if (pos_ >= end_ && !fill()) return false;
    const Scan scan = scanRecord();
    if (scan == Scan::kMore) {
      fill();
      continue;
    }
    if (scan == Scan::kRecord) {
      for (const Span& span : spans_)
        fields_.emplace_back((span.copied ? text_.data() : buffer_.data()) + span.start, span.size);
    }
    return true;
  }
}

void CsvReader::fail(int line, std::string_view reason) {
  // A failure of the input itself, found only further on, is the one to report.
  while (fill() || !inputEnded_) {
    pos_ = end_;
  }
  throwDataError(source_, line, reason);
}

}  // namespace vx
