#pragma once
// Numbers carried by instance names: "hit12", "stobj5", "thing42", "hitstobj21", "s3".
#include <optional>
#include <string_view>

namespace framework {

// The number after `prefix` in `name`: digits only, at least one, no sign, no leading zero, and
// within [lo, hi]. Anything else yields nothing, and the tap that carried the name is ignored.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix, int lo, int hi);

}  // namespace framework
