/*
 * Turns JSON authoring data into Symbol objects and answers lookups on them. Library::load reads
 * one file at a time: Reader parses the text into a document, small typed readers convert each
 * field, and finished symbols collect in a map shared by all files. Children hold just the name of
 * their symbol until Library::link, which must run after the last load, fills in the pointers,
 * binds classes and refuses cycles and excessive nesting. Problems are thrown as DataError through
 * Where, which carries the file and symbol being read.
 */
#include "runtime/symbols.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <nlohmann/json.hpp>
#include <set>

namespace rt {

using nlohmann::json;

// An empty rectangle adds nothing, wherever it stands, so its position cannot stretch the result.
// For example {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}.
Rect Rect::united(const Rect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  double x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  double x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with x 0 and
// width 10 against x 10, the test 10 < 10 fails.
bool Rect::overlaps(const Rect& o) const {
  if (empty() || o.empty()) return false;
  return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
}

// The reference points into this symbol, either to the frame's own picture or to the common one.
// The loader copies it before changing anything, so that an edit for one frame leaves the common
// shape alone.
const Shape& Symbol::shapeAt(int frame) const {
  auto it = frameShapes.find(frame);
  return it == frameShapes.end() ? shape : it->second;
}

// Zero can stand for "unknown" because load refuses labels on frames below 1.
int Symbol::frameOfLabel(std::string_view label) const {
  auto it = labels.find(std::string(label));
  return it == labels.end() ? 0 : it->second;
}

// Searches by value, in the map's alphabetical order: if two labels share a frame, the
// alphabetically first is returned.
std::string Symbol::labelAt(int frame) const {
  for (const auto& [l, f] : labels)
    if (f == frame) return l;
  return "";
}

namespace {

// The place that error messages name. Empty parts are left out, so a full message reads like
// "a.json: symbol 'Door': field 'frames': must be 1 to 10000". Since fail never returns, the
// readers below can go straight on to use a value after their check.
struct Where {
  std::string file, symbol;
  [[noreturn]] void fail(const std::string& field, const std::string& what) const {
    std::string msg = file;
    if (!symbol.empty()) msg += ": symbol '" + symbol + "'";
    if (!field.empty()) msg += ": field '" + field + "'";
    throw DataError(msg + ": " + what);
  }
};

// Catches misspelt fields, which would otherwise be silently ignored. It also establishes that j
// is an object, which the callers rely on before looking up members. An unknown key "depth" inside
// "stage" is reported as "stage.depth".
void onlyKeys(const json& j, const Where& w, const std::string& field,
              std::initializer_list<const char*> keys) {
  if (!j.is_object()) w.fail(field, "must be an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    bool ok = std::any_of(keys.begin(), keys.end(), [&](const char* kk) { return k == kk; });
    if (!ok) w.fail(field.empty() ? k : field + "." + k, "unknown field");
  }
}

double number(const json& j, const Where& w, const std::string& field) {
  if (!j.is_number()) w.fail(field, "must be a number");
  return j.get<double>();
}

// A number written with a fraction or exponent, such as 3.0, is refused too, because the parser
// stores it as floating point.
int integer(const json& j, const Where& w, const std::string& field) {
  if (!j.is_number_integer()) w.fail(field, "must be an integer");
  // Never cut down to fit: 4294967297 frames is an error, not one frame.
  if (j.is_number_unsigned() ? j.get<std::uint64_t>() > std::uint64_t{INT_MAX}
                             : j.get<std::int64_t>() < INT_MIN || j.get<std::int64_t>() > INT_MAX)
    w.fail(field, "number " + j.dump() + " is out of range");
  // The range check above makes this conversion lossless. It compares unsigned values as unsigned,
  // since a huge one read as signed could turn negative and slip past the upper limit.
  return static_cast<int>(j.get<std::int64_t>());
}

// Looks up by the short key but reports the full path given in field. The result refers into j and
// is valid only while that document lives.
const json& required(const json& j, const char* key, const Where& w, const std::string& field) {
  auto it = j.find(key);
  if (it == j.end()) w.fail(field, "is missing");
  return *it;
}

bool boolean(const json& j, const Where& w, const std::string& field) {
  if (!j.is_boolean()) w.fail(field, "must be true or false");
  return j.get<bool>();
}

std::string text(const json& j, const Where& w, const std::string& field) {
  if (!j.is_string()) w.fail(field, "must be a text");
  return j.get<std::string>();
}

// "#FF8000" becomes 0xFF8000. Each digit is checked before the conversion because std::stoul alone
// would accept a sign or stop quietly at the first bad character.
std::uint32_t colour(const json& j, const Where& w, const std::string& field) {
  std::string s = text(j, w, field);
  if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c));
      }))
    w.fail(field, "must be a colour #RRGGBB");
  return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

