#pragma once
// The core's localisation tables: three key-to-text tables (common, mobile, documents)
// loaded from the strings resources of the application for one language, and a cache of
// derived word lists shared by every core object.
//
// Strings resource format: one entry a line, a quoted key, "=", a quoted value and ";",
// with any white space around the parts; the escapes \n, \t and \" in values. Lines that do
// not begin with a double quote (after trimming) are skipped. A value may hold neither an
// unescaped quote, nor a semicolon, nor an equals sign. The first text of a key wins.
//
// The tables are filled at start-up and only read afterwards: lookups take no lock.
// SetLanguage must not run while other threads read them.

#include "session/KLibLocalisationRessource.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class KLibLocalisation {
 public:
  enum : int32_t { kTypeCommon = 0, kTypeMobile = 1, kTypeDocuments = 2 };

  KLibLocalisation();
  virtual ~KLibLocalisation();

  KLibLocalisation(const KLibLocalisation&) = delete;
  KLibLocalisation& operator=(const KLibLocalisation&) = delete;

  // Appends a resource; loads nothing.
  void AddResource(const std::string& name, const std::string& extension, int32_t type);
  // Stores the language, empties the three tables (the word lists stay) and loads every
  // resource in registration order.
  void SetLanguage(const std::string& language);
  // Asks the application callback for the resource's text in the stored language and parses it.
  void LoadResource(const KLibLocalisationRessource& resource);
  // Parses the text (read up to its first NUL byte; length is not used) into the table of
  // the type; a type other than 0, 1 and 2 stores nothing.
  void LoadStrings(const char* text, uint64_t length, int32_t type);

  // Lookups: the key's text, or "xxx" followed by the key when it is missing.
  std::string GetLocalizedString(const std::string& key) const;
  std::string GetLocalizedMobileString(const std::string& key) const;
  std::string GetLocalizedDocString(const std::string& key) const;

  // Stores a copy of the list under the name, replacing any list of that name.
  void SetWordList(const std::string& name, const std::vector<std::string>& words);
  // The list stored under the name, created empty when absent. A user that fills a list on
  // first use holds GetWordListMutex() while it tests and fills it.
  std::vector<std::string>& GetWordList(const std::string& name);
  std::recursive_mutex& GetWordListMutex() { return mWordListMutex; }

 private:
  std::map<std::string, std::string>* TableOfType(int32_t type);

  std::vector<KLibLocalisationRessource> mResources;
  std::map<std::string, std::string> mCommonTable;
  std::map<std::string, std::string> mMobileTable;
  std::map<std::string, std::string> mDocumentsTable;
  std::map<std::string, std::vector<std::string>> mWordLists;
  std::string mLanguage;
  std::recursive_mutex mWordListMutex;
};
