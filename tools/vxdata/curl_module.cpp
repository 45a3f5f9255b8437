// The loadable module of the downloads: its one exported symbol hands them to vxdata.
#include "tools/vxdata/downloader.h"

extern "C" __attribute__((visibility("default"))) const vx::Downloader* vx_downloader() {
  return &vx::linkedDownloader();
}
