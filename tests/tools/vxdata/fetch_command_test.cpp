// vxdata fetch against a real HTTP and HTTPS server on 127.0.0.1 (fetch_server.py): each product
// fetched and read by its command, an unchanged table not sent again, every failure answered
// with its message and the old file left whole, the certificate checks, and the forecast
// filter's queries and run fall-back as the server logged them.
#include "tools/vxdata/fetch_command.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "http_test_server.h"
#include "tests/makers/grib_maker.h"
#include "tools/vxdata/download.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

// Stands in for an earlier download. Nothing the server sends contains this text, so a file that
// still reads exactly this was neither replaced nor cut short nor appended to.
const std::string kOld = "THE COPY OF YESTERDAY\n";

// A fresh directory with the server's files (srv/) and the pilot's data (data/).
struct FetchFiles {
  // Must stay the first member: root and data are initialised from it, and members are initialised
  // in the order of their declaration.
  testing::ScratchDirectory dir;
  std::string root = dir.file("srv");
  std::string data = dir.file("data");

  // Each test that builds this fixture gets the local transfer settings again before its first
  // fetch, and both directories exist before a server or a tool is pointed at them.
  FetchFiles() {
    testing::keepTransfersLocal();
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(data);
  }
  // The name may hold directories, which are made on the way: "tables/airports.csv" lands in
  // srv/tables/. Serving a name again replaces its text, which is how a test changes a table on a
  // running server.
  void serve(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
    testing::writeFile(root + "/" + name, text);
  }
  // A set makes the comparison independent of the order in which the directory is read. Tests use
  // it to show that a failed fetch leaves no partial file or validator file beside the output.
  std::set<std::string> dataFiles() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data))
      names.insert(entry.path().filename().string());
    return names;
  }
};

// The requests of the log, without the validators.
std::vector<std::string> paths(const testing::HttpTestServer& server) {
  // A log line is the request, then the validators, separated by '|': a plain fetch of
  // airports.csv is logged as "GET /files/tables/airports.csv||". Cutting at the first '|' lets
  // tests compare URLs alone.
  std::vector<std::string> lines;
  for (const std::string& line : server.requests())
    lines.push_back(line.substr(0, line.find('|')));
  return lines;
}

// A port on 127.0.0.1 where nothing listens.
int closedPort() {
  // The socket is bound to get a port number but never put into the listening state, and it is
  // closed before the number is used, so a connection to that port is refused.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so sin_port is 0, which asks the kernel to pick a free port.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // bind does not write the chosen port back into the address; getsockname does. If bind fails,
  // getsockname is not called and the port stays 0.
  const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  ::close(s);
  // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns int.
  EXPECT_TRUE(bound) << "no port on 127.0.0.1";
  return ntohs(address.sin_port);
}

// In the order in which the fetch asks for them. The indexes into the server log in the tests
// below count on this order and on there being four.
const char* const kTables[] = {"airports.csv", "navaids.csv", "airport-frequencies.csv",
                               "runways.csv"};

// Only the airport's name varies. A second call with another name changes the content of
// airports.csv and writes the same bytes again for the other three tables.
void serveTables(const FetchFiles& files, const std::string& airportName) {
  files.serve("tables/airports.csv",
              testing::airportsCsv({{"KSFO", "large_airport", airportName, "37.619", "-122.375",
                                     "13", "US", "US-CA", "San Francisco"},
                                    {"KMRY", "medium_airport", "Monterey Regional", "36.587",
                                     "-121.843", "257", "US", "US-CA", "Monterey"}}));
  files.serve("tables/navaids.csv",
              testing::navaidsCsv({{"SFO", "San Francisco", "VORTAC", "115800", "37.619",
                                    "-122.374", "13", "14"}}));
  files.serve(
      "tables/airport-frequencies.csv",
      "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n"
      "1,1,\"KSFO\",\"TWR\",\"TOWER\",120.5\n");
  files.serve("tables/runways.csv",
              "\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\"\n"
              "1,1,\"KSFO\",11870\n");
}

