#include "sqlite/SQLiteException.h"

#include "session/KLibLog.h"

SQLiteException::SQLiteException(const std::string& file, unsigned int line, const std::string& error,
                                 const std::string& comment)
    : mErrorDescription(error), mComment(comment), mFilename(file), mLineNumber(line) {}

void SQLiteException::Show(const std::string& category) const {
  KLIB_LOG(1, category.c_str(), "file: %s\nline: %d\nerror: %s\ncomment: %s", mFilename.c_str(),
           static_cast<int>(mLineNumber), mErrorDescription.c_str(), mComment.c_str());
}
