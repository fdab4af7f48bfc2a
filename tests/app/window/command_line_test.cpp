// The command line refuses what it cannot use with one message and status 2, before
// any window opens; a machine with no display is sent to the headless sim.
#include <gtest/gtest.h>

#include <fstream>

#include "window_test_support.hpp"

namespace wf::test {
namespace {

int lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n + (!s.empty() && s.back() != '\n');
}

TEST(CommandLine, BadInputsGiveOneMessageAndStatusTwo) {
  ScratchDir dir{"cli"};
  std::filesystem::create_directories(dir / "broken/scenes");
  std::ofstream(dir / "broken/scenes/0_bad.json") << "{ \"objects\": [ { \"name\": \"A\", \"components\": [ { \"type\": \"NoSuchThing\" } ] } ] }";
  std::ofstream(dir / "script.json") << "{ \"events\": [ { \"frame\": 0, \"key\": \"Fire\", \"down\": true } ] }";
  struct Case {
    const char* name;
    std::string args;
    const char* says;  // a piece of the message
  };
  const Case cases[] = {
      {"unknown option", "--wings 3", "--wings"},
      {"size without a height", "--size 1280x", "expected WIDTHxHEIGHT"},
      {"size with letters", "--size bigxwide", "expected WIDTHxHEIGHT"},
      {"size too small", "--size 10x10", "expected WIDTHxHEIGHT"},
      {"missing data folder", "--data " + shellQuote((dir / "nowhere").string()), "does not exist"},
      {"bad scene file in the data", "--data " + shellQuote((dir / "broken").string()), "NoSuchThing"},
      {"scene that is not there", "--scene 42", "no scene 42"},
      {"screenshot delay without a screenshot", "--after 2", "--screenshot"},
      {"negative delay", "--screenshot x.png --after -1", "--after"},
      {"input script that is not there", "--input " + shellQuote((dir / "none.json").string()), "--input"},
      {"bad input script", "--input " + shellQuote((dir / "script.json").string()), "event 0"},
      {"sim: unknown option", "sim --frams 3", "--frams"},
      {"sim: no frames", "sim --frames 0", "--frames"},
  };
  for (const Case& c : cases) {
    CommandResult r = runCommand("timeout 60 " + wingfire() + " " + c.args);
    EXPECT_EQ(r.status, 2) << c.name << ": " << r.output;
    EXPECT_EQ(lines(r.output), 1) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << ": " << r.output;
    EXPECT_EQ(r.output.rfind("wingfire: ", 0), 0u) << c.name << ": " << r.output;
  }
}

TEST(CommandLine, HelpAndVersionSucceed) {
  CommandResult help = runCommand(wingfire() + " --help");
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--size", "--fullscreen", "--save-dir", "--data", "--stats", "--screenshot", "--input", "sim"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  CommandResult version = runCommand(wingfire() + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("wingfire ", 0), 0u) << version.output;
}

TEST(CommandLine, NoDisplayPointsToTheSim) {
  CommandResult r = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent ALSOFT_DRIVERS=null timeout 60 " +
                           wingfire() + " --quit-after 5");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("wingfire sim"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace wf::test
