// Where the commands get the readers and downloads that need GDAL or libcurl. The vxdata binary
// loads each from its module (module_loader.cpp) at the first call; the in-process library
// vx_data_tool has them linked in (linked_modules.cpp). A module that cannot be loaded raises
// a FileFailure naming the file and the loader's reason.
#pragma once

#include "tools/vxdata/downloader.h"
#include "tools/vxdata/readers/gdal_readers.h"

namespace vx {

const GdalReaders& gdalReaders();
const Downloader& downloader();

}  // namespace vx
