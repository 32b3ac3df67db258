#pragma once
// The statements a connection starts while a BenchStatements lives (traced as they start;
// those that triggers run come as comments, "-- TRIGGER ...", and are left out).
//
// With the environment variable KELVORA_BENCH_STATEMENTS set to a number N, PrintMostRun
// lists the N statements run most often, with their counts: where a benchmark's statements go.

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class BenchStatements {
 public:
  explicit BenchStatements(sqlite3* handle) : mHandle(handle) {
    const char* wanted = std::getenv("KELVORA_BENCH_STATEMENTS");
    mListed = wanted != nullptr ? std::max(0, std::atoi(wanted)) : 0;
    sqlite3_trace_v2(mHandle, SQLITE_TRACE_STMT, &Count, this);
  }
  ~BenchStatements() { Stop(); }
  BenchStatements(const BenchStatements&) = delete;
  BenchStatements& operator=(const BenchStatements&) = delete;

  void Stop() {
    if (mHandle != nullptr) sqlite3_trace_v2(mHandle, 0, nullptr, nullptr);
    mHandle = nullptr;
  }
  long long Total() const { return mTotal; }

  // Prints nothing unless KELVORA_BENCH_STATEMENTS asked for a listing.
  void PrintMostRun(const char* heading) const {
    if (mListed == 0) return;
    std::vector<std::pair<long long, const std::string*>> sorted;
    sorted.reserve(mByText.size());
    for (const auto& entry : mByText) sorted.emplace_back(entry.second, &entry.first);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("%s (%lld in all)\n", heading, mTotal);
    const size_t shown = std::min(sorted.size(), static_cast<size_t>(mListed));
    for (size_t i = 0; i < shown; ++i)
      std::printf("  %9lld  %.160s\n", sorted[i].first, sorted[i].second->c_str());
  }

 private:
  static int Count(unsigned, void* context, void* statement, void* text) {
    if (std::strncmp(static_cast<const char*>(text), "--", 2) == 0) return 0;
    auto* self = static_cast<BenchStatements*>(context);
    ++self->mTotal;
    // The statement's own text, parameters unexpanded, so that one statement counts once.
    if (self->mListed > 0) ++self->mByText[sqlite3_sql(static_cast<sqlite3_stmt*>(statement))];
    return 0;
  }

  sqlite3* mHandle;
  int mListed = 0;
  long long mTotal = 0;
  std::unordered_map<std::string, long long> mByText;
};
