#pragma once
// The figures a benchmark prints after its timings, each beside its goal:
//
//   GoalTable::Header();
//   GoalTable::Goal("heap allocations per frame", allocs, "0", allocs == 0);
//   GoalTable::Info("ns per frame", ns);
//
// A row with a goal is also appended, tab-separated (program, figure, value, goal, met), to the
// file POTTERY_BENCH_GOALS names: scripts/run-bench sets it and ends a whole run with one table
// of every goal.
#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace bench::GoalTable {

inline constexpr const char* kRowFormat = "%-66s %12.3f %20s %s\n";

inline void Header() { std::printf("\n%-66s %12s %20s %s\n", "figure", "value", "goal", "met"); }

inline void Info(std::string_view figure, double value, std::string_view note = "") {
  std::printf(kRowFormat, std::string(figure).c_str(), value, std::string(note).c_str(), "");
}

inline void Goal(std::string_view figure, double value, std::string_view goal, bool met) {
  const std::string name(figure), target(goal);
  std::printf(kRowFormat, name.c_str(), value, target.c_str(), met ? "yes" : "NO");
  const char* path = std::getenv("POTTERY_BENCH_GOALS");
  if (!path || !*path) return;
  if (std::FILE* out = std::fopen(path, "a")) {
    std::fprintf(out, "%s\t%s\t%.3f\t%s\t%s\n", program_invocation_short_name, name.c_str(), value, target.c_str(),
                 met ? "yes" : "NO");
    std::fclose(out);
  }
}

}  // namespace bench::GoalTable
