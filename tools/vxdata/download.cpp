/*
 * Downloads over HTTP with libcurl, with retries, size limits and conditional requests, and keeps
 * a file up to date from a URL. fetchToFile reads the validators kept beside the file, lets
 * download ask the server whether its copy is newer, has the body checked and only then replaces
 * the file and its validators. Each try is one call of attempt with a Transfer of its own, which
 * the curl callbacks fill through their user pointer. The whole body stays in memory until it is
 * accepted, so a failed or refused download leaves the existing file alone.
 */
#include "tools/vxdata/download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/host_files.h"

namespace vx {
namespace {

constexpr std::string_view kUserAgent = "vxdata/" VX_VERSION;
constexpr std::string_view kProtocols = "http,https";
// Where Debian keeps the system's certificates, when curl names no bundle of its own.
constexpr std::string_view kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";
constexpr int kProgressBarWidth = 30;
// The most the validators file may hold.
constexpr std::size_t kMaxValidatorsBytes = std::size_t{16} * 1024;

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The state that receive, header and showProgress share during one attempt. It must stay in place
// until curl_easy_perform returns, as curl holds its address.
struct Transfer {
  std::vector<std::uint8_t> body;
  std::size_t maxBytes = 0;
  bool overLimit = false;
  std::string etag;
  std::string lastModified;
  std::ostream* progress = nullptr;
  std::string label;
  // Below any real percentage, so the first bar is drawn even at 0 %.
  int shownPercent = -1;
  curl_off_t shownBytes = -1;
  bool barDrawn = false;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Counts the bytes really received, so the limit also holds when the server announces no length.
  if (transfer.body.size() + bytes > transfer.maxBytes) {
    transfer.overLimit = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  transfer.body.insert(transfer.body.end(), data, data + bytes);
  return bytes;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  return std::string(text);
}

bool startsWithName(std::string_view line, std::string_view name) {
  // The size test keeps the index in range, and the colon must follow at once, so "etag" does not
  // match "etag-extra:". Case is ignored because HTTP header names have none.
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  return std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// Every response's headers come here, redirects' too: a new status line starts afresh.
std::size_t header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    transfer.etag.clear();
    transfer.lastModified.clear();
  } else if (startsWithName(line, "etag")) {
    // 5 skips "etag:", as 14 below skips "last-modified:".
    transfer.etag = trimmed(line.substr(5));
  } else if (startsWithName(line, "last-modified")) {
    transfer.lastModified = trimmed(line.substr(14));
  }
  // Any other count would make curl end the transfer with an error.
  return size * count;
}

// "512 bytes", "400 KB", "12.3 MB".
std::string sizeText(curl_off_t bytes) {
  char text[32];
  // 9999 stays "9999 bytes" and 12999 becomes "12 KB", as the division drops the rest.
  if (bytes < 10000) {
    std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(bytes));
  } else if (bytes < 1000000) {
    std::snprintf(text, sizeof text, "%lld KB", static_cast<long long>(bytes / 1000));
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  }
  return text;
}

// Curl calls this many times a second, so it draws only when the shown figure would change. It
// returns 0 throughout, because another value could abort the transfer.
int showProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.progress == nullptr || now == 0) return 0;
  std::ostream& out = *transfer.progress;
  if (total > 0) {
    const int percent = static_cast<int>(std::min<curl_off_t>(100, now * 100 / total));
    if (percent == transfer.shownPercent) return 0;
    transfer.shownPercent = percent;
    // 50 percent of a bar 30 wide fills 15 places.
    const int filled = percent * kProgressBarWidth / 100;
    out << '\r' << transfer.label << " [" << std::string(static_cast<std::size_t>(filled), '#')
        << std::string(static_cast<std::size_t>(kProgressBarWidth - filled), '.') << "] " << percent
        << "% of " << sizeText(total) << std::flush;
  } else {
    // Without a length, the bytes so far, every tenth of a megabyte.
    if (transfer.shownBytes >= 0 && now - transfer.shownBytes < 100000) return 0;
    transfer.shownBytes = now;
    out << '\r' << transfer.label << " " << sizeText(now) << std::flush;
  }
  transfer.barDrawn = true;
  return 0;
}

// Statuses that may pass by themselves and are worth another try. Others, such as 404, end the
// download at once.
bool transientStatus(long status) {
  return status == 408 || status == 429 || status == 500 || status == 502 || status == 503 ||
         status == 504;
}

// Connection trouble that a new try may get past. Whatever is not listed, a rejected certificate
// for example, is final.
bool transientError(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return true;
    default:
      return false;
  }
}

std::string mebibytesOf(std::size_t bytes) {
  // mebibytes rounds down, so a limit that is not a whole number of MiB is given in bytes instead.
  if (bytes % (std::size_t{1} << 20) == 0) return mebibytes(bytes);
  return std::to_string(bytes) + " bytes";
}

