/*
 * Forks a Python script as the server process and learns from it which port it took. The child's
 * standard output is a pipe, and the constructor blocks until one line, the port number, or the
 * end of the stream arrives, so a test can connect as soon as the object exists. Requests come
 * back through a log file whose path the constructor hands to the script.
 */
#include "http_test_server.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace vx::testing {

TestCertificate makeTestCertificate(const std::string& directory, const std::string& name) {
  TestCertificate made{directory + "/cert.pem", directory + "/key.pem"};
  const std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
      "-subj /CN=vxdata-test -addext subjectAltName=" +
      name + " -keyout '" + made.key + "' -out '" + made.certificate + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  return made;
}

HttpTestServer::HttpTestServer(const std::string& root, const TestCertificate* tls)
    : log_(root + "/requests.log"), tls_(tls != nullptr) {
  std::vector<std::string> argv = {"python3", FETCH_SERVER_SCRIPT, "--root", root, "--log", log_};
  if (tls != nullptr) {
    argv.insert(argv.end(), {"--cert", tls->certificate, "--key", tls->key});
  }
  int out[2];
  // With no pipe the port stays 0 and running() is false, as after every later failure here.
  if (::pipe(out) != 0) return;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    // The pointers lead into the strings of argv, which must stay unchanged until execvp.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (std::string& a : argv)
      args.push_back(a.data());
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  pid_ = pid;
  std::string line;
  char c = 0;
  // A child that ends silently gives end of file here, since the parent has closed its own write
  // end; the empty line then makes port 0.
  while (::read(out[0], &c, 1) == 1 && c != '\n')
    line.push_back(c);
  ::close(out[0]);
  port_ = std::atoi(line.c_str());
}

HttpTestServer::~HttpTestServer() {
  // After a failed fork pid_ is -1, which kill would take as every process it may signal.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::string HttpTestServer::address() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> HttpTestServer::requests() const {
  std::vector<std::string> lines;
  std::ifstream in(log_);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

void keepTransfersLocal() {
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    ::unsetenv(name);
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
}

}  // namespace vx::testing
