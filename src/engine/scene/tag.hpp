#pragma once
// Tags are interned strings: the per-tag index and compareTag work on small ids.
#include <cstdint>
#include <string>
#include <string_view>

namespace wf {

using TagId = uint32_t;
inline constexpr TagId kUntagged = 0;

/// Interns a tag name; "" and "Untagged" both give kUntagged.
TagId internTag(std::string_view name);
const std::string& tagName(TagId id);
/// The id of an already interned tag, or -1 when the name was never seen.
int64_t findTag(std::string_view name);

}  // namespace wf
