#include "levels/level5/level5.hpp"

namespace level5 {

// Nothing yet: the strip's button 5 leads back to the strip until the level class is bound.
void registerClasses(rt::Registry&) {}

}  // namespace level5
