#pragma once
// Tags are interned strings: the per-tag index and compareTag work on small ids.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/recycled.hpp"

namespace wf {

using TagId = uint32_t;
inline constexpr TagId kUntagged = 0;
/// Tag names as data lists them (what a weapon attacks), in recycled storage: every
/// round and missile carries a copy.
using TagNames = recycled::Vector<std::string>;

/// Interns a tag name; "" and "Untagged" both give kUntagged.
TagId internTag(std::string_view name);
const std::string& tagName(TagId id);
/// The id of an already interned tag, or -1 when the name was never seen.
int64_t findTag(std::string_view name);

}  // namespace wf
