#include "sqlite/SQLiteException.h"

#include <atomic>
#include <cstdio>

namespace {

void SQLiteExceptionToStandardError(const std::string& category, const std::string& text) {
  std::fprintf(stderr, "[%s] %s\n", category.c_str(), text.c_str());
}

std::atomic<SQLiteException::LogSink> sSQLiteExceptionSink{&SQLiteExceptionToStandardError};

}  // namespace

SQLiteException::SQLiteException(const std::string& file, unsigned int line, const std::string& error,
                                 const std::string& comment)
    : mErrorDescription(error), mComment(comment), mFilename(file), mLineNumber(line) {}

void SQLiteException::Show(const std::string& category) const {
  try {
    const std::string text = "file: " + mFilename + "\nline: " + std::to_string(mLineNumber) +
                             "\nerror: " + mErrorDescription + "\ncomment: " + mComment;
    sSQLiteExceptionSink.load()(category, text);
  } catch (...) {
    // Showing a failure never raises another one.
  }
}

void SQLiteException::SetLogSink(LogSink sink) {
  sSQLiteExceptionSink.store(sink != nullptr ? sink : &SQLiteExceptionToStandardError);
}
