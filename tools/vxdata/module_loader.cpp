// The readers and downloads of the vxdata binary, loaded from their modules when a command
// first needs them. The modules are found at a fixed place beside the running binary (the build
// tree and an installation lay them out alike), never by the environment or the command line.
#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "tools/vxdata/reader_modules.h"
#include "tools/vxdata/readers/file_failure.h"

namespace vx {

namespace {

std::string modulePath(std::string_view file) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    throw FileFailure{"/proc/self/exe: " + error.message() + ", so the module " +
                      std::string(file) + " cannot be found"};
  }
  return (self.parent_path() / VX_MODULES_FROM_BINDIR / file).lexically_normal().string();
}

// The module's interface; it stays loaded for the rest of the run (GDAL and libcurl are not
// made to be unloaded), and a second call finds it loaded already.
template <typename Interface>
const Interface& loadModule(std::string_view file, const char* entry, std::string_view what) {
  const std::string path = modulePath(file);
  void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* const why = dlerror();
    throw FileFailure{"the module of " + std::string(what) + ", " + path +
                      ", cannot be loaded: " + (why != nullptr ? why : "no reason given")};
  }
  void* const symbol = dlsym(handle, entry);
  if (symbol == nullptr) {
    throw FileFailure{"the module of " + std::string(what) + ", " + path + ", lacks " + entry +
                      ": it is not this vxdata's"};
  }
  // dlsym hands out an object pointer; the entry is a function.
  const Interface* (*get)() = nullptr;
  static_assert(sizeof get == sizeof symbol);
  std::memcpy(&get, &symbol, sizeof get);
  return *get();
}

}  // namespace

const GdalReaders& gdalReaders() {
  return loadModule<GdalReaders>(VX_GDAL_MODULE, kGdalReadersEntry,
                                 "elevation tiles and airspace files (GDAL)");
}

const Downloader& downloader() {
  return loadModule<Downloader>(VX_CURL_MODULE, kDownloaderEntry, "downloads (libcurl)");
}

}  // namespace vx
