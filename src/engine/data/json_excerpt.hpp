#pragma once
// A value quoted in an error message: its JSON text, cut short. Writing stops once the
// excerpt is long enough, so a huge or deeply nested value costs no more than a small one.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace wf {

constexpr size_t kExcerptLength = 60;

/// At most about `length` characters of `j`'s JSON text, "..." marking a cut.
std::string excerpt(const nlohmann::json& j, size_t length = kExcerptLength);

}  // namespace wf
