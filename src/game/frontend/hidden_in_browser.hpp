#pragma once
// An element the browser page has no use for, hidden there when it is created: the
// menu's Exit (a page cannot close its tab; the browser's own close is the way out).
#include "engine/scene/object.hpp"

namespace wf {

class HiddenInBrowser : public Component {
 public:
  static void describe(TypeBuilder& t);
  void onCreate() override;
};

}  // namespace wf
