#include "queries/KLibRequeteNom.h"

#include "session/KLibComparisonForms.h"
#include "model/KLibIndividu.h"
#include "model/KLibNom.h"
#include "queries/KLibRecordColumns.h"
#include "queries/KLibRequetePreference.h"
#include "queries/KLibRequeteVariantes.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const KLibRecordColumns<KLibNom>& NomColumns() {
  using Columns = KLibRecordColumns<KLibNom>;
  static const Columns columns(
      "Noms", {Columns::Text("Nom", &KLibNom::GetNom, &KLibNom::SetNom),
               Columns::Text("NomTri", &KLibNom::GetNomTri, &KLibNom::_SetNomTri),
               Columns::Text("NomUCD", &KLibNom::GetNomUCD, &KLibNom::_SetNomUCD),
               Columns::Flag("UppercaseByUser", &KLibNom::GetUpperCaseByUser, &KLibNom::SetUpperCaseByUser),
               Columns::Reference("XrefRattachementNom", &KLibNom::GetXrefRattachement, &KLibNom::SetXrefRattachement),
               Columns::Reference("XrefNote", &KLibNom::GetXrefNote, &KLibNom::SetXrefNote)});
  return columns;
}

}  // namespace

KLibRequeteNom::KLibRequeteNom(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteNom::KLibRequeteNom(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteNom::~KLibRequeteNom() = default;

// ---------------------------------------------------------------------------------------------
// Records

void KLibRequeteNom::Load(KLibNom& nom) { LoadRecord(NomColumns(), nom); }

void KLibRequeteNom::LoadAllColumns(KLibNom& nom) { LoadRecord(NomColumns(), nom); }

bool KLibRequeteNom::Save(KLibNom& nom) { return SaveRecord(NomColumns(), nom); }

// ---------------------------------------------------------------------------------------------
// Finding surnames

int KLibRequeteNom::FindNomTri(const std::string& key) {
  return Guard(0, [&] { return QueryInt("SELECT CodeID FROM Noms WHERE NomTri = ?", key); });
}

int KLibRequeteNom::FindNom(KLibNom& nom) {
  nom.ControleNom();
  const std::string key = nom.ComputeNomTri();
  int codeId = FindNomTri(key);
  if (codeId == 0 && !key.empty() && key.back() == ' ') codeId = FindNomTri(key.substr(0, key.size() - 1));
  return codeId;
}

int KLibRequeteNom::CheckAndSave(KLibNom& nom) {
  nom.ControleNom();
  // One statement answers both the id and the row: the keys tried are FindNom's.
  const std::string key = nom.ComputeNomTri();
  KLibNom stored(mConnexion, 0);
  bool found = LoadRecordWhere(NomColumns(), stored, "NomTri = ?", key);
  if (!found && !key.empty() && key.back() == ' ') {
    found = LoadRecordWhere(NomColumns(), stored, "NomTri = ?", key.substr(0, key.size() - 1));
  }
  if (found && stored.GetCodeId() != 0) {
    nom = stored;
    return nom.GetCodeId();
  }
  if (!nom.Save()) return 0;
  return nom.GetCodeId();
}

// ---------------------------------------------------------------------------------------------
// Deleting and replacing

bool KLibRequeteNom::Delete(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when a statement below fails.
    Connection()->SetLastUpdateTimeToNow();
    KLibRequeteVariantes(mConnexion, GetForwardException(), "Noms", "XrefRattachementNom", "NomUCD", ucdNom)
        .DissolveGroupOf(codeId);
    Execute("DELETE FROM Noms WHERE CodeID = ?", codeId);
  });
}

bool KLibRequeteNom::ReplaceNom(KLibNom& from, KLibNom& to) {
  // Both link tables move together or not at all; links still pointing at from keep it.
  const bool moved = GuardTransaction([&] {
    Execute("UPDATE LiensIndividuNom SET XrefNom = ? WHERE XrefNom = ?", to.GetCodeId(), from.GetCodeId());
    Execute("UPDATE LiensAlternateNameNom SET XrefNom = ? WHERE XrefNom = ?", to.GetCodeId(), from.GetCodeId());
  });
  if (!moved) return false;
  const bool deleted = Delete(from.GetCodeId());
  UpdateIndividusOfNom(to);
  return deleted;
}

