#pragma once
// Base of every persistent domain record (person, union, event, place, note, name ...).
//
// A record holds the connection to its family database (not owned), the CodeID of its row
// (0: no row yet) and the creation and modification timestamps in local time
// ("YYYY-MM-DD HH:MM:SS"). It never writes SQL itself: Load and Save build the query class of
// its table on the record's connection (rethrow flag off) and let it read or write the row.
//
// The record pattern followed by every subclass:
//  - construction (connexion, codeId, ...): base, mix-ins, own fields, own Clear(), then
//    Load(codeId) when codeId is not 0;
//  - Clear(): every field to its empty value, the mix-ins' Clear(), then the base Clear()
//    (CodeID 0); the connection stays;
//  - Load(codeId): Clear(), CodeID = codeId, the query reads the row (a missing row leaves the
//    cleared record with that CodeID);
//  - Save(): derived fields recomputed, the query writes the row (inserted when CodeID is 0,
//    the record then takes the new CodeID). Save returns false when the write failed (the
//    failure was logged by the query); after a failed insert the CodeID stays 0.
//
// Property mix-ins (queries-independent): a record gains a note, media, labels, a
// transcription, a variant attachment or coordinates by also deriving from KLibPropertyNote,
// KLibPropertyMedias, ... (model/KLibProperty*.h). The GetProperty* accessors return the
// record's own mix-in of that kind, or null when its class has none; they always designate the
// mix-ins of this very object (copies included).

#include <functional>
#include <string>

class KLibDatabaseFiler;
class KLibSession;
class KLibPropertyMedias;
class KLibPropertyGeolocalized;
class KLibPropertyNote;
class KLibPropertyRattachement;
class KLibPropertyTranscription;
class KLibPropertyEtiquette;

class KLibObjetDb {
 public:
  // Stores the connection and the code id; loads nothing.
  KLibObjetDb(KLibDatabaseFiler* connexion, int codeId);
  // Copies the connection, the code id and both timestamps.
  KLibObjetDb(const KLibObjetDb& other);
  virtual ~KLibObjetDb();

  // Copies the connection, the code id and both timestamps.
  KLibObjetDb& operator=(const KLibObjetDb& other);

  virtual std::string GetDateCreation() const { return mDateCreation; }
  virtual std::string GetDateModification() const { return mDateModification; }
  virtual void Load(int codeId) = 0;
  // True when the record was written (or had nothing to write); false when the write failed.
  [[nodiscard]] virtual bool Save() = 0;
  // Base: CodeID = 0 and nothing else.
  virtual void Clear();

  int GetCodeId() const { return mCodeID; }
  void SetCodeId(int codeId) { mCodeID = codeId; }
  KLibDatabaseFiler* GetConnexion() const { return mConnexion; }
  void SetConnexion(KLibDatabaseFiler* connexion) { mConnexion = connexion; }
  // The session of the connection (the record must have one).
  KLibSession* GetSession() const;
  void SetDateCreation(const std::string& date) { mDateCreation = date; }
  void SetDateModification(const std::string& date) { mDateModification = date; }

  // The record's own mix-ins, null when its class has none of that kind.
  KLibPropertyNote* GetPropertyNote() const;
  KLibPropertyEtiquette* GetPropertyEtiquette() const;
  KLibPropertyTranscription* GetPropertyTranscription() const;
  KLibPropertyGeolocalized* GetPropertyGeolocalized() const;
  KLibPropertyMedias* GetPropertyMedias() const;
  KLibPropertyRattachement* GetPropertyRattachement() const;

 protected:
  // Runs the steps of a save that writes more than one statement (a row with its links or its
  // full-text row) inside one savepoint of the record's connection: all of them or none, also
  // inside an open transaction. Inside another record's save the steps join that save's
  // savepoint (KLibConnection::RunAsOneSave): their failure undoes the whole of it. steps
  // answers whether every write succeeded (a query reports its own failure by the error
  // policy); false or an SQLite failure raised (shown under "KompexSQLiteException") rolls the
  // savepoint back, gives the CodeID back its value of before and answers false. False without
  // a connection.
  [[nodiscard]] bool SaveInOneSavepoint(const std::function<bool()>& steps);

  KLibDatabaseFiler* mConnexion;
  int mCodeID;
  std::string mDateCreation;
  std::string mDateModification;
};
