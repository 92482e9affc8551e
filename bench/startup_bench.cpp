// From exec to the first picture in the window: starts the game again and again with
// ESCAPE_EXIT_AFTER_FIRST_FRAME, which makes it print when each step of its start was done and
// leave after its first present, and prints the median and the best time of each step. Next to
// it, the floor: this program run bare, making only a window and its renderer as the game does
// and presenting a cleared picture.
//
//   bench_startup [RUNS] [ESCAPE]     needs a display (DISPLAY or WAYLAND_DISPLAY)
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
int bare() {
  step("main");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("bench_startup", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1147, 659,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) return 1;
  step("window");
  SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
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
bool runOnce(const std::string& escape, std::vector<std::pair<std::string, long long>>& steps) {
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

// Runs `program` `runs` times and prints the median and best time of each step.
bool report(const char* title, const std::string& program, int runs) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<long long>> times;
  for (int i = 0; i < runs; ++i) {
    std::vector<std::pair<std::string, long long>> steps;
    if (!runOnce(program, steps)) {
      std::fprintf(stderr, "bench_startup: %s showed no first picture (is there a display?)\n", program.c_str());
      return false;
    }
    for (const auto& [name, t] : steps) {
      if (!times.count(name)) order.push_back(name);
      times[name].push_back(t);
    }
  }
  std::printf("%s: exec to each step, %d runs (ms): median, best\n", title, runs);
  for (const auto& name : order) {
    auto& v = times[name];
    std::sort(v.begin(), v.end());
    std::printf("  %-12s %7.1f %7.1f\n", name.c_str(), static_cast<double>(v[v.size() / 2]) / 1000,
                static_cast<double>(v.front()) / 1000);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("ESCAPE_EXIT_AFTER_FIRST_FRAME")) return bare();
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  std::string escape = argc > 2 ? argv[2] : ESCAPE_BINARY;
  if (!report("the game", escape, runs)) return 1;
  if (!report("the platform alone (a window, its renderer, one present)", "/proc/self/exe", runs)) return 1;
  return 0;
}
