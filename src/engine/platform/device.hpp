#pragma once
// Device services the game asks for: quitting, opening a web address, vibrating. The
// headless platform only records the requests; the window platform also acts on them.
// The record keeps a run of equal requests as one entry and its count (a long flight
// vibrates thousands of times), and reads back as the full list.
#include <cctype>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wf {

/// An address the browser may be sent to: "http://" or "https://" (any case), a host,
/// and no spaces or control characters. Anything else (file:, a program's own scheme)
/// could make the browser start something else.
inline bool isWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  const size_t rest = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (rest == 0 || url.size() == rest || url[rest] == '/') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

class Device {
 public:
  struct Request {
    std::string kind;  // "quit", "openURL", "vibrate"
    std::string argument;
  };

  /// A web page leaves the game, so it is opened only for a person: in a frame where a
  /// press, click, key or button reached the game, one page a frame, and the same page
  /// not again within a second (a press held or repeated does not open it twice). Anything
  /// else (data calling a link every frame) is refused and counted.
  static constexpr double kLinkSpacingSeconds = 1.0;

  void quit() { record("quit", ""); }
  void openURL(const std::string& url) {
    const bool again = url == lastUrl_ && now_ - lastLink_ < kLinkSpacingSeconds;
    if (!personPressed_ || linkThisFrame_ || again) {
      ++refusedLinks_;
      return;
    }
    linkThisFrame_ = true;
    lastLink_ = now_;
    lastUrl_ = url;
    record("openURL", url);
  }
  /// The engine says, each frame, whether a person pressed something and the real time.
  void beginFrame(bool personPressed, double realTime) {
    personPressed_ = personPressed;
    linkThisFrame_ = false;
    now_ = realTime;
  }
  /// Calls between frames come from the program itself (tests, the platform), not data.
  void endFrame() {
    personPressed_ = true;
    linkThisFrame_ = false;
  }
  /// Links refused since the last call (the engine logs the first of a scene).
  int takeRefusedLinks() { return std::exchange(refusedLinks_, 0); }
  void vibrate() { record("vibrate", ""); }

  /// The requests in order, a run of equal ones repeated as many times as it was made.
  class Requests {
   public:
    struct Run {
      Request request;
      size_t count = 1;
    };
    class iterator {
     public:
      using value_type = Request;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      iterator(const Run* run, size_t repeat) : run_(run), repeat_(repeat) {}
      const Request& operator*() const { return run_->request; }
      const Request* operator->() const { return &run_->request; }
      iterator& operator++() {
        if (++repeat_ == run_->count) ++run_, repeat_ = 0;
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
      }
      bool operator==(const iterator&) const = default;

     private:
      const Run* run_ = nullptr;
      size_t repeat_ = 0;
    };
    iterator begin() const { return {runs_.data(), 0}; }
    iterator end() const { return {runs_.data() + runs_.size(), 0}; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Request& back() const { return runs_.back().request; }
    const std::vector<Run>& runs() const { return runs_; }

   private:
    friend class Device;
    std::vector<Run> runs_;
    size_t size_ = 0;
  };

  bool quitRequested() const { return quitRequested_; }
  /// The game runs in a browser page: the page owns the screen (no window size, vertical
  /// sync or fullscreen of ours) and a page cannot close itself.
  bool inBrowser() const { return inBrowser_; }
  void setInBrowser(bool on) { inBrowser_ = on; }
  /// The screen is touched first (a phone or tablet): pages for keyboards and gamepads
  /// wait until one is used.
  bool touchFirst() const { return touchFirst_; }
  void setTouchFirst(bool on) { touchFirst_ = on; }
  const Requests& requests() const { return requests_; }
  /// The window platform acts on requests here (open the browser, rumble a gamepad).
  void setHandler(std::function<void(const Request&)> h) { handler_ = std::move(h); }

 private:
  void record(std::string kind, std::string arg) {
    if (kind == "quit") quitRequested_ = true;
    auto& runs = requests_.runs_;
    if (!runs.empty() && runs.back().request.kind == kind && runs.back().request.argument == arg)
      ++runs.back().count;
    else
      runs.push_back({{std::move(kind), std::move(arg)}});
    ++requests_.size_;
    if (handler_) handler_(requests_.back());
  }
  Requests requests_;
  std::function<void(const Request&)> handler_;
  bool quitRequested_ = false;
  bool inBrowser_ = false, touchFirst_ = false;
  bool personPressed_ = true;  // outside a frame (tests calling it directly): a person's call
  bool linkThisFrame_ = false;
  double now_ = 0, lastLink_ = 0;
  std::string lastUrl_;
  int refusedLinks_ = 0;
};

}  // namespace wf
