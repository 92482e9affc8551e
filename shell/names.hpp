#pragma once
// Numbers parsed out of instance names, and the names of numbered members.
#include <string>

#include "runtime/names.hpp"

namespace shell {

using rt::numberAfter;

// Label slot N's member: slot 1 is `getstring`, slot 2 `getstring1`, slot N `getstringN`.
inline std::string slotMemberName(int slot) {
  if (slot == 1) return "getstring";
  if (slot == 2) return "getstring1";
  return "getstring" + std::to_string(slot);
}

}  // namespace shell
