// The readers and downloads linked into the program, for the in-process library vx_data_tool.
#include "tools/vxdata/reader_modules.h"

namespace vx {

const GdalReaders& gdalReaders() {
  return linkedGdalReaders();
}

const Downloader& downloader() {
  return linkedDownloader();
}

}  // namespace vx
