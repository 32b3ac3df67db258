#include "queries/KLibRequeteTache.h"

#include "model/KLibTache.h"
#include "queries/KLibRecordColumns.h"
#include "sqlite/SQLiteStatement.h"

namespace {

using RequeteTacheColumnSet = KLibRecordColumns<KLibTache>;

// A due or reminder date as it is stored: in UTC, "0" for none (SqlDateUtc). The column is
// only written: the load reads it through RequeteTacheMomentRead.
template <class Get>
RequeteTacheColumnSet::Column RequeteTacheMomentStored(const char* column, Get get) {
  return {column, [](KLibTache&, const SQLiteStatement&, int) {},
          [get](const KLibTache& tache) { return KLibRequete::SqlDateUtc(std::invoke(get, tache)); }};
}

// The same date read back: "0" (no date) as it is, else in local time.
template <class Get, class Set>
RequeteTacheColumnSet::Column RequeteTacheMomentRead(const std::string& column, Get get, Set set) {
  return RequeteTacheColumnSet::ReadOnly(RequeteTacheColumnSet::Text(
      "CASE WHEN " + column + " = '0' THEN '0' ELSE " + KLibRequete::LocalTimeOf(column) + " END", get, set));
}

const RequeteTacheColumnSet& RequeteTacheColumns() {
  using Columns = RequeteTacheColumnSet;
  static const Columns columns(
      "Taches",
      {Columns::Text("Titre", &KLibTache::GetTitre, &KLibTache::SetTitre),
       Columns::Text("Description", &KLibTache::GetDescription, &KLibTache::SetDescription),
       Columns::Enum<EKLibTachePriorite>("Priorite", &KLibTache::GetPriorite, &KLibTache::SetPriorite),
       Columns::Flag("TacheRealisee", &KLibTache::GetTacheRealisee, &KLibTache::SetTacheRealisee),
       RequeteTacheMomentStored("DateEcheance", &KLibTache::GetDateEcheance),
       RequeteTacheMomentStored("DateAlerte", &KLibTache::GetDateAlerte),
       RequeteTacheMomentRead("DateEcheance", &KLibTache::GetDateEcheance, &KLibTache::SetDateEcheance),
       RequeteTacheMomentRead("DateAlerte", &KLibTache::GetDateAlerte, &KLibTache::SetDateAlerte)});
  return columns;
}

}  // namespace

KLibRequeteTache::KLibRequeteTache(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteTache::KLibRequeteTache(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteTache::~KLibRequeteTache() = default;

void KLibRequeteTache::Load(KLibTache& tache) { LoadRecord(RequeteTacheColumns(), tache); }

bool KLibRequeteTache::Save(KLibTache& tache) { return SaveRecord(RequeteTacheColumns(), tache); }

bool KLibRequeteTache::Delete(int codeId) {
  bool liens = true;
  const bool deleted = Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM Taches WHERE CodeID = ?", codeId);
    liens = DeleteLiensAdresses(codeId);
    liens = DeleteLiensIndividus(codeId) && liens;
  });
  return deleted && liens;
}

bool KLibRequeteTache::DeleteLiensIndividus(int xrefTache, int xrefIndividu) {
  return Guard([&] {
    if (xrefIndividu > 0)
      Execute("DELETE FROM LiensTachesIndis WHERE XrefTache = ?1 AND XrefIndividu = ?2", xrefTache, xrefIndividu);
    else
      Execute("DELETE FROM LiensTachesIndis WHERE XrefTache = ?1", xrefTache);
  });
}

bool KLibRequeteTache::DeleteLiensAdresses(int xrefTache, int xrefAdresse) {
  return Guard([&] {
    if (xrefAdresse > 0)
      Execute("DELETE FROM LiensTachesAdresses WHERE XrefTache = ?1 AND XrefAdresse = ?2", xrefTache, xrefAdresse);
    else
      Execute("DELETE FROM LiensTachesAdresses WHERE XrefTache = ?1", xrefTache);
  });
}

void KLibRequeteTache::GetIndividus(int xrefTache, std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT XrefIndividu FROM LiensTachesIndis WHERE XrefTache = ?", xrefTache); });
}

void KLibRequeteTache::GetAdresses(int xrefTache, std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT XrefAdresse FROM LiensTachesAdresses WHERE XrefTache = ?", xrefTache); });
}

bool KLibRequeteTache::AddIndividu(int xrefTache, int xrefIndividu) {
  return Guard([&] {
    Execute("INSERT INTO LiensTachesIndis ( XrefTache , XrefIndividu ) VALUES ( ? , ? )", xrefTache, xrefIndividu);
  });
}

bool KLibRequeteTache::AddAdresse(int xrefTache, int xrefAdresse) {
  return Guard([&] {
    Execute("INSERT INTO LiensTachesAdresses ( XrefTache , XrefAdresse ) VALUES ( ? , ? )", xrefTache, xrefAdresse);
  });
}

bool KLibRequeteTache::ReplaceIndividu(int ancienIndividu, int nouvelIndividu) {
  // A failure is reported like any other: the merge that calls this must not go on deleting
  // the old person (and with it the links that were not moved) as if the move had been made.
  return Guard([&] {
    Execute("UPDATE LiensTachesIndis SET XrefIndividu = ? WHERE XrefIndividu = ?", nouvelIndividu, ancienIndividu);
  });
}

int KLibRequeteTache::CountTachesEchues(const std::string& moment) {
  // "0", "" and NULL all mean "no date": such a task is never due (the text "0" would
  // otherwise compare below every timestamp).
  return Guard(0, [&] {
    return QueryInt(
        "SELECT COUNT(Taches.CodeID) AS Count FROM Taches WHERE Taches.TacheRealisee = 0 AND ( ( "
        "ifnull(Taches.DateEcheance, '') NOT IN ( '', '0' ) AND Taches.DateEcheance <= datetime( ?1, 'utc' ) ) OR "
        "( ifnull(Taches.DateAlerte, '') NOT IN ( '', '0' ) AND Taches.DateAlerte <= datetime( ?1, 'utc' ) ) )",
        moment);
  });
}
