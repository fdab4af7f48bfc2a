/*
 * Builds the rows of the settings pages once, at creation, by matching entry names to actions or
 * settings and copying a row template for each match, then runs the tabs, the key capture and the
 * short messages. buildRows gives a row's controls the name of their setting or action, and the
 * controls read and write the values from there. A capture starts in StartCapture and ends in
 * endCapture, with update writing the binding in between; a non-null captureAction_ is what marks
 * it as running.
 */
#include "options/settings_screen.hpp"

#include <algorithm>
#include <cctype>

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_code.hpp"
#include "engine/platform/device.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/bindings.hpp"
#include "engine/settings/settings.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "options/setting_row.hpp"

namespace wf {

namespace {

std::string upper(std::string s) {
  // toupper is undefined for negative values other than EOF, and a plain char can hold them, hence
  // the cast to unsigned char. It works byte by byte, so it suits ASCII labels.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The row's label: the Text of its child "Label".
void setLabel(Object& row, const std::string& text) {
  if (Object* label = row.find("Label"))
    if (Text* t = label->getComponent<Text>()) t->setText(text);
}

}  // namespace

void SettingsPage::describe(TypeBuilder& t) {
  t.name("SettingsPage");
  t.field("entries", &SettingsPage::entries);
  t.field("browserEntries", &SettingsPage::browserEntries);
  t.field("firstRow", &SettingsPage::firstRow);
  t.field("rowHeight", &SettingsPage::rowHeight);
  t.field("columns", &SettingsPage::columns).range(1, 4);
  t.field("columnGap", &SettingsPage::columnGap);
}

void SettingsScreen::describe(TypeBuilder& t) {
  t.name("SettingsScreen");
  t.stage(Stage::Ui);
  t.field("screen", &SettingsScreen::screen);
  t.field("pages", &SettingsScreen::pages);
  t.field("tabs", &SettingsScreen::tabs);
  t.field("sliderRow", &SettingsScreen::sliderRow);
  t.field("choiceRow", &SettingsScreen::choiceRow);
  t.field("bindingRow", &SettingsScreen::bindingRow);
  t.field("tabColor", &SettingsScreen::tabColor);
  t.field("openTabColor", &SettingsScreen::openTabColor);
  t.field("notSaved", &SettingsScreen::notSaved);
  t.field("warning", &SettingsScreen::warning);
  t.field("captureBox", &SettingsScreen::captureBox);
  t.field("captureText", &SettingsScreen::captureText);
  t.field("warningSeconds", &SettingsScreen::warningSeconds);
  t.field("keyTabs", &SettingsScreen::keyTabs);
  t.field("notInBrowser", &SettingsScreen::notInBrowser);
  t.state("page", &SettingsScreen::page_);
  t.state("captureSlot", &SettingsScreen::captureSlot_);
  t.operation("Open", &SettingsScreen::Open);
  t.operation("Close", &SettingsScreen::Close);
  t.operation("ShowPage", &SettingsScreen::ShowPage);
  t.operation("ResetControls", &SettingsScreen::ResetControls);
}

void SettingsScreen::onCreate() {
  for (const Ref<Object>& p : pages)
    if (Object* page = p.get())
      if (const SettingsPage* entries = page->getComponent<SettingsPage>()) buildRows(*page, *entries);
  // Comes after the rows are built and leaves the first page active and the others hidden. A page
  // without a SettingsPage gets no rows but still takes up its index.
  ShowPage(0);
}

void SettingsScreen::buildRows(Object& page, const SettingsPage& entries) {
  // A copy, because the browser branch edits the list while the page's own entries stay as the
  // data gave them.
  std::vector<std::string> shown = entries.entries;
  if (engine().device().inBrowser()) {
    std::erase_if(shown, [&](const std::string& e) {
      return std::find(notInBrowser.begin(), notInBrowser.end(), e) != notInBrowser.end();
    });
    // Added after the removal, so notInBrowser does not filter these.
    shown.insert(shown.end(), entries.browserEntries.begin(), entries.browserEntries.end());
  }
  const int columns = std::max(1, entries.columns);
  // Rounded up: 7 entries in 2 columns give (7 + 1) / 2 = 4, so 4 rows and then 3. Names skipped
  // below still count here, which can leave the last column shorter.
  const size_t perColumn = (shown.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
  size_t placed = 0;
  float y = entries.firstRow;
  for (const std::string& entry : shown) {
    const ActionInfo* action = findAction(entry);
    const SettingInfo* setting = findSetting(entry);
    const bool choice = entry == "WindowSize" || (setting && !setting->choices.empty());
    const Object* source = action ? bindingRow.get() : choice ? choiceRow.get() : sliderRow.get();
    // An unknown name or an unset template costs one row and a notice. Neither y nor placed moves,
    // so the rows after it close the gap.
    if (!source || (!action && !setting && entry != "WindowSize")) {
      engine().log().notice("settings: no row for \"" + entry + "\"");
      continue;
    }
    Object* row = world().instantiate(*source, {}, {}, &page);
    row->setName(entry);
    // With 4 rows to a column, the fifth row placed (placed == 4) starts again at the top, and 4 /
    // 4 puts it in column 1.
    if (columns > 1 && placed > 0 && placed % perColumn == 0) y = entries.firstRow;
    const float column = static_cast<float>(placed++ / perColumn);
    if (auto* rect = row->getComponent<RectTransform>()) {
      rect->setOffset({rect->offset().x, y});
      if (columns > 1) {
        // With two columns, column 1 is anchored from 0.5 to 1 of the page's width; the vertical
        // anchors stay the template's.
        const float share = 1.0f / static_cast<float>(columns);
        rect->setAnchors({{column * share, rect->anchors().min.y}, {(column + 1) * share, rect->anchors().max.y}});
        rect->setSize({rect->size().x - entries.columnGap, rect->size().y});
      }
    }
    y += entries.rowHeight;
    if (action) {
      setLabel(*row, action->label);
      std::vector<BindingSlot*> slots;
      row->getComponentsInChildren(slots, true);
      for (BindingSlot* s : slots) s->action = action->action;
      // Needed because the lines below read setting, which can be null for an action.
      continue;
    }
    // WindowSize is tested first since it is accepted without a SettingInfo; for other names the
    // check above has ensured that setting is not null.
    setLabel(*row, entry == "WindowSize" ? "Window size" : setting->label);
    std::vector<SettingRow*> controls;
    row->getComponentsInChildren(controls, true);
    for (SettingRow* r : controls) r->setting = entry;
  }
}

void SettingsScreen::Open() {
  if (Object* s = screen.get()) s->setActive(true);
  // Before ShowPage, so that a remembered page whose tab is now hidden has already been swapped
  // for page 0.
  showKeyTabs();
  ShowPage(page_);
}

void SettingsScreen::showKeyTabs() {
  const bool show = !engine().device().touchFirst() || engine().input().keysOrPadUsed();
  for (int i : keyTabs) {
    Object* tab = i >= 0 && static_cast<size_t>(i) < tabs.size() ? tabs[static_cast<size_t>(i)].get() : nullptr;
    if (tab && tab->activeSelf() != show) tab->setActive(show);
    // Tabs and pages share their indices. When the open page loses its tab, the screen falls back
    // to the first page.
    if (!show && i == page_) ShowPage(0);
  }
}

void SettingsScreen::Close() {
  // Ended first, so that a key pressed after closing cannot still change a binding.
  endCapture();
  if (Object* s = screen.get()) s->setActive(false);
}

void SettingsScreen::ShowPage(int page) {
  // clamp needs its low bound not above its high one, and no pages would give 0 and -1. With 4
  // pages, ShowPage(9) shows page 3.
  if (pages.empty()) return;
  page_ = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
  for (size_t i = 0; i < pages.size(); ++i)
    if (Object* p = pages[i].get()) p->setActive(static_cast<int>(i) == page_);
  for (size_t i = 0; i < tabs.size(); ++i)
    if (Object* t = tabs[i].get())
      if (Image* image = t->getComponent<Image>())
        image->setColor(static_cast<int>(i) == page_ ? openTabColor : tabColor);
}

void SettingsScreen::ResetControls() {
  resetBindings(engine().prefs());
  warn("Controls set back to their defaults");
}

void SettingsScreen::StartCapture(const ActionInfo& action, int slot, Selectable* from) {
  // Kept as a plain pointer, so the ActionInfo must outlive the capture.
  captureAction_ = &action;
  captureSlot_ = slot;
  captureFrame_ = engine().time().frameCount();
  captureFrom_ = from;
  if (Object* box = captureBox.get()) box->setActive(true);
  if (Text* t = captureText.get()) {
    const std::string what = isPadSlot(slot) ? "a gamepad button" : "a key or mouse button";
    t->setText("Press " + what + " for " + upper(action.label) + "\nEsc or a left click: cancel     Backspace: clear");
  }
}

void SettingsScreen::endCapture() {
  // Lets Close call this at any time: with no capture running, the focus is left where it is.
  if (!captureAction_) return;
  captureAction_ = nullptr;
  if (Object* box = captureBox.get()) box->setActive(false);
  engine().ui().requestFocus(captureFrom_.get());
}

void SettingsScreen::warn(const std::string& text) {
  if (Text* w = warning.get()) w->setText(text);
  // A warning raised at 10 seconds with warningSeconds at 4 goes at 14. A new one replaces the
  // text and starts the wait again.
  warningUntil_ = engine().time().realTime() + warningSeconds;
}

void SettingsScreen::update() {
  if (!keyTabs.empty()) showKeyTabs();
  if (Text* n = notSaved.get()) n->setText(engine().prefs().file().empty() ? "Note: progress is not being saved" : "");
  if (Text* w = warning.get(); w && engine().time().realTime() >= warningUntil_) w->setText("");
  // The notices above are refreshed with or without a capture, so they must stay ahead of this
  // return.
  if (!captureAction_) return;
  // The press that opened the capture is not the one it waits for.
  if (engine().time().frameCount() == captureFrame_) return;
  PrefStore& prefs = engine().prefs();
  // The first code that cancels, clears or fits ends the capture, so one capture changes at most
  // one slot. Other codes are passed over and the wait goes on.
  for (InputCode code : engine().input().codesPressed()) {
    // Tested before the fit, for gamepad slots too, so a capture cannot bind Escape or the left
    // button; the same holds for the two clearing keys below.
    if (code == key::kEscape || code == mouseCode(MouseButton::Left)) {
      endCapture();
      return;
    }
    if (code == key::kBackspace || code == 76 /* Delete */) {
      setBinding(prefs, *captureAction_, captureSlot_, kNoInput);
      endCapture();
      return;
    }
    const bool fits = isPadSlot(captureSlot_) ? isPadCode(code) : isKeyCode(code) || isMouseCode(code);
    if (!fits) continue;
    setBinding(prefs, *captureAction_, captureSlot_, code);
    // The new binding is already written and stays, whatever else uses the code; a conflict leads
    // to a warning and nothing more.
    const auto others = actionsBoundTo(prefs, code, captureAction_);
    if (!others.empty()) {
      std::string names;
      for (const ActionInfo* o : others) names += (names.empty() ? "" : ", ") + upper(o->label);
      warn(inputCodeName(code) + " also does " + names);
    }
    // Last, because it sets captureAction_ to null and the calls above still use it.
    endCapture();
    return;
  }
}

}  // namespace wf
