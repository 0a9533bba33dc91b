#pragma once
// The one reporter of every benchmark program: Google Benchmark's console table, then the
// program's figures beside their goals (GoalTable), read from what the runs measured.
//
//   void PrintGoals(const bench::Results& r) {
//     const double allocs = r.Counter("BM_Frame", "allocs_per_frame");
//     bench::GoalTable::Goal("heap allocations per frame", allocs, "0", allocs == 0);
//   }
//   int main(int argc, char** argv) { bench::RunWithGoals(argc, argv, PrintGoals); }
//
// A run that failed (SkipWithError) counts as not run: its figures read as missing.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/GoalTable.h"

namespace bench {

// What one benchmark run measured.
struct Result {
  std::string name;
  double seconds = 0;  // per iteration: the manual time where the benchmark sets one, else real time
  std::map<std::string, double, std::less<>> counters;

  double Counter(std::string_view key, double missing = -1) const {
    const auto it = counters.find(key);
    return it == counters.end() ? missing : it->second;
  }
};

class Results {
 public:
  void Add(const benchmark::BenchmarkReporter::Run& run) {
    if (run.error_occurred || run.iterations <= 0) return;
    Result result{run.benchmark_name(), run.real_accumulated_time / double(run.iterations), {}};
    for (const auto& [key, counter] : run.counters) result.counters.emplace(key, double(counter));
    runs_.push_back(std::move(result));
  }

  // The last run of `name`; none when it did not run.
  const Result* Find(std::string_view name) const {
    for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
      if (it->name == name) return &*it;
    }
    return nullptr;
  }
  // Seconds per iteration; 0 when it did not run.
  double Seconds(std::string_view name) const {
    const Result* result = Find(name);
    return result ? result->seconds : 0;
  }
  double Counter(std::string_view name, std::string_view key, double missing = -1) const {
    const Result* result = Find(name);
    return result ? result->Counter(key, missing) : missing;
  }
  // The runs of a family with arguments ("BM_X/..."), in the order they ran.
  std::vector<const Result*> Family(std::string_view family) const {
    std::vector<const Result*> found;
    for (const Result& r : runs_) {
      if (r.name.size() > family.size() && r.name.compare(0, family.size(), family) == 0 && r.name[family.size()] == '/') {
        found.push_back(&r);
      }
    }
    return found;
  }

 private:
  std::vector<Result> runs_;
};

using GoalPrinter = std::function<void(const Results&)>;

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(GoalPrinter print) : print_(std::move(print)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) results_.Add(run);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    GoalTable::Header();
    print_(results_);
  }
  const Results& results() const { return results_; }

 private:
  GoalPrinter print_;
  Results results_;
};

// Parses the benchmark options, runs the benchmarks they ask for and prints the goals after
// the table; what the runs measured, for anything the program reports after.
inline Results RunWithGoals(int& argc, char** argv, GoalPrinter print) {
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter(std::move(print));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.results();
}

}  // namespace bench
