#pragma once
// Exact fit: the design area is stretched over the whole window, each axis by its own factor,
// with no borders; pointer positions are mapped back the same way.
#include <algorithm>

namespace platform {

struct StageFit {
  double designW = 1147, designH = 659;
  int windowW = 1147, windowH = 659;  // in the units that pointer events use

  double scaleX() const { return std::max(1, windowW) / designW; }
  double scaleY() const { return std::max(1, windowH) / designH; }
  // A pointer position in the window to the stage.
  void toDesign(double px, double py, double& x, double& y) const {
    x = px / scaleX();
    y = py / scaleY();
  }
  // A touch position given as a fraction of the window (0 to 1 on each axis) to the stage.
  void touchToDesign(double fx, double fy, double& x, double& y) const {
    x = fx * designW;
    y = fy * designH;
  }
};

}  // namespace platform
