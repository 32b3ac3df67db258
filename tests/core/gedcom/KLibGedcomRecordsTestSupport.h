#pragma once
// The fixture of the GEDCOM record tests: whole small GEDCOM texts parsed into an in-memory
// family file, the parser's messages caught.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../queries/KLibRequeteTestSupport.h"
#include "KLibGedcomParserTestSupport.h"
#include "gedcom/KLibGedcomParamsOthers.h"
#include "gedcom/KLibGedcomParser.h"

class KLibGedcomRecordsTest : public KLibRequeteFileTest {
 protected:
  void TearDown() override {
    mParser.reset();  // before the connection closes
    KLibRequeteFileTest::TearDown();
  }

  // Parses the records after a header ("0 HEAD", "1 CHAR UTF-8", then headerLines) and
  // before the trailer: 0 when the input was read to its end, 2 when a handler failed.
  int ImportWithHeader(const std::vector<std::string>& headerLines, const std::vector<std::string>& records) {
    std::vector<std::string> lines = {"0 HEAD", "1 CHAR UTF-8"};
    lines.insert(lines.end(), headerLines.begin(), headerLines.end());
    lines.insert(lines.end(), records.begin(), records.end());
    lines.push_back("0 TRLR");
    mParser = std::make_unique<KLibGedcomParser>(mDir.Write("records.ged", KLibGedcomTestLines(lines, "\n")),
                                                 mConnection.get());
    mParser->SetTagParams(&mTagParams);
    mParser->SetImportOptions(&mOptions);
    if (mBeforeParse) mBeforeParse();
    EXPECT_TRUE(KLibGedcomTestOpenInput(*mParser));
    return KLibGedcomTestParse(*mParser);
  }
  // The same with a header naming the program (none when empty).
  int Import(const std::vector<std::string>& records, const std::string& program = "") {
    return ImportWithHeader(program.empty() ? std::vector<std::string>{} : std::vector<std::string>{"1 SOUR " + program},
                            records);
  }

  int Id(const std::string& xref, const std::string& table = "Individus") {
    return mParser->GetCodeIdForXref(xref, table);
  }

  KLibGedcomTestDir mDir;
  KLibGedcomTestLog mLog;
  std::vector<KLibGedcomParamsTags> mTagParams;
  KLibGedcomParamsOthers mOptions;
  // Runs after the parser is made, before the parse.
  std::function<void()> mBeforeParse;
  std::unique_ptr<KLibGedcomParser> mParser;
};