// A width or height of zero passes here; readShape refuses it later if the shape is actually
// drawn.
Rect box(const json& j, const Where& w, const std::string& field) {
  if (!j.is_array() || j.size() != 4) w.fail(field, "must be [x, y, width, height]");
  Rect r{number(j[0], w, field), number(j[1], w, field), number(j[2], w, field),
         number(j[3], w, field)};
  if (r.w < 0 || r.h < 0) w.fail(field, "width and height must not be negative");
  return r;
}

// Lays the given fields over whatever s already holds, and absent fields keep their value. This is
// how a frame's picture can state just its differences from the common shape.
void readShape(const json& j, const Where& w, const std::string& field, Shape& s) {
  onlyKeys(j, w, field,
           {"kind", "box", "fill", "alpha", "line", "lineWidth", "caption", "captionColor",
            "captionSize"});
  if (j.contains("kind")) {
    std::string k = text(j["kind"], w, field + ".kind");
    if (k == "rect")
      s.kind = ShapeKind::Rect;
    else if (k == "ellipse")
      s.kind = ShapeKind::Ellipse;
    else if (k == "round")
      s.kind = ShapeKind::RoundRect;
    else if (k == "none")
      s.kind = ShapeKind::None;
    else
      w.fail(field + ".kind", "must be rect, round, ellipse or none");
  } else if (s.kind == ShapeKind::None && j.contains("box")) {
    // A box alone is enough to ask for a rectangle, but an inherited kind is kept: an ellipse
    // given a new box stays an ellipse.
    s.kind = ShapeKind::Rect;
  }
  if (j.contains("box")) s.box = box(j["box"], w, field + ".box");
  if (j.contains("fill")) s.fill = colour(j["fill"], w, field + ".fill");
  if (j.contains("alpha")) s.fillAlpha = number(j["alpha"], w, field + ".alpha");
  if (j.contains("line")) {
    s.line = colour(j["line"], w, field + ".line");
    // An outline colour without a width would draw nothing, so it brings a width of 2. An explicit
    // lineWidth is read afterwards and wins, even when it is 0.
    if (s.lineWidth == 0) s.lineWidth = 2;
  }
  if (j.contains("lineWidth")) s.lineWidth = number(j["lineWidth"], w, field + ".lineWidth");
  if (j.contains("caption")) s.caption = text(j["caption"], w, field + ".caption");
  if (j.contains("captionColor"))
    s.captionColor = colour(j["captionColor"], w, field + ".captionColor");
  if (j.contains("captionSize"))
    s.captionSize = number(j["captionSize"], w, field + ".captionSize");
  // Checked after the overlay, so a box inherited from the base shape satisfies it.
  if (s.kind != ShapeKind::None && s.box.empty()) w.fail(field + ".box", "a shape needs a box");
}

// Accepts a label or a frame number and returns a frame within 1..frames. The symbol's frames and
// labels must already be read.
int frameRef(const json& j, const Symbol& sym, const Where& w, const std::string& field) {
  if (j.is_string()) {
    int f = sym.frameOfLabel(j.get<std::string>());
    if (f == 0) w.fail(field, "no frame labelled '" + j.get<std::string>() + "'");
    return f;
  }
  int f = integer(j, w, field);
  if (f < 1 || f > sym.frames)
    w.fail(field, "frame " + std::to_string(f) + " is outside 1.." + std::to_string(sym.frames));
  return f;
}

// A frame named by a key: its number, or its label.
int frameKey(const std::string& key, const Symbol& sym, const Where& w, const std::string& field) {
  // JSON keys are texts, so the digits decide: "12" is taken as frame 12 even if a label has that
  // name, and anything else, the empty key included, is looked up as a label.
  if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos)
    return frameRef(json(key), sym, w, field);
  int f = 0;
  // An overlong number such as "99999999999" is reported through r.ec instead of being thrown, and
  // so ends in the same range message.
  auto r = std::from_chars(key.data(), key.data() + key.size(), f);
  if (r.ec != std::errc() || f < 1 || f > sym.frames)
    w.fail(field, "frame " + key + " is outside 1.." + std::to_string(sym.frames));
  return f;
}

