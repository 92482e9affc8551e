#pragma once
#include "runtime/names.hpp"

namespace framework {
using rt::numberAfter;
}  // namespace framework