void KLibRequeteNom::UpdateIndividusOfNom(KLibNom& nom) {
  std::vector<int> persons;
  GetIndividusOfNom(nom.GetCodeId(), persons, 63, true);
  for (int personId : persons) {
    // RefreshNoms reads the person's surname links and writes its surname columns: the person
    // needs its CodeID, not its other fields.
    KLibIndividu person(mConnexion, 0);
    person.SetCodeId(personId);
    person.RefreshNoms();
  }
}

void KLibRequeteNom::UpdateAllNomTri() {
  std::vector<int> ids;
  GetCodeIDs(ids, "Noms", {});
  for (int id : ids) {
    KLibNom nom(mConnexion, id);
    // A failure was shown or forwarded by the error policy; the other names still go.
    if (nom.GetNomTri() != nom.ComputeNomTri()) static_cast<void>(nom.Save());
  }
}

// ---------------------------------------------------------------------------------------------
// Persons of surnames

int KLibRequeteNom::CountIndividusOfNom(int codeId) {
  return Guard(0, [&] {
    return QueryInt(
        "SELECT Count() FROM ( SELECT DISTINCT XrefIndividu FROM LiensIndividuNom WHERE XrefNom = ?"
        " UNION SELECT DISTINCT XrefIndividu FROM AlternateNames an INNER JOIN LiensAlternateNameNom lan "
        "ON lan.XrefAlternateName = an.CodeID WHERE XrefNom = ?)",
        codeId, codeId);
  });
}

void KLibRequeteNom::GetIndividusOfNom(int codeId, std::vector<int>& out, int sexe, bool withAlternateNames) {
  out.clear();
  const bool filterSexe = sexe != 63;
  std::string sql = "SELECT DISTINCT XrefIndividu FROM LiensIndividuNom";
  if (filterSexe) sql += " INNER JOIN Individus i ON XrefIndividu = i.CodeID";
  sql += " WHERE XrefNom = ?";
  if (filterSexe) sql += " AND ( Sexe = 63 OR Sexe = ? )";
  if (withAlternateNames) {
    sql += " UNION SELECT DISTINCT an.XrefIndividu FROM AlternateNames an";
    if (filterSexe) sql += " INNER JOIN Individus i ON an.XrefIndividu = i.CodeID";
    sql += " INNER JOIN LiensAlternateNameNom lan ON lan.XrefAlternateName = an.CodeID WHERE lan.XrefNom = ?";
    if (filterSexe) sql += " AND ( Sexe = 63 OR Sexe = ? )";
  }
  Guard([&] {
    KLibRequeteRows rows = Select(sql);
    int index = 1;
    rows->BindInt(index++, codeId);
    if (filterSexe) rows->BindInt(index++, sexe);
    if (withAlternateNames) {
      rows->BindInt(index++, codeId);
      if (filterSexe) rows->BindInt(index++, sexe);
    }
    while (rows.Next()) out.push_back(rows->GetColumnInt(0));
  });
}

std::vector<int> KLibRequeteNom::GetIndividusOfNoms(const std::vector<int>& ids) {
  std::vector<int> out;
  if (ids.empty()) return out;
  Guard([&] {
    AppendIds(out, std::string("SELECT XrefIndividu FROM LiensIndividuNom WHERE XrefNom ") + kSqlInIdList + " ",
              KLibIdList{ids});
  });
  return out;
}

void KLibRequeteNom::GetIndividusOfInitiales(std::vector<int>& out, const std::string& from, const std::string& to) {
  out.clear();
  Guard([&] {
    AppendIds(out,
              "SELECT DISTINCT lin.XrefIndividu FROM LiensIndividuNom lin INNER JOIN Noms n ON n.CodeID = "
              "lin.XrefNom WHERE n.NomTri >= ? AND substr( n.NomTri, 1, 1 ) <= ? ORDER BY lin.XrefIndividu",
              from, to);
  });
}