// The system's certificates followed by the added one, as one bundle.
std::string certificateBundle(const std::string& caFile) {
  std::vector<std::uint8_t> bundle;
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  const std::string system =
      info->cainfo != nullptr ? std::string(info->cainfo) : std::string(kSystemCertificates);
  std::vector<std::uint8_t> bytes;
  // A system bundle that cannot be read is left out and the added certificate stands alone; the
  // added file itself must be readable.
  if (readHostFile(system, kMaxInputBytes, bytes).condition == ErrorCondition::kNone)
    bundle = bytes;
  bytes.clear();
  const HostFileRead read = readHostFile(caFile, kMaxInputBytes, bytes);
  if (read.condition != ErrorCondition::kNone || read.tooLong)
    throwDataError("--cacert", 0, caFile + ": " + conditionText(read.condition));
  // Keeps the first certificate of the added file on a line of its own when the system bundle does
  // not end with a line break.
  bundle.push_back('\n');
  bundle.insert(bundle.end(), bytes.begin(), bytes.end());
  return std::string(bundle.begin(), bundle.end());
}

// How one try ended. An HTTP error status still comes with CURLE_OK, since curl is not told to
// treat it as a failure, so callers look at the code first and then at the status.
struct Attempt {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string detail;  // curl's own words for the failure
};

Attempt attempt(const DownloadRequest& request, const DownloadSettings& settings,
                const std::string& certificates, Transfer& transfer) {
  const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return {CURLE_FAILED_INIT, 0, "curl could not start"};
  char errorText[CURL_ERROR_SIZE] = {};
  std::unique_ptr<curl_slist, ListDeleter> headers;
  auto add = [&headers](const std::string& line) {
    // curl_slist_append gives back the head of the list, so ownership is released to it and taken
    // again from its result.
    headers.reset(curl_slist_append(headers.release(), line.c_str()));
  };
  if (!request.etag.empty()) add("If-None-Match: " + request.etag);
  // The server's own date is sent back as it was written.
  if (!request.lastModified.empty()) add("If-Modified-Since: " + request.lastModified);

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  // A string_view need not end in a zero byte, but this one covers a whole literal, so data()
  // serves as a C string. The next option holds redirects to the same protocols.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, kProtocols.data());
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols.data());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_blob blob{};
  // With no added certificate, curl keeps its own default bundle.
  if (!certificates.empty()) {
    blob.data = const_cast<char*>(certificates.data());
    blob.len = certificates.size();
    blob.flags = CURL_BLOB_COPY;
    curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
  }
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
  // Gives up when less than a byte a second arrives for the whole stall time. The total time is
  // not limited, so a large file on a slow line can still finish.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, settings.stallTimeoutSeconds);
  // Lets curl refuse a body whose announced length is too large before it is transferred; receive
  // guards the rest.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent.data());
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
  if (transfer.progress != nullptr) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, showProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Curl leaves progress off by default, and the callback would not be called without this.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  Attempt result;
  result.code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  // The buffer holds the more exact words, but curl does not fill it for every failure.
  result.detail =
      errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(result.code));
  // The bar redraws its line with a carriage return; without a line break the next message would
  // be written onto it.
  if (transfer.barDrawn) {
    *transfer.progress << '\n' << std::flush;
    transfer.barDrawn = false;
  }
  return result;
}

std::string failureText(const Attempt& a, const DownloadRequest& request,
                        const DownloadSettings& settings, const Transfer& transfer) {
  if (a.code == CURLE_OK) return "the server answered HTTP " + std::to_string(a.status);
  // Comes before the general case because curl itself reports only a failed write when receive
  // stops the transfer.
  if (transfer.overLimit || a.code == CURLE_FILESIZE_EXCEEDED)
    return "larger than the limit of " + mebibytesOf(request.maxBytes) + " for " + request.label;
  if (a.code == CURLE_OPERATION_TIMEDOUT) {
    return "nothing received for " + std::to_string(settings.stallTimeoutSeconds) +
           " seconds (or no connection within " + std::to_string(settings.connectTimeoutSeconds) +
           "): " + a.detail;
  }
  return a.detail;
}

}  // namespace

