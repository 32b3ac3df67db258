#pragma once
// The one exception type of the database layer: every SQLite failure travels as an
// SQLiteException, raised by value and caught by reference.

#include <string>

class SQLiteException {
 public:
  SQLiteException(const std::string& file, unsigned int line, const std::string& error,
                  const std::string& comment = std::string());
  SQLiteException(const SQLiteException& other) = default;
  SQLiteException& operator=(const SQLiteException& other) = default;

  // Logs the exception under the given category through the log sink:
  // "file: %s\nline: %d\nerror: %s\ncomment: %s". Never raises.
  void Show(const std::string& category) const;

  // Where Show writes: the category and the text. The wrapper sits below the program's
  // logging, so the logging is installed here at start-up (KLibInstallCore: level 1 of the
  // program's log); until then the text goes to standard error.
  using LogSink = void (*)(const std::string& category, const std::string& text);
  static void SetLogSink(LogSink sink);

  const std::string& GetErrorDescription() const { return mErrorDescription; }
  const std::string& GetComment() const { return mComment; }
  const std::string& GetFilename() const { return mFilename; }
  unsigned int GetLineNumber() const { return mLineNumber; }

 private:
  std::string mErrorDescription;  // SQLite's message or one of the wrapper's own texts
  std::string mComment;           // empty, or the SQL text that failed
  std::string mFilename;          // source file of the raising code
  unsigned int mLineNumber;       // source line of the raising code
};

// Raises an SQLiteException stamped with the current source file and line.
#define KLIB_SQLITE_THROW(error, comment) throw SQLiteException(__FILE__, __LINE__, (error), (comment))
