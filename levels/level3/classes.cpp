#include "levels/level3/level3.hpp"

namespace level3 {

// Nothing yet: the strip's button 3 leads back to the strip until the level class is bound.
void registerClasses(rt::Registry&) {}

}  // namespace level3