DownloadResult download(const DownloadRequest& request, const DownloadSettings& settings) {
  // Built once for all tries, and before curl_global_init, so a DataError from an unreadable file
  // leaves nothing to clean up.
  const std::string certificates =
      settings.caFile.empty() ? std::string() : certificateBundle(settings.caFile);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  DownloadResult result;
  long delayMs = settings.firstRetryDelayMs;
  for (int tries = 0;; ++tries) {
    // New for each try, so a body cut off halfway is never joined to the next one.
    Transfer transfer;
    transfer.maxBytes = request.maxBytes;
    transfer.progress = settings.progress;
    transfer.label = request.label;
    const Attempt a = attempt(request, settings, certificates, transfer);
    result.attempts = tries + 1;
    result.httpStatus = a.code == CURLE_OK ? a.status : 0;
    // 304 is an answer only to a request that carried a validator. Without one there is no earlier
    // copy to keep, and it falls through to the failures.
    if (a.code == CURLE_OK && a.status == 304 &&
        (!request.etag.empty() || !request.lastModified.empty())) {
      result.outcome = DownloadOutcome::kNotModified;
      break;
    }
    if (a.code == CURLE_OK && a.status >= 200 && a.status < 300) {
      result.outcome = DownloadOutcome::kReceived;
      result.body = std::move(transfer.body);
      result.etag = transfer.etag;
      result.lastModified = transfer.lastModified;
      result.error.clear();
      break;
    }
    result.error = failureText(a, request, settings, transfer);
    // A body over the limit ends in a write error of curl's and would be too large again, so it is
    // not tried again.
    const bool transient = a.code == CURLE_OK ? transientStatus(a.status)
                                              : !transfer.overLimit && transientError(a.code);
    // `retries` counts the tries after the first: with 2 retries and a first delay of 500 ms there
    // are up to three attempts, with waits of 500 and 1000 ms between them.
    if (!transient || tries >= settings.retries) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    delayMs *= 2;
  }
  if (result.outcome == DownloadOutcome::kFailed && result.attempts > 1)
    result.error += " (after " + std::to_string(result.attempts) + " attempts)";
  curl_global_cleanup();
  return result;
}

std::string validatorsPath(const std::string& path) {
  return path + ".etag";
}

namespace {

// What the server said about the copy on disk. The URL is kept with it because the validators mean
// nothing for another address.
struct Validators {
  std::string url;
  std::string etag;
  std::string lastModified;
};

// The validators kept for the file, when the file is there to be kept.
Validators readValidators(const std::string& path) {
  Validators kept;
  std::error_code error;
  // If the file is gone, its validators must not be sent: the server could answer that nothing
  // changed, and there would still be no file.
  if (!std::filesystem::is_regular_file(path, error)) return kept;
  std::vector<std::uint8_t> bytes;
  if (readHostFile(validatorsPath(path), kMaxValidatorsBytes, bytes).condition !=
      ErrorCondition::kNone)
    return kept;
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::string line;
  while (std::getline(lines, line)) {
    // Splits at the first blank only, as the date in "last-modified" has blanks of its own. Lines
    // without a blank and unknown keys are passed over.
    const auto blank = line.find(' ');
    if (blank == std::string::npos) continue;
    const std::string key = line.substr(0, blank);
    const std::string value = line.substr(blank + 1);
    if (key == "url") kept.url = value;
    if (key == "etag") kept.etag = value;
    if (key == "last-modified") kept.lastModified = value;
  }
  return kept;
}

// The validators file holds one key to a line, so a value with a line break would be read back as
// a further key.
bool oneLine(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

// Download failures and refused bodies come back in the result, while a file that cannot be saved
// is thrown as a FileFailure. `refuse` may be empty; otherwise it gives the reason against the
// body, or an empty text to accept it.
FetchedFile fetchToFile(DownloadRequest request, const std::string& path,
                        const DownloadSettings& settings, const BodyCheck& refuse) {
  const Validators kept = readValidators(path);
  if (kept.url == request.url) {
    request.etag = kept.etag;
    request.lastModified = kept.lastModified;
  }
  const DownloadResult got = download(request, settings);
  FetchedFile fetched;
  fetched.outcome = got.outcome;
  if (got.outcome == DownloadOutcome::kFailed) {
    fetched.error = got.error;
    return fetched;
  }
  // File and validators still match, so neither is touched.
  if (got.outcome == DownloadOutcome::kNotModified) return fetched;
  if (refuse) {
    // Runs before anything is written, so a refused body costs neither the old file nor its
    // validators.
    if (std::string reason = refuse(got.body); !reason.empty()) {
      fetched.outcome = DownloadOutcome::kFailed;
      fetched.error = std::move(reason);
      return fetched;
    }
  }
  if (const ErrorCondition saved = replaceHostFile(path, kTextRecordLength, got.body);
      saved != ErrorCondition::kNone) {
    throw FileFailure{path + ": " + conditionText(saved) + "; the file is left as it was"};
  }
  fetched.bytes = got.body.size();
  // Written after the file, so that a stop between the two never pairs the old copy with the
  // new copy's validators (which would keep the old copy for good).
  const std::string keptPath = validatorsPath(path);
  if ((got.etag.empty() && got.lastModified.empty()) || !oneLine(got.etag) ||
      !oneLine(got.lastModified) || !oneLine(request.url)) {
    // Without usable new validators the old ones must go, as they describe the copy just replaced.
    // The error is ignored, for there may be no such file.
    std::error_code error;
    std::filesystem::remove(keptPath, error);
  } else {
    // An empty validator is written as its key and a blank, which readValidators reads back as
    // empty.
    const std::string text =
        "url " + request.url + "\netag " + got.etag + "\nlast-modified " + got.lastModified + "\n";
    // A validators file that cannot be written only costs a transfer next time.
    (void)replaceHostFile(keptPath, kTextRecordLength, asBytes(text));
  }
  return fetched;
}

}  // namespace vx
