#include "queries/KLibRequeteDoublons.h"

#include "database/KLibDatabaseFiler.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Persons with first-name links (names ordered by their position in Individus.Prenoms), then
// persons without any; both read only with a surname link of Ordre 0.
const char* const kRequeteDoublonsCandidats =
    "SELECT i.CodeID AS codeIndividu, p.prenoms AS prenoms, lin.XrefNom AS codeNom, ifnull( i.XrefPere, 0 ) AS "
    "codePere, ifnull( i.XrefMere, 0 ) AS codeMere, i.Sexe AS sexe, i.NomTri AS nomTri, i.PrenomsUCD AS prenomsUCD "
    "FROM Individus i INNER JOIN LiensIndividuNom lin ON lin.XrefIndividu = i.CodeID AND lin.Ordre = 0 "
    "INNER JOIN ( SELECT codeIndi, group_concat( prenom, ',' ) AS prenoms FROM ( SELECT individu.CodeID AS "
    "codeIndi, prenom.Prenom AS prenom, INSTR( individu.prenoms, prenom.prenom ) AS position FROM Individus "
    "individu INNER JOIN LiensPrenoms lp ON lp.XrefIndividu = individu.CodeID INNER JOIN Prenoms prenom ON "
    "prenom.CodeID = lp.XRefPrenom ORDER BY individu.CodeID, position ) GROUP BY codeIndi ) p ON p.codeIndi = "
    "i.CodeID "
    "UNION "
    "SELECT i.CodeID AS codeIndividu, i.Prenoms AS prenoms, lin.XrefNom AS codeNom, ifnull( i.XrefPere, 0 ) AS "
    "codePere, ifnull( i.XrefMere, 0 ) AS codeMere, i.Sexe AS sexe, i.NomTri AS nomTri, i.PrenomsUCD AS prenomsUCD "
    "FROM Individus i INNER JOIN LiensIndividuNom lin ON lin.XrefIndividu = i.CodeID AND lin.Ordre = 0 "
    "WHERE NOT EXISTS ( SELECT 1 FROM LiensPrenoms lp WHERE lp.XrefIndividu = i.CodeID )";

const char* const kRequeteDoublonsEvenementsHead =
    "SELECT i.CodeID AS CodeIndividu, event.DateGed AS DateGed, ( event.CodeID = ifnull( "
    "i.XrefMainEventNaissance, 0 ) ) AS IsMainEventNaissance, ( event.CodeID = ifnull( i.XrefMainEventDeces, 0 ) ) "
    "AS IsMainEventDeces FROM Evenements event INNER JOIN Individus i ON event.XrefIndividuProprio = i.CodeID "
    "WHERE ( event.CodeID = ifnull( i.XrefMainEventNaissance, 0 ) OR event.CodeID = ifnull( "
    "i.XrefMainEventDeces, 0 ) ";

}  // namespace

KLibRequeteDoublons::KLibRequeteDoublons(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteDoublons::KLibRequeteDoublons(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteDoublons::~KLibRequeteDoublons() = default;

void KLibRequeteDoublons::GetCandidats(std::map<int, std::shared_ptr<KLibDoublonsRecord>>& candidats) {
  try {
    KLibCachedStatement cached = CachedStatement(kRequeteDoublonsCandidats);
    SQLiteStatement& statement = *cached.GetStatement();
    while (statement.FetchRow()) {
      const int codeIndividu = statement.GetColumnInt("codeIndividu");
      if (candidats.count(codeIndividu) != 0) continue;
      auto record = std::make_shared<KLibDoublonsRecord>();
      (*record)["prenoms"] = KLib::KLibAnyObject(statement.GetColumnString("prenoms"));
      (*record)["codeNom"] = KLib::KLibAnyObject(static_cast<int32_t>(statement.GetColumnInt("codeNom")));
      (*record)["codePere"] = KLib::KLibAnyObject(static_cast<int32_t>(statement.GetColumnInt("codePere")));
      (*record)["codeMere"] = KLib::KLibAnyObject(static_cast<int32_t>(statement.GetColumnInt("codeMere")));
      (*record)["sexe"] = KLib::KLibAnyObject(static_cast<int32_t>(statement.GetColumnInt("sexe")));
      (*record)["nomTri"] = KLib::KLibAnyObject(statement.GetColumnString("nomTri"));
      (*record)["prenomsUCD"] = KLib::KLibAnyObject(statement.GetColumnString("prenomsUCD"));
      candidats.emplace(codeIndividu, record);
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteDoublons::GetEvenements(std::map<int, std::vector<std::shared_ptr<KLibDoublonsRecord>>>& evenements,
                                        bool mainOnly) {
  try {
    std::string sql = kRequeteDoublonsEvenementsHead;
    // The major birth and death types of a person other than the main ones are never read.
    if (!mainOnly) sql += "OR event.EventType NOT IN (4, 8, 12, 6) ";
    sql += ") ORDER BY i.CodeID, event.DateTri";
    KLibCachedStatement cached = CachedStatement(sql);
    SQLiteStatement& statement = *cached.GetStatement();
    int previous = 0;
    std::vector<std::shared_ptr<KLibDoublonsRecord>>* current = nullptr;
    while (statement.FetchRow()) {
      const int codeIndividu = statement.GetColumnInt("CodeIndividu");
      if (current == nullptr || codeIndividu != previous) {
        current = &evenements[codeIndividu];
        previous = codeIndividu;
      }
      auto record = std::make_shared<KLibDoublonsRecord>();
      (*record)["dateGed"] = KLib::KLibAnyObject(statement.GetColumnString("DateGed"));
      (*record)["isMainEventNaissance"] = KLib::KLibAnyObject(statement.GetColumnInt("IsMainEventNaissance") != 0);
      (*record)["isMainEventDeces"] = KLib::KLibAnyObject(statement.GetColumnInt("IsMainEventDeces") != 0);
      current->push_back(record);
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteDoublons::AddExclusion(int codeIndividuA, int codeIndividuB) {
  try {
    KLibCachedStatement cached =
        CachedStatement("INSERT INTO DoublonsExclus (XrefIndividu1, XrefIndividu2) VALUES (?,?)");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, codeIndividuA);
    statement.BindInt(2, codeIndividuB);
    while (statement.FetchRow()) {
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteDoublons::DeleteExclusion(int codeIndividuA, int codeIndividuB) {
  KLibCachedStatement cached = CachedStatement(
      "DELETE FROM DoublonsExclus WHERE (XrefIndividu1 = ?1 AND XrefIndividu2 = ?2) OR (XrefIndividu1 = ?2 AND "
      "XrefIndividu2 = ?1)");
  SQLiteStatement& statement = *cached.GetStatement();
  statement.BindInt(1, codeIndividuA);
  statement.BindInt(2, codeIndividuB);
  while (statement.FetchRow()) {
  }
}

void KLibRequeteDoublons::GetExclusions(std::unordered_set<std::string>& exclusions) {
  exclusions.clear();
  KLibCachedStatement cached = CachedStatement("SELECT XrefIndividu1, XrefIndividu2 FROM DoublonsExclus");
  SQLiteStatement& statement = *cached.GetStatement();
  while (statement.FetchRow()) {
    const std::string a = std::to_string(statement.GetColumnInt(0));
    const std::string b = std::to_string(statement.GetColumnInt(1));
    exclusions.insert(a + "-" + b);
    exclusions.insert(b + "-" + a);
  }
}