std::pair<int, int> KLibRequeteNom::GetNomPlusFrequent(const std::vector<int>& persons) {
  std::string sql =
      "SELECT XrefNom, count(i.CodeID) cpt FROM Individus i INNER JOIN LiensIndividuNom lin ON lin.XrefIndividu = "
      "i.CodeID";
  if (!persons.empty()) sql += std::string(" WHERE i.CodeID ") + kSqlInIdList;
  sql += " GROUP BY XrefNom ORDER BY cpt DESC LIMIT 1";
  return Guard(std::pair<int, int>(0, 0), [&] {
    KLibRequeteRows rows = persons.empty() ? Select(sql) : Select(sql, KLibIdList{persons});
    return rows.Next() ? std::pair<int, int>(rows->GetColumnInt(0), rows->GetColumnInt(1)) : std::pair<int, int>(0, 0);
  });
}

void KLibRequeteNom::GetNomsOrphelins(std::vector<int>& out) {
  out.clear();
  Guard([&] {
    AppendIds(out,
              "SELECT n.CodeID FROM Noms n LEFT JOIN LiensIndividuNom lin ON n.CodeID = lin.XrefNom WHERE "
              "lin.XrefNom ISNULL INTERSECT SELECT Noms.CodeID FROM Noms LEFT JOIN LiensAlternateNameNom lan ON "
              "Noms.CodeID = lan.XrefNom WHERE lan.XrefNom ISNULL");
  });
}

void KLibRequeteNom::DeleteUnused() {
  std::vector<int> ids;
  GetNomsOrphelins(ids);
  // An unused name left behind is harmless; the error policy showed why.
  for (int id : ids) static_cast<void>(Delete(id));
}

// ---------------------------------------------------------------------------------------------
// Particles

const std::vector<std::string>& KLibRequeteNom::ParticuleTable() {
  // Longer particles stand before the shorter ones they begin with, so that the first match
  // is the longest.
  static const std::vector<std::string> table = {
      "af ",     "av ",      "d'",      "da ",     "das ",    "de las ", "de les ", "de los ", "de ",
      "del ",    "della ",   "di ",     "dos ",    "las ",    "los ",    "of ",     "van den ", "van der ",
      "van ",    "von der ", "von ",    "y ",      "zu ",     "1\t",     "2\t",     "3\t",     "4\t",
      "11\t",    "22\t",     "33\t",    "44\t",    "111\t",   "222\t",   "333\t",   "444\t",   "1111\t",
      "2222\t",  "3333\t",   "4444\t",  "11111\t", "22222\t", "33333\t", "44444\t"};
  return table;
}

std::vector<std::string> KLibRequeteNom::GetParticules() { return ParticuleTable(); }

bool KLibRequeteNom::SaveParticules(const std::vector<std::string>& particules) {
  KLibRequetePreference preference(mConnexion, mForwardException);
  return preference.SetValue("Particules", JoinStrings(particules, ","));
}

// ---------------------------------------------------------------------------------------------
// Surname lists in one text

std::string KLibRequeteNom::StrNomsFormat(const std::string& text, bool withSlash, KLibDatabaseFiler* connexion,
                                          bool upperCaseByUser) {
  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, text, "/");
  std::string result;
  bool first = true;
  for (std::string piece : pieces) {
    Trim(piece);
    if (piece.empty()) continue;
    KLibNom nom(connexion, 0);
    nom.SetUpperCaseByUser(upperCaseByUser);
    nom.SetNom(piece);
    if (!first) result += withSlash ? " / " : " ";
    result += nom.StrNomAffiche();
    first = false;
  }
  Trim(result);
  return result;
}

int KLibRequeteNom::CountNoms(const std::string& text, KLibDatabaseFiler* connexion) {
  const std::string formatted = StrNomsFormat(text, true, connexion, false);
  if (formatted.empty()) return 0;
  int count = 1;
  for (char c : formatted)
    if (c == '/') ++count;
  return count;
}
