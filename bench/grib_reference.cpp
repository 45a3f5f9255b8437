// The reference of vxdata winds as a whole process: a plain read of the messages the command
// decodes, each at once into memory, and their decode by eccodes alone at as many grid points
// as the route needs, with nothing else.
//   vx_grib_reference FILE POINTS OFFSET:LENGTH...
#include <eccodes.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FILE POINTS OFFSET:LENGTH...\n", argv[0]);
    return 2;
  }
  const int file = ::open(argv[1], O_RDONLY);
  const long points = std::atol(argv[2]);
  if (file < 0 || points < 1) return 1;
  double sum = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string place = argv[i];
    const std::size_t colon = place.find(':');
    if (colon == std::string::npos) return 2;
    const off_t offset = std::stoll(place.substr(0, colon));
    const std::size_t length = std::stoull(place.substr(colon + 1));
    std::vector<unsigned char> bytes(length);
    std::size_t done = 0;
    while (done < length) {
      const ssize_t n =
          ::pread(file, bytes.data() + done, length - done, offset + static_cast<off_t>(done));
      if (n <= 0) return 1;
      done += static_cast<std::size_t>(n);
    }
    codes_handle* h = codes_handle_new_from_message(nullptr, bytes.data(), length);
    if (h == nullptr) return 1;
    std::size_t size = 0;
    if (codes_get_size(h, "values", &size) != 0 || size == 0) return 1;
    // Grid points spread over the field, as many as the command keeps.
    std::vector<int> indices(static_cast<std::size_t>(points));
    for (std::size_t p = 0; p < indices.size(); ++p)
      indices[p] = static_cast<int>(p * (size / indices.size()));
    std::vector<double> values(indices.size());
    if (codes_get_double_elements(h, "values", indices.data(), points, values.data()) != 0)
      return 1;
    for (const double v : values)
      sum += v;
    codes_handle_delete(h);
  }
  ::close(file);
  return sum == sum ? 0 : 1;  // a NaN would mean a decode gone wrong
}
