// The loadable module of the GDAL readers: its one exported symbol hands them to vxdata.
#include "tools/vxdata/readers/gdal_readers.h"

extern "C" __attribute__((visibility("default"))) const vx::GdalReaders* vx_gdal_readers() {
  return &vx::linkedGdalReaders();
}