// Builds the document as the library's own parser does, and knows at every moment which field
// it is in, so that a number too large for any value is reported where it stands.
class Reader {
 public:
  // The builder writes straight into out, which must outlive this reader.
  explicit Reader(json& out) : dom_(out, true) {}
  bool null() { return value() && dom_.null(); }
  bool boolean(bool v) { return value() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return value() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const std::string& t) {
    return value() && dom_.number_float(v, t);
  }
  bool binary(json::binary_t& v) { return value() && dom_.binary(v); }
  // Three open levels mean the document, its symbols list and one symbol. The list has already
  // counted this symbol, hence the minus one for a position from zero.
  bool string(std::string& v) {
    // A symbol's name, kept to name the symbol of a later error.
    if (open_.size() == 3 && open_[0].key == "symbols" && open_[1].array && open_[2].key == "name")
      names_[open_[1].count - 1] = v;
    return value() && dom_.string(v);
  }
  // The order matters: value() counts the new object in the list around it, and only then does
  // open() push its own level. Reversed, the count would go to the wrong level.
  bool start_object(std::size_t n) { return value() && open(false) && dom_.start_object(n); }
  bool start_array(std::size_t n) { return value() && open(true) && dom_.start_array(n); }
  bool key(std::string& k) {
    open_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() {
    open_.pop_back();
    return dom_.end_object();
  }
  bool end_array() {
    open_.pop_back();
    return dom_.end_array();
  }
  // The library uses id 406 for a number that overflows, such as 1e999. Returning false ends the
  // parse, and open_ keeps the levels that were open at that moment.
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
    problem = e.id == 406 ? "number " + token + " is out of range"
                          : std::string("malformed JSON: ") + e.what();
    inNumber = e.id == 406;
    return false;
  }

  // Where the reader stopped: the symbol it was in (or "") and the field within it.
  void where(std::string& symbol, std::string& field) const {
    // An overflowing number is reported before value() counts it, so in the innermost list count
    // is already its index, while in outer lists the current element is count - 1. With the third
    // symbol open at its second child's x, the field becomes "children[1].x". The symbol is given
    // by name if its name was read before the error, otherwise as "#3".
    std::size_t from = 0;
    if (open_.size() >= 2 && open_[0].key == "symbols" && open_[1].array) {
      std::size_t i = open_.size() == 2 ? open_[1].count : open_[1].count - 1;
      auto it = names_.find(i);
      symbol = it != names_.end() ? it->second : "#" + std::to_string(i + 1);
      from = 2;
    }
    for (std::size_t k = from; k < open_.size(); ++k) {
      bool last = k + 1 == open_.size();
      if (open_[k].array)
        field += "[" + std::to_string(last ? open_[k].count : open_[k].count - 1) + "]";
      else if (!open_[k].key.empty())
        field += (field.empty() ? "" : ".") + open_[k].key;
    }
  }

  // What went wrong, for the caller to report. The position from where() is used only when
  // inNumber is set.
  std::string problem;
  bool inNumber = false;

 private:
  // One object or list that is still open; the stack of these, outermost first, is the path to the
  // current value.
  struct Open {
    bool array;
    std::size_t count = 0;  // elements begun, in a list
    std::string key;        // the member being read, in an object
  };
  // Called once for each value before it is built. It returns true so that it can be chained in
  // front of the builder's call.
  bool value() {
    if (!open_.empty() && open_.back().array) ++open_.back().count;
    return true;
  }
  bool open(bool array) {
    open_.push_back({array, 0, ""});
    return true;
  }
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Open> open_;
  std::map<std::size_t, std::string> names_;
};

}  // namespace

