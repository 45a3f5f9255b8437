/*
 * Writes text or raw bytes through one shared routine, creating the parent folder first.
 */
#include "data/generated_file.h"

#include <fstream>
#include <iostream>

namespace vx {

bool writeGeneratedFile(const std::filesystem::path& path, std::string_view contents) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  // Closing flushes the buffer, so an error such as a full disk reaches the stream state before it
  // is tested.
  out.close();
  if (out) return true;
  std::cerr << path.string() << ": cannot be written\n";
  std::filesystem::remove(path);
  return false;
}

bool writeGeneratedFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  return writeGeneratedFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace vx
