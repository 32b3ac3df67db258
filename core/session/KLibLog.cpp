#include "session/KLibLog.h"

#include "session/KLibStringFormat.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <mutex>
#include <shared_mutex>

int gLogLevel = 0;
int gLogOutput = 1;
int gLogFormat = 0;
std::vector<std::string> gLogCategories;
std::map<std::string, FILE*> gLogCategoryFiles;

namespace {

FILE* gLogFile = nullptr;
std::mutex gLogFileMutex;
std::shared_mutex gCategoryFilesMutex;
std::atomic<int> gCategoryFileCount{0};

void AddUnique(std::vector<std::string>& list, const std::string& word) {
  if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(word);
}

bool Contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

FILE* LogFile() {
  std::lock_guard<std::mutex> lock(gLogFileMutex);
  if (gLogFile == nullptr) gLogFile = std::fopen("Kelvora.log", "wt");
  return gLogFile;
}

}  // namespace

std::vector<std::string>& DefaultLogCategories() {
  static std::vector<std::string>* list = new std::vector<std::string>();
  return *list;
}

void RegisterDefaultLogCategory(const std::string& category) { AddUnique(DefaultLogCategories(), category); }

void SetLogOptionsFromArguments(const std::vector<std::string>& words) {
  gLogLevel = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "error") gLogLevel = 1;
    else if (w == "warn") gLogLevel = 2;
    else if (w == "log") gLogLevel = 3;
    else if (w == "console") gLogOutput = 1;
    else if (w == "file") gLogOutput = 2;
    else if (w == "booth") gLogOutput = 3;
    else if (w == "full") gLogFormat = 0;
    else if (w == "medium") gLogFormat = 1;
    else if (w == "reduce") gLogFormat = 2;
    else if (w == "-I" && i + 1 < words.size()) {
      const std::string& category = words[++i];
      if (category == "all") gLogCategories.clear();
      AddUnique(gLogCategories, category);
    }
  }
}

bool IsLogEnabled(int level, const std::string& category) {
  if (level < 3) return true;
  if (!gLogCategories.empty()) {
    if (gLogCategories.front() == "all" || Contains(gLogCategories, category)) return true;
  }
  return !Contains(DefaultLogCategories(), category);
}

std::string LogStringWithFormat(int, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StringWithFormatV(format, args);
  va_end(args);
  return text;
}

std::string LogStringWithFormat(int, std::string format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StringWithFormatV(format.c_str(), args);
  va_end(args);
  return text;
}

void SetLogCategoryFile(const std::string& category, FILE* file) {
  std::unique_lock<std::shared_mutex> lock(gCategoryFilesMutex);
  gLogCategoryFiles[category] = file;
  gCategoryFileCount = static_cast<int>(gLogCategoryFiles.size());
}

FILE* RemoveLogCategoryFile(const std::string& category) {
  std::unique_lock<std::shared_mutex> lock(gCategoryFilesMutex);
  FILE* file = nullptr;
  auto it = gLogCategoryFiles.find(category);
  if (it != gLogCategoryFiles.end()) {
    file = it->second;
    gLogCategoryFiles.erase(it);
  }
  gCategoryFileCount = static_cast<int>(gLogCategoryFiles.size());
  return file;
}

void RemoveLogCategoryFileEntries(FILE* file) {
  std::unique_lock<std::shared_mutex> lock(gCategoryFilesMutex);
  for (auto it = gLogCategoryFiles.begin(); it != gLogCategoryFiles.end();) {
    if (it->second == file) it = gLogCategoryFiles.erase(it);
    else ++it;
  }
  gCategoryFileCount = static_cast<int>(gLogCategoryFiles.size());
}

bool KLibLogWanted(int level) { return gLogLevel >= level || gCategoryFileCount.load() > 0; }

void KLibLogWrite(int level, const char* category, const char* function, int line, const char* format, ...) {
  // The message is formatted only when some output takes it: frequent statements of a
  // category that is off cost no formatting.
  const bool toMainOutput = gLogLevel >= level && (gLogOutput & 3) != 0 && IsLogEnabled(level, category);
  bool toCategoryFile = false;
  if (gCategoryFileCount.load() > 0) {
    std::shared_lock<std::shared_mutex> lock(gCategoryFilesMutex);
    auto it = gLogCategoryFiles.find(category);
    toCategoryFile = it != gLogCategoryFiles.end() && it->second != nullptr;
  }
  if (!toMainOutput && !toCategoryFile) return;

  va_list args;
  va_start(args, format);
  const std::string message = StringWithFormatV(format, args);
  va_end(args);

  if (toMainOutput) {
    if (gLogOutput & 1) {
      switch (gLogFormat) {
        case 0: std::printf("[%s %s:%d] %s\n", category, function, line, message.c_str()); break;
        case 1: std::printf("[%s] %s\n", category, message.c_str()); break;
        default: std::printf("%s\n", message.c_str()); break;
      }
      std::fflush(stdout);
    }
    if (gLogOutput & 2) {
      if (FILE* file = LogFile()) {
        switch (gLogFormat) {
          case 0: std::fprintf(file, "[%s %s %d] %s\n", category, function, line, message.c_str()); break;
          case 1: std::fprintf(file, "[%s] %s\n", category, message.c_str()); break;
          default: std::fprintf(file, "%s\n", message.c_str()); break;
        }
        std::fflush(file);
      }
    }
  }

  if (gCategoryFileCount.load() > 0) {
    std::shared_lock<std::shared_mutex> lock(gCategoryFilesMutex);
    auto it = gLogCategoryFiles.find(category);
    if (it != gLogCategoryFiles.end() && it->second != nullptr) std::fprintf(it->second, "%s\n", message.c_str());
  }
}
