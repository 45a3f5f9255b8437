// A preloaded library that ends its process with SIGKILL at the k-th write-like call (open,
// creat, write, pwrite, fsync, rename, unlink, ftruncate) that touches one of the named files,
// so that a test can stop a real program at every step of a save. Configured only through its
// own environment variables, which it removes (with LD_PRELOAD) at load so that a program
// started by exec runs without it:
//   VX_KILL_FILES  the file names (last path part) to watch, separated by ":"
//   VX_KILL_AT     the call to die at, from 1; 0 or unset: count only
//   VX_KILL_LOG    a file to which each counted call appends "n call name"
//   VX_KILL_AFTER  1: die right after that call has been done instead of before it
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxNames = 8;
constexpr int kMaxTracked = 4096;
constexpr int kNameLength = 256;

struct ShimState {
  bool configured = false;
  char names[kMaxNames][kNameLength] = {};
  int nameCount = 0;
  long killAt = 0;
  char logPath[1024] = {};
  bool killAfter = false;
  long calls = 0;
  bool pending = false;  // the call being done is the one to die after
  bool tracked[kMaxTracked] = {};
};

// The shim is process-wide by nature: it stands in for the C library's own entry points.
ShimState& state() {
  static ShimState s;
  return s;
}

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void configure() {
  ShimState& s = state();
  if (s.configured) return;
  s.configured = true;
  if (const char* files = getenv("VX_KILL_FILES")) {
    const char* p = files;
    while (*p != '\0' && s.nameCount < kMaxNames) {
      const char* end = strchr(p, ':');
      const size_t n = end != nullptr ? static_cast<size_t>(end - p) : strlen(p);
      if (n > 0 && n < kNameLength) {
        memcpy(s.names[s.nameCount], p, n);
        s.names[s.nameCount][n] = '\0';
        ++s.nameCount;
      }
      if (end == nullptr) break;
      p = end + 1;
    }
  }
  if (const char* at = getenv("VX_KILL_AT")) s.killAt = strtol(at, nullptr, 10);
  if (const char* after = getenv("VX_KILL_AFTER")) s.killAfter = strcmp(after, "1") == 0;
  if (const char* log = getenv("VX_KILL_LOG")) snprintf(s.logPath, sizeof s.logPath, "%s", log);
}

__attribute__((constructor)) void loadShim() {
  configure();
  unsetenv("VX_KILL_FILES");
  unsetenv("VX_KILL_AT");
  unsetenv("VX_KILL_LOG");
  unsetenv("VX_KILL_AFTER");
  unsetenv("LD_PRELOAD");
}

bool watched(const char* path) {
  configure();
  if (path == nullptr) return false;
  const char* slash = strrchr(path, '/');
  const char* base = slash != nullptr ? slash + 1 : path;
  const ShimState& s = state();
  for (int i = 0; i < s.nameCount; ++i) {
    if (strcmp(base, s.names[i]) == 0) return true;
  }
  return false;
}

bool watchedFd(int fd) {
  return fd >= 0 && fd < kMaxTracked && state().tracked[fd];
}

void track(int fd, bool on) {
  if (fd >= 0 && fd < kMaxTracked) state().tracked[fd] = on;
}

// Counts one call; logs it and dies when it is the one to die before.
void count(const char* call, const char* name) {
  ShimState& s = state();
  ++s.calls;
  if (s.logPath[0] != '\0') {
    static auto realOpen = real<int (*)(const char*, int, ...)>("open");
    static auto realWrite = real<ssize_t (*)(int, const void*, size_t)>("write");
    static auto realClose = real<int (*)(int)>("close");
    const int fd = realOpen(s.logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      char line[512];
      const int n = snprintf(line, sizeof line, "%ld %s %s\n", s.calls, call, name);
      if (n > 0) realWrite(fd, line, static_cast<size_t>(n));
      realClose(fd);
    }
  }
  if (s.killAt > 0 && s.calls == s.killAt) {
    if (!s.killAfter) kill(getpid(), SIGKILL);
    s.pending = true;
  }
}

// After a counted call: dies when it was the one to die after. Returns the call's result.
template <typename Result>
Result done(Result result) {
  if (state().pending) kill(getpid(), SIGKILL);
  return result;
}

const char* fdName(int fd) {
  static char name[32];
  snprintf(name, sizeof name, "fd%d", fd);
  return name;
}

mode_t modeArgument(int flags, va_list arguments) {
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    return static_cast<mode_t>(va_arg(arguments, int));
  }
  return 0;
}

int openedAt(const char* call, int dirfd, const char* path, int flags, mode_t mode) {
  const bool watch = watched(path);
  if (watch) count(call, path);
  static auto realOpenat = real<int (*)(int, const char*, int, ...)>("openat");
  const int fd = realOpenat(dirfd, path, flags, mode);
  if (fd >= 0) track(fd, watch);
  return done(fd);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  return openedAt("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  return openedAt("open", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  return openedAt("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  return openedAt("openat", dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
  return openedAt("creat", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char* path, mode_t mode) {
  return openedAt("creat", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int close(int fd) {
  track(fd, false);
  static auto realClose = real<int (*)(int)>("close");
  return realClose(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
  if (watchedFd(fd)) count("write", fdName(fd));
  static auto realWrite = real<ssize_t (*)(int, const void*, size_t)>("write");
  return done(realWrite(fd, data, size));
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  if (watchedFd(fd)) count("pwrite", fdName(fd));
  static auto realPwrite = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return done(realPwrite(fd, data, size, offset));
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
  if (watchedFd(fd)) count("pwrite", fdName(fd));
  static auto realPwrite = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  return done(realPwrite(fd, data, size, offset));
}

int ftruncate(int fd, off_t length) noexcept {
  if (watchedFd(fd)) count("ftruncate", fdName(fd));
  static auto realFtruncate = real<int (*)(int, off_t)>("ftruncate");
  return done(realFtruncate(fd, length));
}

int fsync(int fd) {
  if (watchedFd(fd)) count("fsync", fdName(fd));
  static auto realFsync = real<int (*)(int)>("fsync");
  return done(realFsync(fd));
}

int fdatasync(int fd) {
  if (watchedFd(fd)) count("fdatasync", fdName(fd));
  static auto realFdatasync = real<int (*)(int)>("fdatasync");
  return done(realFdatasync(fd));
}

int rename(const char* from, const char* to) noexcept {
  if (watched(from) || watched(to)) count("rename", to);
  static auto realRename = real<int (*)(const char*, const char*)>("rename");
  return done(realRename(from, to));
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
  if (watched(from) || watched(to)) count("renameat", to);
  static auto realRenameat = real<int (*)(int, const char*, int, const char*)>("renameat");
  return done(realRenameat(fromDir, from, toDir, to));
}

int unlink(const char* path) noexcept {
  if (watched(path)) count("unlink", path);
  static auto realUnlink = real<int (*)(const char*)>("unlink");
  return done(realUnlink(path));
}

int unlinkat(int dirfd, const char* path, int flags) noexcept {
  if (watched(path)) count("unlinkat", path);
  static auto realUnlinkat = real<int (*)(int, const char*, int)>("unlinkat");
  return done(realUnlinkat(dirfd, path, flags));
}

}  // extern "C"
