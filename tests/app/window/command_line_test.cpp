// The command line refuses what it cannot use with one message and status 2, before
// any window opens; a machine with no display is sent to the headless sim.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
  std::ofstream(dir / "broken/scenes/0_bad.json")
      << "{ \"objects\": [ { \"name\": \"A\", \"components\": [ { \"type\": \"NoSuchThing\" } ] } ] }";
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
      {"delay not a number", "--screenshot x.png --after nan",
       "--after: expected a number from 0 to 1000000000, got 'nan'"},
      {"endless quit time", "--quit-after inf", "--quit-after: expected a number"},
      {"fixed frame rate not a number", "--fixed-fps nan", "--fixed-fps: expected a number from 1 to 1000, got 'nan'"},
      {"negative seed", "--seed -5", "--seed: expected a whole number from 0"},
      {"a device for a scene file", "--scene-file /dev/zero", "/dev/zero is not a regular file"},
      {"input script that is not there", "--input " + shellQuote((dir / "none.json").string()), "--input"},
      {"bad input script", "--input " + shellQuote((dir / "script.json").string()), "event 0"},
      {"sim: unknown option", "sim --frams 3", "--frams"},
      {"sim: no frames", "sim --frames 0", "--frames"},
      // The window's options are the window's, wherever they stand beside `sim`.
      {"a window option before sim", "--scene 3 sim --frames 1", "--scene is an option of the window"},
      {"a window option after sim", "sim --frames 1 --stats", "--stats is an option of the window"},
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
  for (const char* option :
       {"--size", "--fullscreen", "--save-dir", "--data", "--stats", "--screenshot", "--input", "sim"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  CommandResult version = runCommand(wingfire() + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("wingfire ", 0), 0u) << version.output;
}

// The data folder is the one option both take, before `sim` or after it.
TEST(CommandLine, TheDataFolderGoesBeforeOrAfterSim) {
  const std::string data = shellQuote(WINGFIRE_DATA_DIR);
  for (const std::string& args : {"--data " + data + " sim --frames 1", "sim --frames 1 --data " + data}) {
    CommandResult r = runCommand("timeout 60 " + wingfire() + " " + args + " --report /dev/null");
    EXPECT_EQ(r.status, 0) << args << ": " << r.output;
  }
}

// An installed game has no docs folder: the message points at the sim's own help, and
// every line on the terminal is ours (the display library's probing stays off it).
TEST(CommandLine, NoDisplayPointsToTheSimsHelp) {
  CommandResult r = runCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent ALSOFT_DRIVERS=null timeout 60 " +
      wingfire() + " --quit-after 5");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("wingfire sim --help"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("docs/"), std::string::npos) << r.output;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) EXPECT_EQ(line.rfind("wingfire: ", 0), 0u) << "not ours: " << line;
}

}  // namespace
}  // namespace wf::test
