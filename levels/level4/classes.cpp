#include "levels/level4/level4.hpp"

namespace level4 {

// Nothing yet: the strip's button 4 leads back to the strip until the level class is bound.
void registerClasses(rt::Registry&) {}

}  // namespace level4
