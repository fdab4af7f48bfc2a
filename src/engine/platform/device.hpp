#pragma once
// Device services the game asks for: quitting, opening a web address, vibrating. The
// headless platform only records the requests; the window platform also acts on them.
#include <functional>
#include <string>
#include <vector>

namespace wf {

class Device {
 public:
  struct Request {
    std::string kind;  // "quit", "openURL", "vibrate"
    std::string argument;
  };

  void quit() { record("quit", ""); }
  void openURL(const std::string& url) { record("openURL", url); }
  void vibrate() { record("vibrate", ""); }

  bool quitRequested() const { return quitRequested_; }
  const std::vector<Request>& requests() const { return requests_; }
  /// The window platform acts on requests here (open the browser, rumble a gamepad).
  void setHandler(std::function<void(const Request&)> h) { handler_ = std::move(h); }

 private:
  void record(std::string kind, std::string arg) {
    if (kind == "quit") quitRequested_ = true;
    requests_.push_back({std::move(kind), std::move(arg)});
    if (handler_) handler_(requests_.back());
  }
  std::vector<Request> requests_;
  std::function<void(const Request&)> handler_;
  bool quitRequested_ = false;
};

}  // namespace wf
