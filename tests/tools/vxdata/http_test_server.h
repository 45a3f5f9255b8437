// The fetch tests' server: fetch_server.py started on 127.0.0.1 (HTTP, or HTTPS with a
// certificate made with openssl), stopped when the object goes; and the environment that keeps
// every transfer of a test on the loopback address.
#pragma once

#include <string>
#include <vector>

namespace vx::testing {

// A self-signed certificate and its key, made in `directory`.
struct TestCertificate {
  std::string certificate;
  std::string key;
};
// `name` is the subject's alternative name ("IP:127.0.0.1", "DNS:mirror.example").
TestCertificate makeTestCertificate(const std::string& directory,
                                    const std::string& name = "IP:127.0.0.1");

class HttpTestServer {
 public:
  // Serves the files under `root`; with a certificate, over TLS.
  explicit HttpTestServer(const std::string& root, const TestCertificate* tls = nullptr);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  bool running() const { return port_ > 0; }
  // "http://127.0.0.1:PORT" (or https).
  std::string address() const;
  // "GET /files/airports.csv|IF-NONE-MATCH|IF-MODIFIED-SINCE", a request a line, in order.
  std::vector<std::string> requests() const;

 private:
  std::string log_;
  bool tls_ = false;
  int pid_ = -1;
  int port_ = 0;
};

// No proxy of the environment takes a loopback transfer away.
void keepTransfersLocal();

}  // namespace vx::testing
