#pragma once
// Authoring data: the symbols that clips are built from (see assets/FORMAT.md).
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + w && py < y + h;
  }
  bool empty() const { return w <= 0 || h <= 0; }
  Rect united(const Rect& o) const;
  bool overlaps(const Rect& o) const;
};

enum class ShapeKind { None, Rect, Ellipse, RoundRect };

// The placeholder picture a symbol draws: a shape with a fill and a caption.
struct Shape {
  ShapeKind kind = ShapeKind::None;
  Rect box;
  std::uint32_t fill = 0x808080;  // 0xRRGGBB
  double fillAlpha = 1;
  std::uint32_t line = 0x000000;
  double lineWidth = 0;  // 0: no outline
  std::string caption;
  std::uint32_t captionColor = 0xFFFFFF;
  double captionSize = 14;
};

struct TextSpec {
  std::string text;
  double size = 20;
  std::uint32_t color = 0xFFFFFF;
  std::string align = "center";  // left, center, right
  bool bold = false;
};

struct Symbol;

// A child instance that a symbol places on a span of its frames.
struct Placement {
  std::string name;  // instance name, may be empty
  const Symbol* symbol = nullptr;
  std::string symbolName;
  int from = 1, to = 1;  // frame span, inclusive
  double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
  bool visible = true;
  int depth = 0;  // drawing order among placements: lower is drawn first
  bool holds(int frame) const { return frame >= from && frame <= to; }
};

struct Symbol {
  std::string name;
  std::string className;  // empty: a plain clip
  std::string file;       // where it was defined, for messages
  int frames = 1;
  std::map<std::string, int> labels;
  bool plays = false;  // starts playing on creation
  bool isText = false;
  TextSpec text;
  Shape shape;
  std::map<int, Shape> frameShapes;  // per-frame picture where a state clip shows its state
  std::optional<Rect> clipRect;
  bool handCursor = false;
  bool mouseChildren = true;
  std::vector<Placement> children;

  const Shape& shapeAt(int frame) const;
  int frameOfLabel(std::string_view label) const;  // 0 when unknown
  std::string labelAt(int frame) const;            // the label of exactly this frame, or ""
};

// How deep symbols may nest in one another (a clip, its child, the child's child, ...).
inline constexpr std::size_t kMaxNesting = 64;

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every symbol of the game, loaded once from the embedded data files.
class Library {
 public:
  // Parses one data file; throws DataError naming file, symbol and field.
  void load(std::string_view fileName, std::string_view text);
  // Resolves symbol references and checks classes; throws DataError on the first problem.
  void link(const std::vector<std::string>& knownClasses);

  const Symbol* find(std::string_view name) const;
  const Symbol* findClass(std::string_view className) const;
  double fps() const { return fps_; }
  double stageWidth() const { return stageW_; }
  double stageHeight() const { return stageH_; }
  const std::string& documentSymbol() const { return document_; }
  const std::map<std::string, std::unique_ptr<Symbol>, std::less<>>& symbols() const {
    return symbols_;
  }

 private:
  std::map<std::string, std::unique_ptr<Symbol>, std::less<>> symbols_;
  std::map<std::string, const Symbol*, std::less<>> byClass_;
  double fps_ = 30, stageW_ = 1147, stageH_ = 659;
  std::string document_;
};

}  // namespace rt
