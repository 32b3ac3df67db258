#pragma once
// Creation statistics of the dashboard, read from the creation and modification timestamps
// of table Individus (UTC texts "%Y-%m-%d %H:%M:%S"; 0 for a record without timestamp;
// timestamps compared as texts).
//
// The person filter is a list of person ids (nullptr: every person of the file; an empty list
// matches nobody), handed to SQLite as one bound parameter; the count boundaries are typed
// (a kind and a number checked here). Nothing the caller passes becomes SQL text.
//
// Failures: every operation shows an SQLiteException under "KompexSQLiteException" and never
// rethrows it, whatever the rethrow flag; it then returns its default (0, the ids read so
// far, the texts read so far, an empty reference).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "queries/KLibRequete.h"
#include "session/KLibAnyObject.h"

class KLibRequeteStat : public KLibRequete {
 public:
  // The moment up to which CountCreatedBefore counts.
  enum class EBorne {
    kSansDate,  // no moment: the persons without creation timestamp
    kMois,      // the current time minus a number of months
    kAnnees,    // the current time minus a number of years
  };
  // Largest number of months or years that a boundary accepts.
  static constexpr int kBorneMax = 100000;

  explicit KLibRequeteStat(bool forwardException = false);
  KLibRequeteStat(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteStat() override;

  // The earliest created person whose creation timestamp is on or after 1994-01-01; 0 when
  // there is none.
  int GetFirstIndividu();
  // At most limit person ids (a negative limit: no limit), most recently created first.
  std::vector<int> GetLastCreated(int limit, const std::vector<int>* individus);
  // At most limit ids of persons changed after their creation, most recently changed first.
  std::vector<int> GetLastModified(int limit, const std::vector<int>* individus);
  // Number of persons; with olderThanAMonth only those created strictly more than a month ago
  // (persons without creation timestamp count among them). 0 on failure.
  int CountIndividus(const std::vector<int>* individus, bool olderThanAMonth);
  // (earliest creation timestamp on or after 1994-01-01, current UTC time), both cut to 19
  // characters; the first is "" when no person qualifies.
  std::pair<std::string, std::string> GetCreationDateRange(const std::vector<int>* individus);
  // Persons created up to the boundary (kSansDate: the persons without creation timestamp;
  // the number is then ignored). The map holds "individuCreatedCount" (integer) and
  // "beforeDate" (the boundary in local time, or "0"). Empty reference on failure or for a
  // number outside 0 .. kBorneMax.
  std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>> CountCreatedBefore(EBorne borne, int nombre,
                                                                                 const std::vector<int>* individus);
};
