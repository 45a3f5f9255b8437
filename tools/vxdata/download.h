// One download with libcurl, with the care every vxdata fetch takes: TLS verified against the
// system's certificates (and an added one), the environment's proxy as curl takes it, connect
// and stall timeouts, retries with back-off on transient failures, a size limit, validators so
// an unchanged file is not sent again, a progress bar, and the crash-safe save of the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vx {

inline constexpr long kDefaultConnectTimeoutSeconds = 30;
// No byte for this long ends an attempt: a server that stops sending is not waited for.
inline constexpr long kDefaultStallTimeoutSeconds = 60;
inline constexpr int kDefaultRetries = 3;
inline constexpr long kDefaultFirstRetryDelayMs = 1000;  // doubled after every retry
inline constexpr long kMaxRedirects = 5;

struct DownloadSettings {
  std::string caFile;  // a certificate (PEM) trusted besides the system's; empty: none
  long connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;
  long stallTimeoutSeconds = kDefaultStallTimeoutSeconds;
  int retries = kDefaultRetries;
  long firstRetryDelayMs = kDefaultFirstRetryDelayMs;
  std::ostream* progress = nullptr;  // where the progress bar goes (a terminal), or nowhere
};

struct DownloadRequest {
  std::string url;
  std::string label;  // what the progress bar and the messages call it: "airports.csv"
  std::size_t maxBytes = 0;
  // The validators of the copy at hand: the server answers 304 when it has nothing newer.
  std::string etag;
  std::string lastModified;
};

enum class DownloadOutcome { kReceived, kNotModified, kFailed };

struct DownloadResult {
  DownloadOutcome outcome = DownloadOutcome::kFailed;
  long httpStatus = 0;  // the last answer's (0: none came)
  std::vector<std::uint8_t> body;
  std::string etag;          // the new copy's validators, as the server sent them
  std::string lastModified;  // (empty when it sent none)
  std::string error;         // why it failed: the HTTP status or curl's error
  int attempts = 0;
};

// The transfer alone; retried while its failure is transient (time-outs, a connection refused
// or cut, HTTP 408, 429, 500, 502, 503 and 504), never on another 4xx. Raises a DataError when
// --cacert's file cannot be read.
DownloadResult download(const DownloadRequest& request, const DownloadSettings& settings);

// A download into a host file through the crash-safe save: the old file stays whole until the
// new one is complete, and a failed download changes nothing. The validators of the saved copy
// are kept beside it in NAME.etag (the address, the ETag and the Last-Modified date, a line
// each) and sent on the next fetch of the same address while the file is there.
struct FetchedFile {
  DownloadOutcome outcome = DownloadOutcome::kFailed;
  std::size_t bytes = 0;  // written
  std::string error;
};
// `refuse` may look at a received body before it is saved: a reason makes it a failure.
using BodyCheck = std::function<std::string(const std::vector<std::uint8_t>& body)>;
FetchedFile fetchToFile(DownloadRequest request, const std::string& path,
                        const DownloadSettings& settings, const BodyCheck& refuse = {});

// NAME.etag beside the file.
std::string validatorsPath(const std::string& path);

}  // namespace vx
