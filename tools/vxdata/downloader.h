// The downloads of vxdata fetch (libcurl) behind one abstract interface: vxdata loads them from
// a module only when it fetches, so that no other command starts with libcurl.
#pragma once

#include <string>

#include "tools/vxdata/download.h"

namespace vx {

class Downloader {
 public:
  virtual ~Downloader() = default;
  // download() and fetchToFile() of download.h.
  virtual DownloadResult download(const DownloadRequest& request,
                                  const DownloadSettings& settings) const = 0;
  virtual FetchedFile fetchToFile(const DownloadRequest& request, const std::string& path,
                                  const DownloadSettings& settings,
                                  const BodyCheck& refuse) const = 0;
};

// The downloads of this build, linked in: what the module hands out.
const Downloader& linkedDownloader();

// The module's one entry point, extern "C": `const Downloader* vx_downloader()`.
inline constexpr char kDownloaderEntry[] = "vx_downloader";
using DownloaderEntry = const Downloader* (*)();

}  // namespace vx
