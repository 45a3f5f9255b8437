// A file the build generates, written whole into a folder made for it. One that cannot be
// written is removed again, so that no half-written file looks up to date to the next build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace vx {

// False, with the path named on standard error, when the file cannot be written.
bool writeGeneratedFile(const std::filesystem::path& path, std::string_view contents);
bool writeGeneratedFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace vx
