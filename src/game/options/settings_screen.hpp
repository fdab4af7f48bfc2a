#pragma once
// The settings screen, reachable from the main menu and the battle's pause screen: pages
// of rows made from the player's settings and key bindings (engine/settings), a
// "press a key" capture that warns when the control already does something else, and a
// notice when the preference store lives in memory. Every row reads the store as it is
// drawn and writes it when changed; nothing is kept here.
//
// In data: SettingsScreen on an active object whose `screen` child (a modal canvas with
// a Panel) Open shows; each page object carries a SettingsPage naming its rows; rows
// are copied from the three row templates at creation.
#include <string>
#include <vector>

#include "core/color.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class Text;
class Selectable;
struct ActionInfo;

/// The rows of one page, in order: a setting by the name after "Settings." in its key
/// ("MasterVolume"), "WindowSize" for the window size, or an action ("Fire") for its
/// bindings.
class SettingsPage : public Component {
 public:
  std::vector<std::string> entries;
  /// Rows the browser page adds after `entries` (the render scale: the desktop's pages
  /// stay as they were).
  std::vector<std::string> browserEntries;
  float firstRow = 0;    // where the first row's top sits in the page (canvas units, down)
  float rowHeight = 46;  // from one row to the next
  /// Rows run down the first column, then the next (each column an equal share of the
  /// page's width, `columnGap` units apart), so thumb-sized rows fit the page.
  int columns = 1;
  float columnGap = 40;
  static void describe(TypeBuilder& t);
};

class SettingsScreen : public Component {
 public:
  Ref<Object> screen;                            // shown by Open, hidden by Close
  std::vector<Ref<Object>> pages;                // objects with a SettingsPage; one shown at a time
  std::vector<Ref<Object>> tabs;                 // one button per page, coloured while its page shows
  Ref<Object> sliderRow, choiceRow, bindingRow;  // row templates
  Color tabColor{0.2f, 0.28f, 0.42f, 1}, openTabColor{0.2f, 0.42f, 0.78f, 1};
  Ref<Text> notSaved;      // shown while the store is in memory
  Ref<Text> warning;       // a binding's conflict, for a few seconds
  Ref<Object> captureBox;  // shown while waiting for a key
  Ref<Text> captureText;
  float warningSeconds = 4;
  /// Tabs (indices into `tabs`) of the keyboard and gamepad pages: on a touch-first
  /// device they show only once a key or a gamepad button has been used.
  std::vector<int> keyTabs;
  /// Entries the browser has no use for (the page owns the screen): left out there.
  std::vector<std::string> notInBrowser;

  static void describe(TypeBuilder& t);
  void onCreate() override;
  void update() override;

  void Open();
  void Close();
  void ShowPage(int page);
  /// Every binding back to its default.
  void ResetControls();

  /// Waits for the next key or button for one slot of an action (a binding button's
  /// press); `from` gets the focus back afterwards.
  void StartCapture(const ActionInfo& action, int slot, Selectable* from);
  bool capturing() const { return captureAction_ != nullptr; }

 private:
  void buildRows(Object& page, const SettingsPage& entries);
  /// Shows or hides the keyboard and gamepad tabs as the devices used say.
  void showKeyTabs();
  void endCapture();
  void warn(const std::string& text);

  int page_ = 0;
  const ActionInfo* captureAction_ = nullptr;
  int captureSlot_ = 0;
  uint64_t captureFrame_ = 0;
  Ref<Selectable> captureFrom_;
  double warningUntil_ = 0;
};

}  // namespace wf
