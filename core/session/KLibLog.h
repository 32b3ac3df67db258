#pragma once
// Core logging: three levels (1 error, 2 warning, 3 log), three outputs (console, the file
// "Kelvora.log", both), three line forms, a category filter and per-category trace files.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

extern int gLogLevel;   // 0 nothing, 1 errors, 2 warnings, 3 everything
extern int gLogOutput;  // bit 1 standard output, bit 2 the log file
extern int gLogFormat;  // 0 full, 1 medium, 2 reduce
extern std::vector<std::string> gLogCategories;
extern std::map<std::string, FILE*> gLogCategoryFiles;

// The default list of log categories, created at first use.
std::vector<std::string>& DefaultLogCategories();
#define gDefaultLogCategories (DefaultLogCategories())

// Adds a category to the default list (silent at level 3 unless chosen); no duplicates.
void RegisterDefaultLogCategory(const std::string& category);

// Reads the log words of the command line ("error", "warn", "log", "console", "file",
// "booth", "full", "medium", "reduce", "-I" category); other words are ignored.
void SetLogOptionsFromArguments(const std::vector<std::string>& words);

bool IsLogEnabled(int level, const std::string& category);

std::string LogStringWithFormat(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string LogStringWithFormat(int level, std::string format, ...);

// A component's own trace file for its category. The registry guards its changes
// against the lookups of concurrent log statements.
void SetLogCategoryFile(const std::string& category, FILE* file);
// Removes the entry and returns the file, which the caller then closes.
FILE* RemoveLogCategoryFile(const std::string& category);
// Removes every category registered with this file (the caller closes it afterwards).
void RemoveLogCategoryFileEntries(FILE* file);

void KLibLogWrite(int level, const char* category, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// True when a statement of this level could write anything (level or a category file).
bool KLibLogWanted(int level);

// The logging statement of every core unit.
#define KLIB_LOG(level, category, ...)                                         \
  do {                                                                         \
    if (KLibLogWanted(level)) KLibLogWrite((level), (category), __func__, __LINE__, __VA_ARGS__); \
  } while (0)

// Registers a unit's category on the default list while the program starts.
struct KLibLogCategoryRegistrar {
  explicit KLibLogCategoryRegistrar(const char* category) { RegisterDefaultLogCategory(category); }
};
#define KLIB_REGISTER_LOG_CATEGORY(ident, category) \
  static const KLibLogCategoryRegistrar ident##_logRegistrar(category)