TEST(FetchCommand, TheAirportTablesAreFetchedAndImported) {
  FetchFiles files;
  serveTables(files, "San Francisco International");
  testing::HttpTestServer server(files.root);
  ASSERT_TRUE(server.running());
  // The source ends in a slash here and has none in the next test. Both must give
  // /files/tables/airports.csv, without a doubled or a lost slash.
  const testing::RunResult run = testing::runTool(
      {"fetch", "airports", "--dir", files.data, "--source", server.address() + "/files/tables/"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  for (const char* table : kTables) {
    EXPECT_EQ(testing::readText(files.data + "/" + table),
              testing::readText(files.root + "/tables/" + table))
        << table;
    EXPECT_NE(run.out.find("Fetched " + files.data + "/" + table), std::string::npos) << run.out;
  }
  // Comparing the whole list also shows that there was no other request and that none was
  // repeated.
  EXPECT_EQ(paths(server),
            (std::vector<std::string>{
                "GET /files/tables/airports.csv", "GET /files/tables/navaids.csv",
                "GET /files/tables/airport-frequencies.csv", "GET /files/tables/runways.csv"}));

  const std::string nav = files.data + "/CAL.NAV";
  const testing::RunResult imported =
      testing::runTool({"import", "--nav", nav, "--airports", files.data + "/airports.csv",
                        "--navaids", files.data + "/navaids.csv", "--frequencies",
                        files.data + "/airport-frequencies.csv", "--date", testing::kImportDate});
  ASSERT_EQ(imported.status, kExitOk) << imported.err;
  // Two airports (KSFO and KMRY) and one navaid (SFO) make 3; the tower frequency adds no entry of
  // its own.
  EXPECT_EQ(testing::decodeNavaids(nav).entryCount(), 3);
}

// Runs the same command four times against one server: first with nothing kept, then with nothing
// changed, then with one table changed, and last with one local file removed.
TEST(FetchCommand, AnUnchangedTableIsNotTransferredAgain) {
  FetchFiles files;
  serveTables(files, "San Francisco International");
  testing::HttpTestServer server(files.root);
  ASSERT_TRUE(server.running());
  const std::vector<std::string> fetch = {
      "fetch", "airports", "--dir", files.data, "--source", server.address() + "/files/tables"};
  ASSERT_EQ(testing::runTool(fetch).status, kExitOk);
  // The validators are kept beside the table, under its name with .etag added. The file names the
  // URL they belong to as well as the tag.
  const std::string kept = testing::readText(files.data + "/airports.csv.etag");
  EXPECT_NE(kept.find("url " + server.address() + "/files/tables/airports.csv\netag \""),
            std::string::npos)
      << kept;

  const testing::RunResult again = testing::runTool(fetch);
  ASSERT_EQ(again.status, kExitOk) << again.err;
  for (const char* table : kTables) {
    EXPECT_NE(again.out.find(files.data + "/" + table +
                             ": unchanged on the server since the last fetch, not transferred "
                             "again."),
              std::string::npos)
        << again.out;
  }
  // The second round sent the first round's validators, and the server answered 304.
  const std::vector<std::string> log = server.requests();
  // Four tables in two rounds. An unchanged table still costs a request; what is saved is the
  // body.
  ASSERT_EQ(log.size(), 8u);
  // Both validator fields are empty, since the first round had nothing to send.
  EXPECT_EQ(log[0], "GET /files/tables/airports.csv||");
  // Takes the rest of the line after "etag ", which is 5 characters long. If "etag " is at p and
  // the line is etag "abc", the value starts at p+5, the newline is at p+10, and the length is 10
  // - 5 = 5, quotes included.
  const std::string etag = kept.substr(
      kept.find("etag ") + 5, kept.find('\n', kept.find("etag ")) - kept.find("etag ") - 5);
  // Entry 4 is the first request of the second round. The '|' after the tag makes sure that the
  // whole tag was sent and nothing was added to it.
  EXPECT_TRUE(log[4].starts_with("GET /files/tables/airports.csv|" + etag + "|")) << log[4];

  // A table that changed on the server comes again; the others still do not.
  serveTables(files, "San Francisco Intl Renamed");
  const testing::RunResult changed = testing::runTool(fetch);
  ASSERT_EQ(changed.status, kExitOk) << changed.err;
  EXPECT_EQ(testing::readText(files.data + "/airports.csv"),
            testing::readText(files.root + "/tables/airports.csv"));
  EXPECT_NE(changed.out.find("Fetched " + files.data + "/airports.csv"), std::string::npos);

  // Without the file, its validators are not sent: it comes whole.
  std::filesystem::remove(files.data + "/navaids.csv");
  // navaids.csv.etag is not removed by the test, so the fetch has to look for the table itself. If
  // it sent the validators, a 304 would leave the pilot with no table at all.
  ASSERT_EQ(testing::runTool(fetch).status, kExitOk);
  // The round must have ended with runways.csv for the count from the end below to be right.
  EXPECT_EQ(server.requests().back().substr(0, server.requests().back().find('|')),
            "GET /files/tables/runways.csv");
  const std::vector<std::string> last = server.requests();
  // From the end, the last round is runways, frequencies, navaids, airports, so navaids.csv is
  // third from last. Its two empty fields show a request without validators.
  EXPECT_EQ(last[last.size() - 3], "GET /files/tables/navaids.csv||");
  EXPECT_EQ(testing::readText(files.data + "/navaids.csv"),
            testing::readText(files.root + "/tables/navaids.csv"));
}

// Every failure: its message, exit status 2, the old file whole and nothing else left behind.
TEST(FetchCommand, AFailedDownloadSaysWhyAndLeavesTheOldFileWhole) {
  FetchFiles files;
  // The length matters to the /cut case below: 22 + 200000 + 1 = 200023 bytes, of which 100011
  // arrive and 100012 are missing. Changing this text changes the number in that message.
  const std::string text = "DATA BASED ON 011800Z\n" + std::string(200000, 'x') + "\n";
  files.serve("windtemp", text);
  // One byte over 1 MiB, the smallest size that must be refused.
  files.serve("big/windtemp", std::string((std::size_t{1} << 20) + 1, 'x'));
  testing::HttpTestServer server(files.root);
  ASSERT_TRUE(server.running());
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort());
  struct Case {
    std::string source;
    // Options added after the common ones; without --retries the command's own default applies.
    std::vector<std::string> more;
    std::string message;
    std::size_t requests;  // how many the server saw: retried or not
  };
  // The request counts show what is retried. 404, 403, a file over the limit and too many
  // redirects end after one attempt, though the default allows a retry. 503 with two retries makes
  // 3 requests, and a cut transfer with one retry makes 2. A refused connection never reaches the
  // server, so 0. The loop makes 6: the first request and the five redirects it may follow.
  const Case cases[] = {
      {server.address() + "/status/404", {}, "the server answered HTTP 404", 1},
      {server.address() + "/status/403", {}, "the server answered HTTP 403", 1},
      {server.address() + "/status/503",
       {"--retries", "2"},
       "the server answered HTTP 503 (after 3 attempts)",
       3},
      {server.address() + "/stall",
       {"--stall-timeout", "1", "--retries", "0"},
       "nothing received for 1 seconds",
       1},
      {refused, {"--retries", "0"}, "Couldn't connect to server", 0},
      {server.address() + "/cut",
       {"--retries", "1"},
       "transfer closed with 100012 bytes remaining to read (after 2 attempts)",
       2},
      {server.address() + "/files/big", {}, "larger than the limit of 1 MiB for winds aloft", 1},
      {server.address() + "/unsized/big", {}, "larger than the limit of 1 MiB for winds aloft", 1},
      {server.address() + "/loop", {}, "Maximum (5) redirects followed", 6},
  };
  const std::string out = files.data + "/windtemp.txt";
  for (const Case& c : cases) {
    // Written anew for each case, so that damage done by one case cannot show up in the next.
    testing::writeFile(out, kOld);
    // One server and one log serve all cases, so a case's own requests are the growth of the log.
    const std::size_t before = server.requests().size();
    std::vector<std::string> args = {"fetch", "windtemp", "--out", out, "--source", c.source};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const testing::RunResult run = testing::runTool(args);
    EXPECT_EQ(run.status, kExitFileFailed) << c.source;
    // The message names the full URL, including the defaults the command filled in: all regions,
    // the low levels and the 6 hour forecast.
    EXPECT_NE(run.err.find("vxdata: fetching " + c.source +
                           "/windtemp?region=all&level=low&fcst=06 failed: "),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.source << ": " << run.err;
    EXPECT_NE(run.err.find(out + " is left as it was"), std::string::npos) << run.err;
    EXPECT_EQ(testing::readText(out), kOld) << c.source;
    // Neither a partial download nor an .etag file may remain beside the old text.
    EXPECT_EQ(files.dataFiles(), std::set<std::string>{"windtemp.txt"}) << c.source;
    EXPECT_EQ(server.requests().size() - before, c.requests) << c.source;
  }
  // Without an old file, nothing is written.
  std::filesystem::remove(out);
  // The message ends differently here: with no earlier file there is nothing to be "left as it
  // was".
  const testing::RunResult run = testing::runTool(
      {"fetch", "windtemp", "--out", out, "--source", server.address() + "/status/404"});
  EXPECT_EQ(run.status, kExitFileFailed);
  EXPECT_NE(run.err.find("the server answered HTTP 404; nothing was written"), std::string::npos)
      << run.err;
  EXPECT_TRUE(files.dataFiles().empty());
}

// The counterpart of the failures above: the same command, with no --retries given, has to get
// through a server error that passes and through a redirect.
TEST(FetchCommand, TransientFailuresAreRetriedAndRedirectsFollowed) {
  FetchFiles files;
  files.serve("windtemp", "DATA BASED ON 011800Z\n");
  testing::HttpTestServer server(files.root);
  ASSERT_TRUE(server.running());
  const std::string out = files.data + "/windtemp.txt";
  for (const std::string prefix : {"/flaky/500", "/flaky/503", "/redirect"}) {
    // Starting from old text shows that success replaces the file and does not merely create it.
    testing::writeFile(out, kOld);
    const testing::RunResult run = testing::runTool(
        {"fetch", "windtemp", "--out", out, "--source", server.address() + prefix});
    EXPECT_EQ(run.status, kExitOk) << prefix << ": " << run.err;
    EXPECT_EQ(testing::readText(out), "DATA BASED ON 011800Z\n") << prefix;
  }
  // Each flaky address is asked twice with the same URL: the first answer failed and the repeat
  // succeeded. The redirect is one request to each address, and the second is the location the
  // server gave, which has no query.
  EXPECT_EQ(paths(server), (std::vector<std::string>{
                               "GET /flaky/500/windtemp?region=all&level=low&fcst=06",
                               "GET /flaky/500/windtemp?region=all&level=low&fcst=06",
                               "GET /flaky/503/windtemp?region=all&level=low&fcst=06",
                               "GET /flaky/503/windtemp?region=all&level=low&fcst=06",
                               "GET /redirect/windtemp?region=all&level=low&fcst=06",
                               "GET /files/windtemp",
                           }));
}

// One server and one certificate, fetched from three times: without --cacert, with the right file,
// and with a file that does not exist.
TEST(FetchCommand, AnUntrustedCertificateIsRefusedAndAcceptedWithCacert) {
  FetchFiles files;
  files.serve("windtemp", "DATA BASED ON 011800Z\n");
  const testing::TestCertificate certificate = testing::makeTestCertificate(files.dir.file(""));
  ASSERT_FALSE(certificate.certificate.empty()) << "openssl could not make a certificate";
  // With a certificate the server speaks HTTPS. The certificate is declared before the server and
  // so outlives it.
  testing::HttpTestServer server(files.root, &certificate);
  ASSERT_TRUE(server.running());
  const std::string out = files.data + "/windtemp.txt";
  testing::writeFile(out, kOld);
  const std::vector<std::string> fetch = {"fetch", "windtemp", "--out",
                                          out,     "--source", server.address() + "/files"};

  const testing::RunResult untrusted = testing::runTool(fetch);
  EXPECT_EQ(untrusted.status, kExitFileFailed);
  EXPECT_NE(untrusted.err.find("SSL certificate problem: self-signed certificate"),
            std::string::npos)
      << untrusted.err;
  // The check fails during the handshake, before any content is sent, and the old file is kept as
  // after any other failed transfer.
  EXPECT_EQ(testing::readText(out), kOld);

  std::vector<std::string> trusted = fetch;
  // The path has to be the last element, because the third run below replaces it through back().
  trusted.insert(trusted.end(), {"--cacert", certificate.certificate});
  const testing::RunResult run = testing::runTool(trusted);
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(testing::readText(out), "DATA BASED ON 011800Z\n");

  trusted.back() = files.dir.file("missing.pem");
  const testing::RunResult missing = testing::runTool(trusted);
  // A missing certificate file is a mistake in the command line, so the status is that of bad
  // input and not that of a failed transfer.
  EXPECT_EQ(missing.status, kExitBadInput);
  EXPECT_NE(missing.err.find("--cacert: " + files.dir.file("missing.pem") + ": no such file"),
            std::string::npos)
      << missing.err;
}

// Trusting a certificate and matching its name are separate checks. --cacert satisfies the first,
// and the second must still refuse the server.
TEST(FetchCommand, ACertificateForAnotherNameIsRefusedEvenWhenTrusted) {
  FetchFiles files;
  files.serve("windtemp", "DATA BASED ON 011800Z\n");
  // The certificate names mirror.example only, while the server is reached as 127.0.0.1.
  const testing::TestCertificate certificate =
      testing::makeTestCertificate(files.dir.file(""), "DNS:mirror.example");
  ASSERT_FALSE(certificate.certificate.empty()) << "openssl could not make a certificate";
  testing::HttpTestServer server(files.root, &certificate);
  ASSERT_TRUE(server.running());
  const std::string out = files.data + "/windtemp.txt";
  const testing::RunResult run =
      testing::runTool({"fetch", "windtemp", "--out", out, "--source", server.address() + "/files",
                        "--cacert", certificate.certificate});
  EXPECT_EQ(run.status, kExitFileFailed);
  EXPECT_NE(run.err.find("SSL: no alternative certificate subject name matches target host name "
                         "'127.0.0.1'"),
            std::string::npos)
      << run.err;
  // No old file was written in this test, so a file here could only have come from the refused
  // transfer.
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The proxy of the environment, as curl takes it: the server on 127.0.0.1 as the proxy of an
// address of the loopback network where nothing listens (so no name is looked up).
TEST(FetchCommand, TheProxyOfTheEnvironmentCarriesTheTransfer) {
  FetchFiles files;
  files.serve("windtemp", "DATA BASED ON 011800Z\n");
  testing::HttpTestServer server(files.root);
  ASSERT_TRUE(server.running());
  const std::string out = files.data + "/windtemp.txt";
  // Nothing answers at this address itself, so the fetch can succeed only by way of the proxy.
  const std::string target = "http://127.0.0.2:" + std::to_string(closedPort()) + "/files";
  ::setenv("http_proxy", server.address().c_str(), 1);
  ::unsetenv("no_proxy");
  ::unsetenv("NO_PROXY");
  // curl reads http_proxy in lower case only, and an entry in no_proxy could exempt the target.
  // That is why both spellings of no_proxy had to be cleared before this run.
  const testing::RunResult run =
      testing::runTool({"fetch", "windtemp", "--out", out, "--source", target});
  // Comes before the ASSERT, which leaves the test when it fails: the proxy settings would
  // otherwise stay in the environment for the tests that follow.
  testing::keepTransfersLocal();
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(testing::readText(out), "DATA BASED ON 011800Z\n");
  EXPECT_EQ(paths(server),
            std::vector<std::string>{"GET " + target + "/windtemp?region=all&level=low&fcst=06"});
}

// San Francisco, Monterey and Santa Barbara, with the stations SFO and MRY.
struct TripFiles {
  std::string nav;
  std::string trips;
  // Each point is name, identifier, latitude and longitude, with west positive: 122.375 is 122.375
  // W. The trip visits the points in the order given.
  explicit TripFiles(const FetchFiles& files,
                     const std::vector<std::tuple<std::string, std::string, float, float>>& points =
                         {{"SAN FRANCISC", "KSFO", 37.619f, 122.375f},
                          {"MONTEREY PEN", "KMRY", 36.587f, 121.843f},
                          {"SANTA BARBAR", "KSBA", 34.426f, 119.840f}})
      : nav(files.data + "/CAL.NAV"), trips(files.data + "/CAL.TRP") {
    std::vector<NavaidRecord> records;
    std::vector<std::string> names;
    for (const auto& [name, id, lat, lon] : points) {
      records.push_back(testing::navaid(name, id, lat, lon));
      // The trip refers to its points by name and not by identifier, which may be empty, as for
      // the North Pole below.
      names.push_back(name);
    }
    // Both files are made from this one table, so the points of the trip are entries of the navaid
    // file. The trip file holds a single trip, which is why the tests ask for --trip 1.
    const NavaidTable table = testing::tableOf(records);
    testing::writeFile(nav, testing::navaidFileBytes(table));
    testing::writeFile(trips, testing::tripFileBytes(table, {names}));
  }
};

TEST(FetchCommand, TheWindsAloftTextIsFetchedAndReadByWinds) {
  FetchFiles files;
  const TripFiles trip(files);
  files.serve("windtemp",
              "000\nFBUS31 KWNO 011959\nFD1US1\nDATA BASED ON 011800Z\n"
              "VALID 020000Z   FOR USE 2000-0300Z. TEMPS NEG ABV 24000\n\n"
              "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n"
              "SFO 2812 2915+11 2920+05 2925-01 2735-14 2745-26 275241 276250 771159\n"
              "MRY 2812 2915+11 2920+05 2925-01 2735-14 2745-26 275241 276250 771159\n");
  testing::HttpTestServer server(files.root);
  ASSERT_TRUE(server.running());
  const std::string out = files.data + "/fb.txt";
  // The region is given in capitals and must reach the server as "sfo", the form checked in the
  // request below.
  const testing::RunResult run = testing::runTool({"fetch", "windtemp", "--region", "SFO", "--out",
                                                   out, "--source", server.address() + "/files/"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(paths(server),
            std::vector<std::string>{"GET /files/windtemp?region=sfo&level=low&fcst=06"});
  // Feeds the fetched file to the command it is meant for, which shows more than equal bytes
  // would. No output name is given, and WINDS.TXT appears in the directory of the trip files.
  const testing::RunResult winds = testing::runTool(
      {"winds", "--nav", trip.nav, "--trips", trip.trips, "--trip", "1", "--fb", out});
  ASSERT_EQ(winds.status, kExitOk) << winds.err;
  EXPECT_TRUE(std::filesystem::exists(files.data + "/WINDS.TXT"));

  const testing::RunResult unknown =
      testing::runTool({"fetch", "windtemp", "--region", "mars", "--source", server.address()});
  EXPECT_EQ(unknown.status, kExitBadInput);
  EXPECT_NE(unknown.err.find("--region: \"mars\" is not one of all, us, bos"), std::string::npos)
      << unknown.err;
}

TEST(FetchCommand, MetarsAreFetchedForTheStationsGiven) {
  FetchFiles files;
  const std::string reports =
      "KAUS 011753Z 18012KT 10SM FEW040 29/18 A2995\nKHOU 011753Z 16010KT 10SM SCT035 28/20 "
      "A2996\n";
  files.serve("metar", reports);
  testing::HttpTestServer server(files.root);
  ASSERT_TRUE(server.running());
  const std::string out = files.data + "/metar.txt";
  // The identifiers are sent in capitals and in the order given, "kaus,KHOU" becoming KAUS,KHOU in
  // one request.
  const testing::RunResult run = testing::runTool({"fetch", "metar", "--ids", "kaus,KHOU", "--out",
                                                   out, "--source", server.address() + "/files"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(testing::readText(out), reports);
  EXPECT_EQ(paths(server), std::vector<std::string>{"GET /files/metar?ids=KAUS,KHOU&format=raw"});
  // vxdata metar reads what came.
  const std::string nav = files.data + "/TEXAS.NAV";
  NavaidRecord austin = testing::navaid("AUSTIN BERGS", "KAUS", 30.194f, 97.670f);
  austin.setElevation(542);
  NavaidRecord hobby = testing::navaid("HOUSTON HOBB", "KHOU", 29.646f, 95.279f);
  hobby.setElevation(46);
  testing::writeFile(nav, testing::navaidFileBytes(testing::tableOf({austin, hobby})));
  const testing::RunResult read = testing::runTool({"metar", "--nav", nav, out});
  ASSERT_EQ(read.status, kExitOk) << read.err;
  // From the report: 18012KT is wind from 180 at 12 knots, and the 29 of 29/18 is the temperature,
  // the 18 being the dew point.
  EXPECT_NE(read.out.find("KAUS: wind 180/12 kt, temperature 29 C"), std::string::npos) << read.out;
  EXPECT_NE(read.out.find("KHOU: wind 160/10 kt, temperature 28 C"), std::string::npos) << read.out;

  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Values just outside what is accepted: 11 where 10 retries are the most, and 0 seconds for the
  // stall, though 0 is allowed for --retries. The & in K&X would start another parameter in the
  // query. A trailing comma leaves an empty identifier, which is refused and not dropped. With no
  // options at all, the message has to name --ids.
  const Case refused[] = {
      {{"--ids", "KAUS,K&X"}, "--ids: \"K&X\" is not a station identifier"},
      {{"--ids", "KAUS,"}, "--ids: \"\" is not a station identifier"},
      {{}, "--ids"},
      {{"--ids", "KAUS", "--source", "ftp://127.0.0.1/"},
       "--source: \"ftp://127.0.0.1/\" is not an http"},
      {{"--ids", "KAUS", "--retries", "11"},
       "--retries: \"11\" is not a whole number from 0 to 10"},
      {{"--ids", "KAUS", "--stall-timeout", "0"}, "--stall-timeout: \"0\" is not a whole number"},
      // An option of another product.
      {{"--ids", "KAUS", "--dir", "/tmp"}, "--dir: is not an option of vxdata fetch metar"},
  };
  for (const Case& c : refused) {
    std::vector<std::string> args = {"fetch", "metar", "--out", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing::RunResult bad = testing::runTool(args);
    EXPECT_EQ(bad.status, kExitBadInput) << c.message;
    EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
  }
  // Still only the one request of the good fetch: every refusal above came before anything was
  // sent.
  EXPECT_EQ(server.requests().size(), 1u);
  // An option in the place of the product counts as no product, so both command lines get the same
  // message.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"fetch"}, std::vector<std::string>{"fetch", "--ids", "KAUS"}}) {
    const testing::RunResult none = testing::runTool(args);
    EXPECT_EQ(none.status, kExitBadInput);
    EXPECT_NE(none.err.find("fetch: needs one of airports, gfs, windtemp, metar"),
              std::string::npos)
        << none.err;
  }
  const testing::RunResult noProduct = testing::runTool({"fetch", "charts"});
  EXPECT_EQ(noProduct.status, kExitBadInput);
  EXPECT_NE(noProduct.err.find("\"charts\" is not one of airports, gfs, windtemp, metar"),
            std::string::npos);
}

// u and v from 063 at 21.7 knots at every level over the box, as the filter would cut it.
void serveGrib(const FetchFiles& files, const std::string& run, const std::string& name,
               long runDate, long runTime, long step, const testing::GribGrid& grid) {
  // Mirrors the query: dir=/gfs.20240501/06/atmos with file=NAME is answered from
  // srv/gfs/gfs.20240501/06/atmos/NAME. A run that is not served this way is answered with 404.
  const std::string path = files.root + "/gfs/" + run + "/atmos/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::vector<testing::GribMessage> messages;
  for (const long level : {1000, 850, 700, 500, 300, 200}) {
    // In metres per second, u toward the east and v toward the north. The speed is sqrt(100 + 25)
    // = 11.18 m/s, or 21.7 knots. Both are negative, so the air moves west and south, which is
    // wind from the east-northeast, 063.
    for (const auto& [field, value] : {std::pair{"u", -10.0}, std::pair{"v", -5.0}}) {
      testing::GribMessage m;
      m.shortName = field;
      m.levelHpa = level;
      m.runDate = runDate;
      m.runTime = runTime;
      m.stepHours = step;
      // The value is copied into the function, because the messages are used after this loop has
      // ended and a reference would dangle.
      m.byLatitude = [v = value](double) { return v; };
      messages.push_back(m);
    }
  }
  testing::writeGribMessages(path, grid, messages);
}

// Finds a parameter only behind an '&', so not the first one after the '?'. The leading '&' and
// the '=' keep a key from matching inside a longer name.
std::string queryValue(const std::string& request, const std::string& key) {
  const auto at = request.find("&" + key + "=");
  // A word that no parameter here has as its value, so a missing parameter can be told from an
  // empty one.
  if (at == std::string::npos) return "(none)";
  // The 2 stands for the '&' and the '='. For "&toplat=38.75&" found at p, the value starts at p +
  // 6 + 2.
  const auto start = at + key.size() + 2;
  // The value ends at the next parameter or at the '|' before the validators, since callers pass
  // both whole log lines and lines already cut by paths(). With neither, it runs to the end of the
  // line.
  return request.substr(start, request.find_first_of("&|", start) - start);
}

TEST(FetchCommand, TheForecastFallsBackRunByRunAndRunsWinds) {
  FetchFiles files;
  const TripFiles trip(files);
  // The run of 12Z is not out yet; the run of 06Z has the hours around 12:30Z.
  for (const long step : {6, 7})
    serveGrib(files, "gfs.20240501/06", "gfs.t06z.pgrb2.0p25.f00" + std::to_string(step), 20240501,
              600, step, {39, 237, 33, 242, 21, 25});
  // The two files served cover 39 to 33 north and 237 to 242 east, which is 123 to 118 west. At a
  // quarter of a degree that is 25 rows of 21 columns, and the whole route lies inside.
  testing::HttpTestServer server(files.root);
  ASSERT_TRUE(server.running());
  const testing::RunResult run = testing::runTool(
      {"fetch", "gfs", "--nav", trip.nav, "--trips", trip.trips, "--trip", "1", "--time",
       "2024-05-01T12:30Z", "--winds", "--source", server.address() + "/gfs"});
  ASSERT_EQ(run.status, kExitOk) << run.err << run.out;
  const std::vector<std::string> log = paths(server);
  // 12:30Z lies between two whole hours. For the run of 12Z these are hours 0 and 1, and the first
  // 404 ends that run without asking for hour 1. For the run of 06Z they are hours 6 and 7. That
  // makes 1 + 2 requests.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_TRUE(log[0].starts_with(
      "GET /gfs?dir=%2Fgfs.20240501%2F12%2Fatmos&file=gfs.t12z.pgrb2.0p25.f000&var_UGRD=on"))
      << log[0];
  EXPECT_TRUE(log[1].starts_with(
      "GET /gfs?dir=%2Fgfs.20240501%2F06%2Fatmos&file=gfs.t06z.pgrb2.0p25.f006&"))
      << log[1];
  EXPECT_TRUE(log[2].starts_with(
      "GET /gfs?dir=%2Fgfs.20240501%2F06%2Fatmos&file=gfs.t06z.pgrb2.0p25.f007&"))
      << log[2];
  for (const std::string& request : log) {
    for (const char* field :
         {"var_UGRD", "var_VGRD", "var_TMP", "var_HGT", "lev_1000_mb", "lev_500_mb", "lev_200_mb"})
      EXPECT_EQ(queryValue(request, field), "on") << request;
    // The request picks its levels: 1000, 500 and 200 hPa are asked for, 150 is not.
    EXPECT_EQ(queryValue(request, "lev_150_mb"), "(none)") << request;
    // The latitudes fit a margin of one degree, then rounding outward to a quarter: 37.619 + 1 =
    // 38.619 gives 38.75, and 34.426 - 1 = 33.426 gives 33.25. The margin in longitude is wider:
    // one degree west of -122.375 would only give -123.50.
    EXPECT_EQ(queryValue(request, "toplat"), "38.75");
    EXPECT_EQ(queryValue(request, "bottomlat"), "33.25");
    // West is negative in the query, the opposite of the navaid file: 122.375 there is -122.375
    // here.
    EXPECT_EQ(queryValue(request, "leftlon"), "-123.75");
    EXPECT_EQ(queryValue(request, "rightlon"), "-118.50");
  }
  EXPECT_NE(run.out.find("The run of 2024-05-01T12:00Z is not complete: gfs.t12z.pgrb2.0p25.f000 "
                         "is not there (HTTP 404); trying the run before."),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Fetched the forecast of the run of 2024-05-01T06:00Z, forecast hours 6 "
                         "and 7"),
            std::string::npos)
      << run.out;
  // The file holds both hours; winds read it and wrote WINDS.TXT for 12:30Z.
  const std::string winds = testing::readText(files.data + "/WINDS.TXT");
  EXPECT_NE(
      winds.find("SOURCE GRIB2 kwbc gfs.grib2\nRUN 2024-05-01T06:00Z\nVALID 2024-05-01T12:30Z\n"),
      std::string::npos)
      << winds;
  // Three points make two legs.
  EXPECT_NE(run.out.find("Wrote the winds of 2 legs of trip 1"), std::string::npos) << run.out;
}

TEST(FetchCommand, TheForecastBoxCrossesTheAntimeridianAndTakesAllLongitudesAtAPole) {
  struct Case {
    const char* what;
    std::vector<std::tuple<std::string, std::string, float, float>> points;
    std::vector<const char*> box;  // toplat, bottomlat, leftlon, rightlon
  };
  // West-positive longitudes as the navaid file keeps them.
  const Case cases[] = {
      {"Fiji to Samoa",
       {{"NADI", "NFFN", -17.75f, -177.4f}, {"APIA", "NSFA", -13.8f, 171.8f}},
       {"-12.75", "-18.75", "176.25", "189.50"}},
      {"over the Arctic",
       {{"ALERT", "CYLT", 82.5f, 62.3f}, {"NORTH POLE", "", 89.4f, 0.0f}},
       {"90.00", "81.50", "0.00", "359.75"}},
  };
  for (const Case& c : cases) {
    FetchFiles files;
    const TripFiles trip(files, c.points);
    // This grid covers neither route. That does not matter here, where only the query and the
    // copied bytes are checked and no winds are computed.
    serveGrib(files, "gfs.20240501/12", "gfs.t12z.pgrb2.0p25.f000", 20240501, 1200, 0,
              {10, 0, 0, 10, 3, 3});
    testing::HttpTestServer server(files.root);
    ASSERT_TRUE(server.running());
    // The command to run next quotes the name for the shell.
    const std::string out = files.data + "/pilot's trip.grib2";
    // No --time is given: the fetch asks for hour 0 of the run of 12Z, and the suggested command
    // names 12:00Z.
    const testing::RunResult run =
        testing::runTool({"fetch", "gfs", "--nav", trip.nav, "--trips", trip.trips, "--trip", "1",
                          "--out", out, "--source", server.address() + "/gfs"});
    ASSERT_EQ(run.status, kExitOk) << c.what << ": " << run.err;
    const std::vector<std::string> log = server.requests();
    // A time on the whole hour needs one file, where 12:30Z above needed two.
    ASSERT_EQ(log.size(), 1u) << c.what;
    EXPECT_EQ(queryValue(log[0], "toplat"), c.box[0]) << c.what;
    EXPECT_EQ(queryValue(log[0], "bottomlat"), c.box[1]) << c.what;
    EXPECT_EQ(queryValue(log[0], "leftlon"), c.box[2]) << c.what;
    EXPECT_EQ(queryValue(log[0], "rightlon"), c.box[3]) << c.what;
    EXPECT_EQ(
        testing::readBytes(out),
        testing::readBytes(files.root + "/gfs/gfs.20240501/12/atmos/gfs.t12z.pgrb2.0p25.f000"));
    // Inside single quotes the shell takes an apostrophe only by closing the quotes, adding an
    // escaped one and opening them again, hence the sequence '\'' in the expected text. The space
    // needs the quotes as well.
    EXPECT_NE(run.out.find("Next: vxdata winds --nav " + trip.nav + " --trips " + trip.trips +
                           " --trip 1 --grib '" + files.data +
                           "/pilot'\\''s trip.grib2' --time 2024-05-01T12:00Z\n"),
              std::string::npos)
        << run.out;
  }
}

// Both halves share one server, so the log at the end also shows that the second command sent
// nothing.
TEST(FetchCommand, NoCompleteRunLeavesTheOldForecastAndATimeTooFarIsRefused) {
  FetchFiles files;
  const TripFiles trip(files);
  // An error page where the forecast should be is no forecast either.
  files.serve("gfs/gfs.20240501/06/atmos/gfs.t06z.pgrb2.0p25.f006", "<html>no data</html>\n");
  testing::HttpTestServer server(files.root);
  ASSERT_TRUE(server.running());
  // No --out is passed, so this has to be the name the command chooses itself, beside the navaid
  // file.
  const std::string out = files.data + "/gfs.grib2";
  testing::writeFile(out, kOld);
  const std::vector<std::string> fetch = {
      "fetch",    "gfs",    "--nav", trip.nav,   "--trips",
      trip.trips, "--trip", "1",     "--source", server.address() + "/gfs"};
  std::vector<std::string> args = fetch;
  args.insert(args.end(), {"--time", "2024-05-01T12:00Z"});
  const testing::RunResult run = testing::runTool(args);
  EXPECT_EQ(run.status, kExitFileFailed);
  EXPECT_NE(
      run.err.find("no run of the last 24 hours has the forecast for 2024-05-01T12:00Z yet; " +
                   out + " is left as it was"),
      std::string::npos)
      << run.err;
  // The page comes with a successful status, so only a look at the content can reject it. The
  // reason for passing over a run goes to standard output, the final failure to the error stream.
  EXPECT_NE(run.out.find("gfs.t06z.pgrb2.0p25.f006 is not a GRIB file"), std::string::npos)
      << run.out;
  EXPECT_EQ(testing::readText(out), kOld);
  const std::vector<std::string> log = paths(server);
  ASSERT_EQ(log.size(), 4u);
  // Each step back is a run 6 hours older, so the same valid time is 6 forecast hours further on:
  // 0, 6, 12 and then 18.
  const char* const runs[] = {"12%2Fatmos&file=gfs.t12z.pgrb2.0p25.f000",
                              "06%2Fatmos&file=gfs.t06z.pgrb2.0p25.f006",
                              "00%2Fatmos&file=gfs.t00z.pgrb2.0p25.f012"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(log[i].find(runs[i]), std::string::npos) << log[i];
  }
  // The fourth run is on the day before, so the date in the directory has to change along with the
  // hour: 12:00Z on 1 May is hour 18 of the run of 18Z on 30 April.
  EXPECT_NE(log[3].find("dir=%2Fgfs.20240430%2F18%2Fatmos&file=gfs.t18z.pgrb2.0p25.f018"),
            std::string::npos)
      << log[3];

  // Starts again from the common arguments, so that the earlier --time is not passed as well.
  args = fetch;
  args.insert(args.end(), {"--time", "2024-05-17T12:01Z"});
  const testing::RunResult far = testing::runTool(args);
  EXPECT_EQ(far.status, kExitBadInput);
  // 384 hours are 16 days, so the last time allowed is 2024-05-17T12:00Z, and this one is a minute
  // past it.
  EXPECT_NE(far.err.find("--time: 2024-05-17T12:01Z is more than 384 hours after the newest run "
                         "(2024-05-01T12:00Z)"),
            std::string::npos)
      << far.err;
  EXPECT_EQ(server.requests().size(), 4u);
}

}  // namespace
}  // namespace vx
