// From exec to the first picture in the window: starts the game again and again with
// ESCAPE_EXIT_AFTER_FIRST_FRAME, which makes it print when each step of its start was done and
// leave after its first present, and prints the median and the best time of each step. Next to
// it, the floor: this program run bare, making only a window and a renderer (OpenGL, then SDL's
// software one on the window's own surface) and presenting a cleared picture.
//
// Given several games, it starts them in turn, run after run, so that each meets the same load.
//
//   bench_startup [RUNS] [ESCAPE...]     needs a display (DISPLAY or WAYLAND_DISPLAY)
#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

long long nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void step(const char* what) { std::printf("start %s %lld\n", what, nowUs()); }

// The platform alone: SDL, a window and a renderer made as the game makes them, one present.
// `software`: SDL's software renderer on the window's own surface, not backed by OpenGL.
int bare(bool software) {
  step("main");
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("bench_startup", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1147, 659,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) return 1;
  step("window");
  SDL_Renderer* ren =
      software ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE)
               : SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!ren) return 1;
  step("renderer");
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  SDL_RenderClear(ren);
  SDL_RenderPresent(ren);
  step("first-frame");
  std::fflush(stdout);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}

// One start: the steps in the order printed, each with its time after the exec in microseconds.
bool runOnce(const std::string& escape, const char* bare,
             std::vector<std::pair<std::string, long long>>& steps) {
  auto dir = std::filesystem::temp_directory_path() / ("escape_startup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int out[2];
  if (::pipe(out) != 0) return false;
  long long exec = nowUs();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::freopen("/dev/null", "w", stderr);
    ::close(out[0]);
    ::close(out[1]);
    ::setenv("ESCAPE_EXIT_AFTER_FIRST_FRAME", "1", 1);
    if (bare) ::setenv("BENCH_STARTUP_BARE", bare, 1);
    ::execl(escape.c_str(), escape.c_str(), "--windowed", "--save-dir", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::filesystem::remove_all(dir);
  std::istringstream in(text);
  steps.clear();
  for (std::string word, step; in >> word;) {
    long long t = 0;
    if (word != "start" || !(in >> step >> t)) continue;
    steps.push_back({step, t - exec});
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !steps.empty() && steps.back().first == "first-frame";
}

// What is started, and the times of each of its steps over the runs.
struct Subject {
  Subject(std::string t, std::string p, const char* b = nullptr)
      : title(std::move(t)), program(std::move(p)), bare(b) {}
  std::string title, program;
  const char* bare;  // for this program run bare: the renderer to make
  std::vector<std::string> order;
  std::map<std::string, std::vector<long long>> times;
};

bool runOnce(Subject& s) {
  std::vector<std::pair<std::string, long long>> steps;
  if (!runOnce(s.program, s.bare, steps)) {
    std::fprintf(stderr, "bench_startup: %s showed no first picture (is there a display?)\n",
                 s.program.c_str());
    return false;
  }
  for (const auto& [name, t] : steps) {
    if (!s.times.count(name)) s.order.push_back(name);
    s.times[name].push_back(t);
  }
  return true;
}

// Prints the median and best time of each step.
void report(Subject& s, int runs) {
  std::printf("%s: exec to each step, %d runs (ms): median, best\n", s.title.c_str(), runs);
  for (const auto& name : s.order) {
    auto& v = s.times[name];
    std::sort(v.begin(), v.end());
    std::printf("  %-12s %7.1f %7.1f\n", name.c_str(), static_cast<double>(v[v.size() / 2]) / 1000,
                static_cast<double>(v.front()) / 1000);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("ESCAPE_EXIT_AFTER_FIRST_FRAME")) {
    const char* bareRenderer = std::getenv("BENCH_STARTUP_BARE");
    return bare(bareRenderer && std::string(bareRenderer) == "software");
  }
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  std::vector<Subject> subjects;
  for (int i = 2; i < argc; ++i) subjects.push_back({std::string("the game ") + argv[i], argv[i]});
  if (subjects.empty()) subjects.push_back({"the game", ESCAPE_BINARY});
  subjects.push_back({"the platform alone (a window, an OpenGL renderer, one present)",
                      "/proc/self/exe", "opengl"});
  subjects.push_back(
      {"the platform alone (a window, the software renderer on its surface, one present)",
       "/proc/self/exe", "software"});
  for (int r = 0; r < runs; ++r)
    for (auto& s : subjects)
      if (!runOnce(s)) return 1;
  for (auto& s : subjects) report(s, runs);
  return 0;
}
