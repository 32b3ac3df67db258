#pragma once
// The query class of table Redactions, the written texts of events (KLibRedaction): load by
// identifier or by event, save, and delete by identifier or by event.
//
// Every value reaches SQL as a bound parameter; the text is stored and read byte for byte.
// Loads give the creation and modification dates in local time.

#include "model/KLibRedactionQueries.h"
#include "queries/KLibRequete.h"

class KLibRedaction;

class KLibRequeteRedaction : public KLibRequete, public KLibRedactionQueries {
 public:
  explicit KLibRequeteRedaction(bool forwardException);
  KLibRequeteRedaction(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteRedaction() override;

  // Fills the record from the row of its CodeID; without a row the record keeps what it held.
  void LoadById(KLibRedaction& redaction) override;
  // Fills the record from the first row of its event reference (with several texts for one
  // event, the one of the smallest CodeID); without a row the record keeps what it held.
  void LoadByEvenement(KLibRedaction& redaction) override;
  // Updates the row of the record's CodeID when it exists, else inserts the row (under that
  // CodeID when it is not 0) and the record takes the row's CodeID. False when the write failed.
  [[nodiscard]] bool Save(KLibRedaction& redaction) override;
  // Deletes the row; false when the statement failed.
  [[nodiscard]] bool DeleteById(int codeId);
  // Deletes every text of the event; false when the statement failed.
  [[nodiscard]] bool DeleteByEvenement(int xrefEvenement);

 private:
  void Load(KLibRedaction& redaction, const char* whereColumn, int value);
  [[nodiscard]] bool Delete(const char* whereColumn, int value);
};
