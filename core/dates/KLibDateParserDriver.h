#pragma once
// Ties the date scanner and the date parser together for one date value: owns the scanner,
// keeps the day/month order to apply and runs one parse of a text into a KLibDate.

#include "dates/KLibDate.h"
#include "dates/KLibDateParserScanner.h"

#include <string>

namespace KLibDateParser {

class KLibDateParserDriver {
 public:
  KLibDateParserDriver();
  virtual ~KLibDateParserDriver();

  KLibDateParserDriver(const KLibDateParserDriver&) = delete;
  KLibDateParserDriver& operator=(const KLibDateParserDriver&) = delete;

  // Order of day and month in numeric dates for the next parse (1: day first).
  void SetOrderDate(EKLibOrdreDate order) { OrderDate = order; }
  // After a rejected text: "Unexpected token '...'" naming the offending token; after an
  // accepted text: "".
  std::string GetLastError() const { return LastError; }

  // Parses texte into date: true when the text was rejected, false when it was accepted.
  // The date is neither cleared first nor checked: an accepted text hands its value over with
  // one CopyPeriod (which may also happen before a failure on trailing text).
  [[nodiscard]] bool Parse(const std::string& texte, KLibDate* date);

 private:
  KLibDateParserScanner scanner;
  EKLibOrdreDate OrderDate;
  bool TraceParsing;
  std::string LastError;
};

}  // namespace KLibDateParser
