#pragma once
// A tiny world for runtime tests: symbols from inline JSON, classes from the test.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/runtime.hpp"

namespace testing_rt {

struct World {
  std::shared_ptr<rt::Library> lib = std::make_shared<rt::Library>();
  std::shared_ptr<rt::Registry> reg = std::make_shared<rt::Registry>();
  std::unique_ptr<rt::Runtime> rt;
  std::vector<std::string> log;

  // Loads `symbols` (a JSON list) with a document "Doc" 1147 x 659 unless the list defines one.
  void start(const std::string& symbols, bool withDoc = true) {
    std::string doc = withDoc ? R"({"name": "Doc", "frames": 1},)" : "";
    lib->load("test.json", R"({"document": "Doc", "symbols": [)" + doc + symbols + "]}");
    lib->link(reg->names());
    rt = std::make_unique<rt::Runtime>(lib, reg, rt::Services{});
    rt->startDocument();
  }
  rt::ClipPtr doc() const { return rt->document(); }
  void ms(double m) { rt->advance(static_cast<rt::Micros>(std::llround(m * 1000))); }
  void tap(double x, double y) {
    rt->pointerMove(x, y);
    rt->pointerDown(x, y);
    rt->pointerUp(x, y);
  }
  // A listener that logs "<name>:<event>" (with the current target's name where it differs).
  void listen(const rt::ClipPtr& c, rt::EventType t, const std::string& tag) {
    c->on(t, tag, [this, tag](rt::Event& e) {
      log.push_back(tag + ":" + rt::eventName(e.type) + (e.target ? "@" + e.target->name() : ""));
    });
  }
};

// A clip class whose construct() and frame scripts write to a shared log.
class Logged : public rt::Clip {
 public:
  explicit Logged(std::vector<std::string>* log) : log_(log) {}
  void construct() override {
    log_->push_back("construct " + name());
    for (int f = 1; f <= totalFrames(); ++f)
      frame(f, [this, f] { log_->push_back("script " + name() + " " + std::to_string(f)); });
  }

 private:
  std::vector<std::string>* log_;
};

}  // namespace testing_rt