// Files add up: symbols join those already loaded, while a document, fps or stage given again
// replaces the earlier one. A symbol is stored only once all its fields have passed, but those
// stored before an error remain.
void Library::load(std::string_view fileName, std::string_view src) {
  Where w{std::string(fileName), ""};
  json doc;
  {
    Reader reader(doc);
    bool ok = false;
    try {
      // The last two arguments refuse trailing content after the document and let the data contain
      // comments.
      ok = json::sax_parse(src.begin(), src.end(), &reader, json::input_format_t::json, true, true);
    } catch (const json::exception& e) {
      reader.problem = std::string("malformed JSON: ") + e.what();
    }
    if (!ok) {
      std::string symbol, field;
      if (reader.inNumber) reader.where(symbol, field);
      Where{w.file, symbol}.fail(field, reader.problem);
    }
  }
  onlyKeys(doc, w, "", {"document", "fps", "stage", "symbols"});
  if (doc.contains("document")) document_ = text(doc["document"], w, "document");
  if (doc.contains("fps")) {
    fps_ = number(doc["fps"], w, "fps");
    if (fps_ <= 0 || fps_ > 240) w.fail("fps", "must be between 0 and 240");
  }
  if (doc.contains("stage")) {
    const json& s = doc["stage"];
    onlyKeys(s, w, "stage", {"width", "height"});
    stageW_ = number(required(s, "width", w, "stage.width"), w, "stage.width");
    stageH_ = number(required(s, "height", w, "stage.height"), w, "stage.height");
  }
  // A file may hold general settings alone.
  if (!doc.contains("symbols")) return;
  const json& list = doc["symbols"];
  if (!list.is_array()) w.fail("symbols", "must be a list");
  for (const json& js : list) {
    if (!js.is_object() || !js.contains("name")) w.fail("symbols", "every symbol needs a name");
    auto sym = std::make_unique<Symbol>();
    sym->name = text(js["name"], w, "name");
    sym->file = std::string(fileName);
    w.symbol = sym->name;
    onlyKeys(js, w, "",
             {"name", "class", "frames", "labels", "plays", "shape", "frameShapes", "captions",
              "text", "clip", "hand", "mouseChildren", "children"});
    // The map spans all files loaded so far, so names must be unique across them, not just within
    // one.
    if (symbols_.count(sym->name))
      w.fail("name", "defined twice (also in " + symbols_.at(sym->name)->file + ")");
    if (js.contains("class")) sym->className = text(js["class"], w, "class");
    // The frame count comes first, then the labels, because the frame references further down are
    // checked against both.
    if (js.contains("frames")) {
      sym->frames = integer(js["frames"], w, "frames");
      if (sym->frames < 1 || sym->frames > 10000) w.fail("frames", "must be 1 to 10000");
    }
    if (js.contains("labels")) {
      const json& l = js["labels"];
      if (!l.is_object()) w.fail("labels", "must map label to frame");
      for (const auto& [label, f] : l.items()) {
        int n = integer(f, w, "labels." + label);
        if (n < 1 || n > sym->frames)
          w.fail("labels." + label, "frame outside 1.." + std::to_string(sym->frames));
        sym->labels[label] = n;
      }
    }
    if (js.contains("plays")) sym->plays = boolean(js["plays"], w, "plays");
    if (js.contains("hand")) sym->handCursor = boolean(js["hand"], w, "hand");
    if (js.contains("mouseChildren"))
      sym->mouseChildren = boolean(js["mouseChildren"], w, "mouseChildren");
    if (js.contains("clip")) sym->clipRect = box(js["clip"], w, "clip");
    if (js.contains("text")) {
      const json& t = js["text"];
      onlyKeys(t, w, "text", {"text", "size", "color", "align", "bold", "box"});
      sym->isText = true;
      if (t.contains("text")) sym->text.text = text(t["text"], w, "text.text");
      if (t.contains("size")) sym->text.size = number(t["size"], w, "text.size");
      if (t.contains("color")) sym->text.color = colour(t["color"], w, "text.color");
      if (t.contains("bold")) sym->text.bold = boolean(t["bold"], w, "text.bold");
      if (t.contains("align")) {
        sym->text.align = text(t["align"], w, "text.align");
        if (sym->text.align != "left" && sym->text.align != "center" && sym->text.align != "right")
          w.fail("text.align", "must be left, center or right");
      }
      // The text's box is kept in the common shape, whose kind stays None. A "shape" read next
      // starts from it, so {"kind": "round"} needs no box of its own.
      if (!t.contains("box")) w.fail("text.box", "a text field needs a box");
      sym->shape.box = box(t["box"], w, "text.box");
    }
    if (js.contains("shape")) readShape(js["shape"], w, "shape", sym->shape);
    if (js.contains("captions")) {
      const json& c = js["captions"];
      if (!c.is_array()) w.fail("captions", "must be a list of one caption a frame");
      if (static_cast<int>(c.size()) > sym->frames) w.fail("captions", "more captions than frames");
      // Caption 0 belongs to frame 1. Each entry copies the common shape and changes its caption;
      // frames beyond the end of the list keep the common picture.
      for (std::size_t i = 0; i < c.size(); ++i) {
        Shape s = sym->shapeAt(static_cast<int>(i) + 1);
        s.caption = text(c[i], w, "captions[" + std::to_string(i) + "]");
        sym->frameShapes[static_cast<int>(i) + 1] = s;
      }
    }
    if (js.contains("frameShapes")) {
      const json& fs = js["frameShapes"];
      if (!fs.is_object()) w.fail("frameShapes", "must map frame to shape");
      // Runs after the captions, so shapeAt yields the captioned copy: giving frame 2 a new fill
      // keeps its caption. If a number and a label name the same frame, the later key builds on
      // the earlier one.
      for (const auto& [key, v] : fs.items()) {
        int f = frameKey(key, *sym, w, "frameShapes." + key);
        Shape s = sym->shapeAt(f);
        readShape(v, w, "frameShapes." + key, s);
        sym->frameShapes[f] = s;
      }
    }
    if (js.contains("children")) {
      const json& cs = js["children"];
      if (!cs.is_array()) w.fail("children", "must be a list");
      int depth = 0;
      for (const json& jc : cs) {
        // Errors use the position until a name is known, then change from "children[0]" to a form
        // like "children.door".
        std::string f = "children[" + std::to_string(depth) + "]";
        onlyKeys(jc, w, f,
                 {"name", "symbol", "frames", "x", "y", "scale", "scaleX", "scaleY", "alpha",
                  "visible"});
        Placement p;
        // List order sets the drawing order: the first child gets depth 0 and lies lowest.
        p.depth = depth++;
        if (jc.contains("name")) {
          p.name = text(jc["name"], w, f + ".name");
          f = "children." + p.name;
        }
        if (!jc.contains("symbol")) w.fail(f + ".symbol", "every child needs a symbol");
        p.symbolName = text(jc["symbol"], w, f + ".symbol");
        // Without "frames" a child is present on the whole timeline. With "open" on frame 5,
        // ["open", 8] gives frames 5 to 8, both included.
        p.from = 1;
        p.to = sym->frames;
        if (jc.contains("frames")) {
          const json& span = jc["frames"];
          if (span.is_array()) {
            if (span.size() != 2) w.fail(f + ".frames", "must be a frame or [first, last]");
            p.from = frameRef(span[0], *sym, w, f + ".frames");
            p.to = frameRef(span[1], *sym, w, f + ".frames");
          } else {
            p.from = p.to = frameRef(span, *sym, w, f + ".frames");
          }
          if (p.from > p.to) w.fail(f + ".frames", "first frame after last");
        }
        if (jc.contains("x")) p.x = number(jc["x"], w, f + ".x");
        if (jc.contains("y")) p.y = number(jc["y"], w, f + ".y");
        // The common scale is read first so that a single axis can override it: scale 2 with
        // scaleX 3 gives 3 by 2.
        if (jc.contains("scale")) p.scaleX = p.scaleY = number(jc["scale"], w, f + ".scale");
        if (jc.contains("scaleX")) p.scaleX = number(jc["scaleX"], w, f + ".scaleX");
        if (jc.contains("scaleY")) p.scaleY = number(jc["scaleY"], w, f + ".scaleY");
        if (jc.contains("alpha")) p.alpha = number(jc["alpha"], w, f + ".alpha");
        if (jc.contains("visible")) p.visible = boolean(jc["visible"], w, f + ".visible");
        sym->children.push_back(std::move(p));
      }
    }
    // Each symbol lives in its own allocation, so pointers to it stay valid as more symbols are
    // added.
    symbols_[sym->name] = std::move(sym);
  }
}

