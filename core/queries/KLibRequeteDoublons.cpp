#include "queries/KLibRequeteDoublons.h"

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
  Guard([&] {
    KLibRequeteRows rows = Select(kRequeteDoublonsCandidats);
    while (rows.Next()) {
      const SQLiteStatement& row = *rows;
      const int codeIndividu = row.GetColumnInt("codeIndividu");
      if (candidats.count(codeIndividu) != 0) continue;
      auto record = std::make_shared<KLibDoublonsRecord>();
      (*record)["prenoms"] = KLib::KLibAnyObject(row.GetColumnString("prenoms"));
      (*record)["codeNom"] = KLib::KLibAnyObject(static_cast<int32_t>(row.GetColumnInt("codeNom")));
      (*record)["codePere"] = KLib::KLibAnyObject(static_cast<int32_t>(row.GetColumnInt("codePere")));
      (*record)["codeMere"] = KLib::KLibAnyObject(static_cast<int32_t>(row.GetColumnInt("codeMere")));
      (*record)["sexe"] = KLib::KLibAnyObject(static_cast<int32_t>(row.GetColumnInt("sexe")));
      (*record)["nomTri"] = KLib::KLibAnyObject(row.GetColumnString("nomTri"));
      (*record)["prenomsUCD"] = KLib::KLibAnyObject(row.GetColumnString("prenomsUCD"));
      candidats.emplace(codeIndividu, record);
    }
  });
}

void KLibRequeteDoublons::GetEvenements(std::map<int, std::vector<std::shared_ptr<KLibDoublonsRecord>>>& evenements,
                                        bool mainOnly) {
  std::string sql = kRequeteDoublonsEvenementsHead;
  // The major birth and death types of a person other than the main ones are never read.
  if (!mainOnly) sql += "OR event.EventType NOT IN (4, 8, 12, 6) ";
  sql += ") ORDER BY i.CodeID, event.DateTri";
  Guard([&] {
    KLibRequeteRows rows = Select(sql);
    int previous = 0;
    std::vector<std::shared_ptr<KLibDoublonsRecord>>* current = nullptr;
    while (rows.Next()) {
      const SQLiteStatement& row = *rows;
      const int codeIndividu = row.GetColumnInt("CodeIndividu");
      if (current == nullptr || codeIndividu != previous) {
        current = &evenements[codeIndividu];
        previous = codeIndividu;
      }
      auto record = std::make_shared<KLibDoublonsRecord>();
      (*record)["dateGed"] = KLib::KLibAnyObject(row.GetColumnString("DateGed"));
      (*record)["isMainEventNaissance"] = KLib::KLibAnyObject(row.GetColumnInt("IsMainEventNaissance") != 0);
      (*record)["isMainEventDeces"] = KLib::KLibAnyObject(row.GetColumnInt("IsMainEventDeces") != 0);
      current->push_back(record);
    }
  });
}

void KLibRequeteDoublons::AddExclusion(int codeIndividuA, int codeIndividuB) {
  Guard([&] {
    Execute("INSERT INTO DoublonsExclus (XrefIndividu1, XrefIndividu2) VALUES (?,?)", codeIndividuA, codeIndividuB);
  });
}

// Outside any guard: a failure reaches the caller.
void KLibRequeteDoublons::DeleteExclusion(int codeIndividuA, int codeIndividuB) {
  Execute(
      "DELETE FROM DoublonsExclus WHERE (XrefIndividu1 = ?1 AND XrefIndividu2 = ?2) OR (XrefIndividu1 = ?2 AND "
      "XrefIndividu2 = ?1)",
      codeIndividuA, codeIndividuB);
}

// Outside any guard: a failure reaches the caller.
void KLibRequeteDoublons::GetExclusions(std::unordered_set<std::string>& exclusions) {
  exclusions.clear();
  KLibRequeteRows rows = Select("SELECT XrefIndividu1, XrefIndividu2 FROM DoublonsExclus");
  while (rows.Next()) {
    const std::string a = std::to_string(rows->GetColumnInt(0));
    const std::string b = std::to_string(rows->GetColumnInt(1));
    exclusions.insert(a + "-" + b);
    exclusions.insert(b + "-" + a);
  }
}
