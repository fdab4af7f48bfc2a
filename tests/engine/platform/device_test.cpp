#include <gtest/gtest.h>

#include "engine/platform/device.hpp"

namespace wf {
namespace {

// Only plain web pages go to the browser: nothing that could start a program or open
// a local file.
TEST(Device, OnlyHttpAndHttpsAddressesAreWebAddresses) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {
      {"https://wingfire.example/privacy-policy", true},
      {"http://wingfire.example", true},
      {"HTTPS://WINGFIRE.EXAMPLE/Store?id=1&x=%20", true},
      {"", false},
      {"https://", false},             // no host
      {"https:///etc/passwd", false},  // no host either
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"ftp://wingfire.example", false},
      {"https://wingfire.example/a b", false},  // a space would split a command line
      {"https://wingfire.example/\n", false},
      {" https://wingfire.example", false},
      {"httpsx://wingfire.example", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << '"' << c.url << '"';
}

}  // namespace
// A long flight vibrates thousands of times: a run of equal requests is kept once with
// its count and still reads back as every request in order.
TEST(Device, RepeatedRequestsReadBackInOrderFromOneEntryPerRun) {
  Device d;
  for (int i = 0; i < 3; ++i) d.vibrate();
  d.openURL("https://wingfire.example");
  d.vibrate();
  std::vector<std::string> seen;
  for (const Device::Request& r : d.requests()) seen.push_back(r.kind + r.argument);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"vibrate", "vibrate", "vibrate", "openURLhttps://wingfire.example", "vibrate"}));
  EXPECT_EQ(d.requests().size(), 5u);
  EXPECT_EQ(d.requests().runs().size(), 3u);
  EXPECT_EQ(d.requests().back().kind, "vibrate");
}

}  // namespace wf
