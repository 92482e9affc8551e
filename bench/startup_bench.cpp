// From exec to the first picture in the window: starts the game again and again with
// ESCAPE_EXIT_AFTER_FIRST_FRAME, which makes it print when each step of its start was done and
// leave after its first present, and prints the median and the best time of each step.
//
//   bench_startup [RUNS] [ESCAPE]     needs a display (DISPLAY or WAYLAND_DISPLAY)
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

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  std::string escape = argc > 2 ? argv[2] : ESCAPE_BINARY;
  std::vector<std::string> order;
  std::map<std::string, std::vector<long long>> times;
  for (int i = 0; i < runs; ++i) {
    std::vector<std::pair<std::string, long long>> steps;
    if (!runOnce(escape, steps)) {
      std::fprintf(stderr, "bench_startup: %s showed no first picture (is there a display?)\n", escape.c_str());
      return 1;
    }
    for (const auto& [step, t] : steps) {
      if (!times.count(step)) order.push_back(step);
      times[step].push_back(t);
    }
  }
  std::printf("exec to each step of the start, %d runs (ms): median, best\n", runs);
  for (const auto& step : order) {
    auto& v = times[step];
    std::sort(v.begin(), v.end());
    std::printf("  %-12s %7.1f %7.1f\n", step.c_str(), static_cast<double>(v[v.size() / 2]) / 1000,
                static_cast<double>(v.front()) / 1000);
  }
  return 0;
}
