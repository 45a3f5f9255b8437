/*
 * Forwards the abstract Downloader interface to the free functions of download.h through one
 * shared object that holds no state.
 */
#include "tools/vxdata/downloader.h"

namespace vx {

namespace {

class LinkedDownloader final : public Downloader {
 public:
  DownloadResult download(const DownloadRequest& request,
                          const DownloadSettings& settings) const override {
    // Unqualified, the name would find this member first and call itself without end.
    return vx::download(request, settings);
  }
  FetchedFile fetchToFile(const DownloadRequest& request, const std::string& path,
                          const DownloadSettings& settings,
                          const BodyCheck& refuse) const override {
    return vx::fetchToFile(request, path, settings, refuse);
  }
};

}  // namespace

const Downloader& linkedDownloader() {
  static const LinkedDownloader downloader;
  return downloader;
}

}  // namespace vx