// Needs every file loaded first, since a child may name a symbol from any of them. The class table
// is rebuilt from nothing on each call.
void Library::link(const std::vector<std::string>& knownClasses) {
  std::set<std::string, std::less<>> known(knownClasses.begin(), knownClasses.end());
  byClass_.clear();
  for (auto& [name, sym] : symbols_) {
    Where w{sym->file, name};
    if (!sym->className.empty()) {
      if (!known.count(sym->className)) w.fail("class", "unknown class '" + sym->className + "'");
      // A class may belong to one symbol only. emplace leaves an existing entry alone, so on a
      // clash the iterator gives the earlier owner for the message.
      auto [it, fresh] = byClass_.emplace(sym->className, sym.get());
      if (!fresh)
        w.fail("class",
               "class '" + sym->className + "' is bound to symbol '" + it->second->name + "' too");
    }
    std::set<std::string> seen;
    for (auto& p : sym->children) {
      auto it = symbols_.find(p.symbolName);
      if (it == symbols_.end())
        w.fail("children." + (p.name.empty() ? p.symbolName : p.name),
               "unknown symbol '" + p.symbolName + "'");
      // A borrowed pointer; the symbol map remains the owner. The nesting walk below follows these
      // pointers, so all of them must be set before it starts.
      p.symbol = it->second.get();
    }
  }
  if (!document_.empty() && !symbols_.count(document_))
    Where{"data", ""}.fail("document", "unknown symbol '" + document_ + "'");
  // A symbol that contains itself would build forever, and one nested too deep would exhaust the
  // stack of the clip builder: both are found here, without recursion of this check's own.
  std::map<const Symbol*, int> height;  // -1 while on the path being walked, else levels below it
  // One level of the walk: a symbol and the index of the child to visit next. The vector of steps
  // takes the place of a call stack.
  struct Step {
    const Symbol* sym;
    std::size_t next;
  };
  for (auto& [name, root] : symbols_) {
    // Already measured as part of an earlier root's tree, so shared symbols are walked once.
    if (height.count(root.get())) continue;
    std::vector<Step> path{{root.get(), 0}};
    height[root.get()] = -1;
    while (!path.empty()) {
      Step& top = path.back();
      // All children are measured by now. The height includes the symbol itself: a leaf has 1, its
      // parent 2.
      if (top.next == top.sym->children.size()) {
        int h = 1;
        for (const auto& p : top.sym->children) h = std::max(h, height[p.symbol] + 1);
        height[top.sym] = h;
        path.pop_back();
        continue;
      }
      // The index advances before the child is pushed, so the walk resumes at the next sibling.
      // Pushing or popping may invalidate the reference top, which is therefore not used
      // afterwards.
      const Placement& p = top.sym->children[top.next++];
      Where at{top.sym->file, top.sym->name};
      auto it = height.find(p.symbol);
      if (it == height.end()) {
        // The path already holds the full number of levels, and this child would be one more.
        if (path.size() >= kMaxNesting)
          at.fail("children." + (p.name.empty() ? p.symbolName : p.name),
                  "symbols nest deeper than " + std::to_string(kMaxNesting) + " levels from '" +
                      path.front().sym->name + "'");
        height[p.symbol] = -1;
        path.push_back({p.symbol, 0});
      } else if (it->second == -1) {
        // A symbol still marked -1 is an ancestor on the current path, as when A holds B and B
        // holds A.
        at.fail("children." + p.name, "symbol '" + p.symbolName + "' contains itself");
      } else if (static_cast<std::size_t>(it->second) + path.size() > kMaxNesting) {
        // A measured child is not walked again, so its height is added to the path instead. With a
        // limit of 64, a path of 60 accepts a child of height 4 and refuses one of height 5.
        at.fail("children." + (p.name.empty() ? p.symbolName : p.name),
                "symbols nest deeper than " + std::to_string(kMaxNesting) + " levels from '" +
                    path.front().sym->name + "'");
      }
    }
  }
}

// Returns null for an unknown name. The map's transparent comparison lets it search by string_view
// without building a string.
const Symbol* Library::find(std::string_view name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second.get();
}

// Finds nothing until link has filled the class table, and returns null for a class no symbol is
// bound to.
const Symbol* Library::findClass(std::string_view className) const {
  auto it = byClass_.find(className);
  return it == byClass_.end() ? nullptr : it->second;
}

}  // namespace rt
