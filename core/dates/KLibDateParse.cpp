// Reading a DateGed text into a date value through the date grammar.

#include "dates/KLibDate.h"
#include "dates/KLibDateParserDriver.h"

void KLibDate::SetDateGed(const std::string& text) {
  Clear();
  if (text.empty()) {
    return;
  }
  if (!parserDriver) parserDriver = std::make_unique<KLibDateParser::KLibDateParserDriver>();
  parserDriver->SetOrderDate(static_cast<EKLibOrdreDate>(GetOrdreDate(session)));
  if (parserDriver->Parse(text, this)) {
    // The reason is only of use to a debugger; a rejected text leaves the date empty.
    (void)parserDriver->GetLastError();
    Clear();
    return;
  }
  if (!IsValid()) {
    Clear();
  }
}

void KLibDate::SetDate(const std::string& text) { SetDateGed(text); }
