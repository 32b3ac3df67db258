#include "queries/KLibRequeteNom.h"

#include "database/KLibCachedStatement.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividu.h"
#include "model/KLibNom.h"
#include "queries/KLibRequetePreference.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Appends the first column of every row of a prepared statement, then finalizes it.
void RequeteNomReadIds(SQLiteStatement& statement, std::vector<int>& out) {
  while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

// Runs a prepared statement to its end and finalizes it.
void RequeteNomRun(SQLiteStatement& statement) {
  while (statement.FetchRow()) {
  }
  statement.Finalize();
}

// "?,?,?" for n values (n > 0).
std::string RequeteNomPlaceholders(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += i == 0 ? "?" : ",?";
  return text;
}

}  // namespace

KLibRequeteNom::KLibRequeteNom(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteNom::KLibRequeteNom(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteNom::~KLibRequeteNom() = default;

// ---------------------------------------------------------------------------------------------
// Records

void KLibRequeteNom::Load(KLibNom& nom) {
  try {
    KLibCachedStatement handle = mConnexion->GetStatement(
        "rqtNomLoad",
        "SELECT CodeID, Nom, NomTri, NomUCD, XrefRattachementNom, UppercaseByUser,"
        "datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
        "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal, XrefNote "
        "FROM Noms WHERE CodeID = ?");
    SQLiteStatement* statement = handle.GetStatement();
    statement->BindInt(1, nom.GetCodeId());
    if (statement->FetchRow()) {
      nom.SetCodeId(statement->GetColumnInt(0));
      nom.SetNom(statement->GetColumnString(1));
      nom._SetNomTri(statement->GetColumnString(2));
      nom._SetNomUCD(statement->GetColumnString(3));
      nom.SetXrefRattachement(statement->GetColumnInt(4));
      nom.SetUpperCaseByUser(statement->GetColumnBool(5));
      nom.SetDateCreation(statement->GetColumnString(6));
      nom.SetDateModification(statement->GetColumnString(7));
      nom.SetXrefNote(statement->GetColumnInt(8));
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteNom::LoadAllColumns(KLibNom& nom) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
        "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal "
        "FROM Noms WHERE CodeID = ?");
    statement.BindInt(1, nom.GetCodeId());
    if (statement.FetchRow()) {
      nom.SetCodeId(statement.GetColumnInt("CodeID"));
      nom.SetNom(statement.GetColumnString("Nom"));
      nom._SetNomTri(statement.GetColumnString("NomTri"));
      nom._SetNomUCD(statement.GetColumnString("NomUCD"));
      nom.SetXrefRattachement(statement.GetColumnInt("XrefRattachementNom"));
      nom.SetUpperCaseByUser(statement.GetColumnBool("UppercaseByUser"));
      nom.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      nom.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      nom.SetXrefNote(statement.GetColumnInt("XrefNote"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteNom::Save(KLibNom& nom) {
  KLibRequeteColumnMap columns;
  if (nom.GetCodeId() != 0) columns["CodeID"] = KLib::KLibAnyObject(nom.GetCodeId());
  AddDateModification(&nom, columns);
  columns["Nom"] = KLib::KLibAnyObject(nom.GetNom());
  columns["NomTri"] = KLib::KLibAnyObject(nom.GetNomTri());
  columns["NomUCD"] = KLib::KLibAnyObject(nom.GetNomUCD());
  columns["UppercaseByUser"] = KLib::KLibAnyObject(nom.GetUpperCaseByUser() ? 1 : 0);
  const int rattachement = nom.GetXrefRattachement();
  columns["XrefRattachementNom"] = rattachement != 0 ? KLib::KLibAnyObject(rattachement) : KLib::KLibAnyObject();
  const int note = nom.GetXrefNote();
  columns["XrefNote"] = note != 0 ? KLib::KLibAnyObject(note) : KLib::KLibAnyObject();

  if (nom.GetCodeId() != 0 && Exists("Noms", nom.GetCodeId())) return Update("Noms", columns, nom.GetCodeId());
  if (!Insert("Noms", columns)) return false;
  if (nom.GetCodeId() == 0) nom.SetCodeId(GetLastInsertId());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Finding surnames

int KLibRequeteNom::FindNomTri(const std::string& key) {
  int codeId = 0;
  try {
    // Every surname given to a person comes through here: the statement stays prepared.
    KLibCachedStatement handle = mConnexion->GetStatement("rqtNomFindNomTri", "SELECT CodeID FROM Noms WHERE NomTri = ?");
    SQLiteStatement* statement = handle.GetStatement();
    statement->BindString(1, key);
    if (statement->FetchRow()) codeId = statement->GetColumnInt(0);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return codeId;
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
  const int found = FindNom(nom);
  if (found != 0) return found;
  if (!nom.Save()) return 0;
  return nom.GetCodeId();
}

// ---------------------------------------------------------------------------------------------
// Deleting and replacing

bool KLibRequeteNom::Delete(int codeId) {
  bool deleted = false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT COUNT(), XrefRattachementNom FROM Noms WHERE XrefRattachementNom IN "
        "(SELECT XrefRattachementNom from Noms WHERE CodeID = ?)");
    statement.BindInt(1, codeId);
    int count = 0;
    int head = 0;
    if (statement.FetchRow()) {
      count = statement.GetColumnInt(0);
      head = statement.GetColumnInt(1);
    }
    statement.Finalize();
    if (head > 0 && (head == codeId || count == 2)) {
      statement.Sql("UPDATE Noms SET XrefRattachementNom = NULL WHERE XrefRattachementNom = ?");
      statement.BindInt(1, head);
      RequeteNomRun(statement);
    }
    statement.Sql("DELETE FROM Noms WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    RequeteNomRun(statement);
    deleted = true;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  mConnexion->SetLastUpdateTimeToNow();
  return deleted;
}

bool KLibRequeteNom::ReplaceNom(KLibNom& from, KLibNom& to) {
  bool moved = false;
  SQLiteStatement statement(mConnexion);
  try {
    // Both link tables move together or not at all.
    statement.BeginTransaction();
    statement.Sql("UPDATE LiensIndividuNom SET XrefNom = ? WHERE XrefNom = ?");
    statement.BindInt(1, to.GetCodeId());
    statement.BindInt(2, from.GetCodeId());
    RequeteNomRun(statement);
    statement.Sql("UPDATE LiensAlternateNameNom SET XrefNom = ? WHERE XrefNom = ?");
    statement.BindInt(1, to.GetCodeId());
    statement.BindInt(2, from.GetCodeId());
    RequeteNomRun(statement);
    statement.CommitTransaction();
    moved = true;
  } catch (SQLiteException& exception) {
    if (statement.IsTransactionInProgress()) statement.RollbackTransaction();
    HandleException(exception);
  }
  // Links still pointing at from: keep it rather than lose them.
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
    if (nom.GetNomTri() != nom.ComputeNomTri()) nom.Save();
  }
}

// ---------------------------------------------------------------------------------------------
// Persons of surnames

int KLibRequeteNom::CountIndividusOfNom(int codeId) {
  int count = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT Count() FROM ( SELECT DISTINCT XrefIndividu FROM LiensIndividuNom WHERE XrefNom = ?"
        " UNION SELECT DISTINCT XrefIndividu FROM AlternateNames an INNER JOIN LiensAlternateNameNom lan "
        "ON lan.XrefAlternateName = an.CodeID WHERE XrefNom = ?)");
    statement.BindInt(1, codeId);
    statement.BindInt(2, codeId);
    if (statement.FetchRow()) count = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return count;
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
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    int index = 1;
    statement.BindInt(index++, codeId);
    if (filterSexe) statement.BindInt(index++, sexe);
    if (withAlternateNames) {
      statement.BindInt(index++, codeId);
      if (filterSexe) statement.BindInt(index++, sexe);
    }
    RequeteNomReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

std::vector<int> KLibRequeteNom::GetIndividusOfNoms(const std::vector<int>& ids) {
  std::vector<int> out;
  if (ids.empty()) return out;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefIndividu FROM LiensIndividuNom WHERE XrefNom IN (" + RequeteNomPlaceholders(ids.size()) +
                  ") ");
    for (size_t i = 0; i < ids.size(); ++i) statement.BindInt(static_cast<int>(i) + 1, ids[i]);
    RequeteNomReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return out;
}

void KLibRequeteNom::GetIndividusOfInitiales(std::vector<int>& out, const std::string& from, const std::string& to) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT DISTINCT lin.XrefIndividu FROM LiensIndividuNom lin INNER JOIN Noms n ON n.CodeID = lin.XrefNom "
        "WHERE n.NomTri >= ? AND substr( n.NomTri, 1, 1 ) <= ? ORDER BY lin.XrefIndividu");
    statement.BindString(1, from);
    statement.BindString(2, to);
    RequeteNomReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

std::pair<int, int> KLibRequeteNom::GetNomPlusFrequent(const std::vector<int>& persons) {
  std::pair<int, int> result(0, 0);
  std::string sql =
      "SELECT XrefNom, count(i.CodeID) cpt FROM Individus i INNER JOIN LiensIndividuNom lin ON lin.XrefIndividu = "
      "i.CodeID";
  if (!persons.empty()) sql += " WHERE i.CodeID IN (" + RequeteNomPlaceholders(persons.size()) + ")";
  sql += " GROUP BY XrefNom ORDER BY cpt DESC LIMIT 1";
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    for (size_t i = 0; i < persons.size(); ++i) statement.BindInt(static_cast<int>(i) + 1, persons[i]);
    if (statement.FetchRow()) result = {statement.GetColumnInt(0), statement.GetColumnInt(1)};
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return result;
}

void KLibRequeteNom::GetNomsOrphelins(std::vector<int>& out) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT n.CodeID FROM Noms n LEFT JOIN LiensIndividuNom lin ON n.CodeID = lin.XrefNom WHERE lin.XrefNom ISNULL"
        " INTERSECT SELECT Noms.CodeID FROM Noms LEFT JOIN LiensAlternateNameNom lan ON Noms.CodeID = lan.XrefNom "
        "WHERE lan.XrefNom ISNULL");
    RequeteNomReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteNom::DeleteUnused() {
  std::vector<int> ids;
  GetNomsOrphelins(ids);
  for (int id : ids) Delete(id);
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
