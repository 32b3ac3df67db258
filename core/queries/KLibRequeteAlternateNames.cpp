#include "queries/KLibRequeteAlternateNames.h"

#include <utility>

#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividuEnums.h"
#include "model/KLibPrenom.h"
#include "queries/KLibRequetePrenoms.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kAlternateNamesSelect =
    "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS "
    "DateCreationLocal, datetime( substr( "
    "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM "
    "AlternateNames WHERE ";

// Separators of the words of a first-names text: space, comma, braces, brackets
// and the typographic double quotes (the straight double quote marks the usual
// first name).
const char* const kAlternateNamesPrenomsSeparators = " ,{}[]\xE2\x80\x9C\xE2\x80\x9D";

// Fills the record from the current row of a statement built on
// kAlternateNamesSelect.
void AlternateNamesReadRow(const SQLiteStatement& statement, KLibAlternateName* alternateName) {
  alternateName->SetCodeId(statement.GetColumnInt("CodeID"));
  alternateName->SetDateCreation(statement.GetColumnString("DateCreationLocal"));
  alternateName->SetDateModification(statement.GetColumnString("DateModificationLocal"));
  alternateName->SetXRefIndividu(statement.GetColumnInt("XrefIndividu"));
  alternateName->SetType(static_cast<EKLibAlternateNameType>(statement.GetColumnInt("Type")));
  alternateName->SetTypeString(statement.GetColumnString("TypeString"));
  alternateName->SetPrenoms(statement.GetColumnString("Prenoms"));
  alternateName->SetPrefixe(statement.GetColumnString("Prefixe"));
  alternateName->SetSuffixe(statement.GetColumnString("Suffixe"));
  alternateName->SetSurnom(statement.GetColumnString("Surnom"));
  if (alternateName->GetTypeString().empty()) alternateName->SetTypeString(alternateName->StrType());
}

void AlternateNamesReadIds(SQLiteStatement& statement, std::vector<int>& out) {
  while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

bool AlternateNamesHasBoth(const std::string& word, char first, char last) {
  return word.size() >= 2 && word.front() == first && word.back() == last;
}

}  // namespace

KLibRequeteAlternateNames::KLibRequeteAlternateNames(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteAlternateNames::KLibRequeteAlternateNames(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteAlternateNames::~KLibRequeteAlternateNames() = default;

// ---------------------------------------------------------------------------------------------
// Records

void KLibRequeteAlternateNames::Load(KLibAlternateName* alternateName, int id) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(std::string(kAlternateNamesSelect) + "CodeID = ?");
    statement.BindInt(1, id);
    if (statement.FetchRow()) AlternateNamesReadRow(statement, alternateName);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteAlternateNames::LoadOfIndividu(std::vector<KLibAlternateName>& out, int person) {
  try {
    // Read for every person an import writes: the statement is kept by the connection.
    KLibCachedStatement cached = CachedStatement(std::string(kAlternateNamesSelect) + "XrefIndividu = ?");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, person);
    while (statement.FetchRow()) {
      KLibAlternateName alternateName(mConnexion, 0);
      AlternateNamesReadRow(statement, &alternateName);
      out.push_back(alternateName);
    }
  } catch (SQLiteException& exception) {
    out.clear();
    HandleException(exception);
  }
}

bool KLibRequeteAlternateNames::Save(KLibAlternateName* alternateName) {
  KLibRequeteColumnMap columns;
  const int codeId = alternateName->GetCodeId();
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(alternateName, columns);
  const int person = alternateName->GetXRefIndividu();
  columns["XrefIndividu"] = person != 0 ? KLib::KLibAnyObject(static_cast<int32_t>(person)) : KLib::KLibAnyObject();
  columns["Type"] = KLib::KLibAnyObject(static_cast<int32_t>(alternateName->GetType()));
  columns["TypeString"] = KLib::KLibAnyObject(
      alternateName->GetType() == eAlternateNameOther ? alternateName->GetTypeString() : std::string());
  columns["Prenoms"] = KLib::KLibAnyObject(alternateName->GetPrenoms());
  columns["Prefixe"] = KLib::KLibAnyObject(alternateName->GetPrefixe());
  columns["Suffixe"] = KLib::KLibAnyObject(alternateName->GetSuffixe());
  columns["Surnom"] = KLib::KLibAnyObject(alternateName->GetSurnom());
  bool written = false;
  if (codeId != 0 && Exists("AlternateNames", codeId)) {
    written = Update("AlternateNames", columns, codeId);
  } else {
    written = Insert("AlternateNames", columns);
    if (written) alternateName->SetCodeId(GetLastInsertId());
  }
  if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
  return written;
}

void KLibRequeteAlternateNames::SavePrenoms(KLibAlternateName* alternateName) {
  const int alternateId = alternateName->GetCodeId();
  std::vector<std::string> words;
  SplitStringToVectorUTF8(words, alternateName->GetPrenoms(), kAlternateNamesPrenomsSeparators);

  // The current links: first-name text and link id, and whether a word keeps
  // the link.
  std::vector<std::pair<std::string, int>> links;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT Prenom, LiensAlternateNamesPrenoms.CodeID AS LienID "
        "FROM LiensAlternateNamesPrenoms JOIN Prenoms ON "
        "Prenoms.CodeID = LiensAlternateNamesPrenoms.XrefPrenom "
        "WHERE LiensAlternateNamesPrenoms.XrefAlternateName "
        "= ?");
    statement.BindInt(1, alternateId);
    while (statement.FetchRow()) links.emplace_back(statement.GetColumnString(0), statement.GetColumnInt(1));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    links.clear();  // every word is then new
    HandleException(exception);
  }
  std::vector<bool> kept(links.size(), false);

  int sexe = eSexeIndetermine;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT Sexe FROM Individus WHERE CodeID = ?");
    statement.BindInt(1, alternateName->GetXRefIndividu());
    if (statement.FetchRow() && statement.GetColumnInt(0) != 0) sexe = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }

  KLibSession* session = GetSession();
  KLibPrefsApp* prefs = session != nullptr ? session->GetPrefs() : nullptr;
  KLibRequetePrenoms requetePrenoms(mConnexion, false);
  for (std::string word : words) {
    if (prefs != nullptr && prefs->ApplyExceptionsPrenom(word).first) continue;
    bool linked = false;
    for (size_t i = 0; i < links.size(); ++i) {
      if (links[i].first == word) {
        kept[i] = true;
        linked = true;
        break;
      }
    }
    if (linked) continue;
    if (AlternateNamesHasBoth(word, '(', ')')) continue;
    bool usuel = false;
    if (AlternateNamesHasBoth(word, '"', '"')) {
      word = word.substr(1, word.size() - 2);
      usuel = true;
    }
    if (word.empty()) continue;

    KLibPrenom prenom(mConnexion, 0);
    prenom.SetPrenom(word);
    const int storedId = requetePrenoms.GetPrenomId(word);
    if (storedId != 0) prenom.Load(storedId);
    if (prenom.GetSexeDefaut() == eSexeIndetermine) prenom.SetSexeDefaut(static_cast<EKLibSexe>(sexe));
    if (!prenom.Save() || prenom.GetCodeId() == 0) continue;

    KLibRequeteColumnMap columns;
    AddDateModification(alternateName, columns);
    columns["XrefPrenom"] = KLib::KLibAnyObject(static_cast<int32_t>(prenom.GetCodeId()));
    columns["XrefAlternateName"] = KLib::KLibAnyObject(static_cast<int32_t>(alternateId));
    columns["Usuel"] = KLib::KLibAnyObject(static_cast<int32_t>(usuel ? 1 : 0));
    Insert("LiensAlternateNamesPrenoms", columns);
  }

  for (size_t i = 0; i < links.size(); ++i) {
    if (kept[i]) continue;
    try {
      SQLiteStatement statement(mConnexion);
      statement.Sql("DELETE FROM LiensAlternateNamesPrenoms WHERE CodeID = ?");
      statement.BindInt(1, links[i].second);
      statement.ExecuteAndFinalize();
    } catch (SQLiteException& exception) {
      HandleException(exception);
    }
  }
}

bool KLibRequeteAlternateNames::Delete(KLibAlternateName* alternateName) { return Delete(alternateName->GetCodeId()); }

bool KLibRequeteAlternateNames::Delete(int id) {
  bool deleted = true;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM AlternateNames WHERE CodeID = ?");
    statement.BindInt(1, id);
    statement.ExecuteAndFinalize();
  } catch (SQLiteException& exception) {
    deleted = false;
    if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
    return deleted;
  }
  mConnexion->SetLastUpdateTimeToNow();
  return deleted;
}

void KLibRequeteAlternateNames::DeleteOfIndividu(int person) {
  std::vector<KLibAlternateName> alternateNames;
  LoadOfIndividu(alternateNames, person);
  for (KLibAlternateName& alternateName : alternateNames) Delete(&alternateName);
}

// ---------------------------------------------------------------------------------------------
// Lookups

void KLibRequeteAlternateNames::GetAlternateNamesOfIndividu(std::vector<int>& out, int person) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM AlternateNames WHERE XrefIndividu = ?");
    statement.BindInt(1, person);
    AlternateNamesReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteAlternateNames::GetAllAlternateNames(std::vector<int>& out) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM AlternateNames");
    AlternateNamesReadIds(statement, out);
  } catch (SQLiteException& exception) {
    out.clear();
    HandleException(exception);
  }
}

void KLibRequeteAlternateNames::GetAlternateNamesOfNom(std::vector<int>& out, int nom) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT XrefAlternateName FROM LiensAlternateNameNom WHERE "
        "XrefNom = ?");
    statement.BindInt(1, nom);
    AlternateNamesReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteAlternateNames::GetAlternateNamesOfPrenom(std::vector<int>& out, int prenom) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT XrefAlternateName FROM LiensAlternateNamesPrenoms "
        "WHERE XrefPrenom = ?");
    statement.BindInt(1, prenom);
    AlternateNamesReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequeteAlternateNames::GetTypeStrings(std::vector<std::string>& out) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT DISTINCT TypeString FROM AlternateNames WHERE Type = "
        "? ORDER BY TypeString ASC");
    statement.BindInt(1, eAlternateNameOther);
    while (statement.FetchRow()) {
      const std::string text = statement.GetColumnString(0);
      if (!text.empty()) out.push_back(text);
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return static_cast<int>(out.size());
}

// ---------------------------------------------------------------------------------------------
// Surname links

void KLibRequeteAlternateNames::GetNoms(std::vector<int>& out, int alternateName) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT XrefNom FROM LiensAlternateNameNom WHERE "
        "XrefAlternateName = ? ORDER BY Ordre");
    statement.BindInt(1, alternateName);
    AlternateNamesReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteAlternateNames::SetNoms(const std::vector<int>& noms, int alternateName) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LiensAlternateNameNom WHERE XrefAlternateName = ? ");
    statement.BindInt(1, alternateName);
    statement.ExecuteAndFinalize();
    int ordre = 0;
    for (int nom : noms) {
      statement.Sql(
          "INSERT INTO LiensAlternateNameNom ( DateCreation, "
          "DateModification, XrefAlternateName, XrefNom, Ordre) "
          "VALUES ( datetime('now'), datetime('now'), ?, ?, ? )");
      statement.BindInt(1, alternateName);
      statement.BindInt(2, nom);
      statement.BindInt(3, ordre++);
      statement.ExecuteAndFinalize();
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

// ---------------------------------------------------------------------------------------------
// First-name links

void KLibRequeteAlternateNames::GetLiensPrenoms(std::vector<int>& out, int alternateName) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID FROM LiensAlternateNamesPrenoms WHERE "
        "XrefAlternateName = ?");
    statement.BindInt(1, alternateName);
    AlternateNamesReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

KLibLienAlternateNamePrenom KLibRequeteAlternateNames::LoadLienPrenom(int id) {
  KLibLienAlternateNamePrenom lien;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID, DateCreation, DateModification, "
        "XrefAlternateName, XrefPrenom, Usuel FROM "
        "LiensAlternateNamesPrenoms WHERE CodeID = ?");
    statement.BindInt(1, id);
    if (statement.FetchRow()) {
      lien.CodeID = statement.GetColumnInt("CodeID");
      lien.DateCreation = statement.GetColumnString("DateCreation");
      lien.DateModification = statement.GetColumnString("DateModification");
      lien.XrefAlternateName = statement.GetColumnInt("XrefAlternateName");
      lien.XrefPrenom = statement.GetColumnInt("XrefPrenom");
      lien.Usuel = statement.GetColumnBool("Usuel");
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return lien;
}

bool KLibRequeteAlternateNames::SaveLienPrenom(const KLibLienAlternateNamePrenom& lien) {
  KLibRequeteColumnMap columns;
  if (lien.CodeID != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.CodeID));
  columns["DateCreation"] = KLib::KLibAnyObject(lien.DateCreation);
  columns["DateModification"] = KLib::KLibAnyObject(lien.DateModification);
  columns["XrefPrenom"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.XrefPrenom));
  columns["XrefAlternateName"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.XrefAlternateName));
  columns["Usuel"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.Usuel ? 1 : 0));
  if (lien.CodeID != 0 && Exists("LiensAlternateNamesPrenoms", lien.CodeID))
    return Update("LiensAlternateNamesPrenoms", columns, lien.CodeID);
  return Insert("LiensAlternateNamesPrenoms", columns);
}

// ---------------------------------------------------------------------------------------------
// Persons

void KLibRequeteAlternateNames::SetSexeDefautPrenoms(int person, int sexe) {
  if (sexe == eSexeIndetermine) return;
  std::vector<KLibAlternateName> alternateNames;
  LoadOfIndividu(alternateNames, person);
  for (const KLibAlternateName& alternateName : alternateNames) {
    std::vector<int> prenoms;
    try {
      SQLiteStatement statement(mConnexion);
      statement.Sql(
          "SELECT Prenoms.CodeID AS PrenomID FROM LiensAlternateNamesPrenoms "
          "JOIN Prenoms ON Prenoms.CodeID = "
          "LiensAlternateNamesPrenoms.XrefPrenom WHERE "
          "LiensAlternateNamesPrenoms.XrefAlternateName = ? AND "
          "Prenoms.SexeDefaut = ?");
      statement.BindInt(1, alternateName.GetCodeId());
      statement.BindInt(2, eSexeIndetermine);
      AlternateNamesReadIds(statement, prenoms);
    } catch (SQLiteException& exception) {
      HandleException(exception);
      continue;
    }
    try {
      for (int prenom : prenoms) {
        SQLiteStatement statement(mConnexion);
        statement.Sql("UPDATE Prenoms SET SexeDefaut = ? WHERE CodeID = ?");
        statement.BindInt(1, sexe);
        statement.BindInt(2, prenom);
        statement.ExecuteAndFinalize();
      }
    } catch (SQLiteException& exception) {
      HandleException(exception);
    }
  }
}

void KLibRequeteAlternateNames::MergeAlternateNames(int keptPerson, int mergedPerson) {
  std::vector<KLibAlternateName> kept;
  std::vector<KLibAlternateName> merged;
  LoadOfIndividu(kept, keptPerson);
  LoadOfIndividu(merged, mergedPerson);
  std::vector<std::string> keptNoms;
  for (const KLibAlternateName& alternateName : kept) keptNoms.push_back(alternateName.StrNom(true));

  for (const KLibAlternateName& alternateName : merged) {
    const std::string noms = alternateName.StrNom(true);
    bool equal = false;
    for (size_t i = 0; i < kept.size() && !equal; ++i) {
      const KLibAlternateName& other = kept[i];
      equal = keptNoms[i] == noms && other.GetPrenoms() == alternateName.GetPrenoms() &&
              other.GetPrefixe() == alternateName.GetPrefixe() && other.GetSuffixe() == alternateName.GetSuffixe() &&
              other.GetType() == alternateName.GetType() && other.GetTypeString() == alternateName.GetTypeString();
    }
    if (equal) continue;
    KLibAlternateName copy(alternateName);
    copy.SetCodeId(0);
    copy.SetXRefIndividu(keptPerson);
    if (!copy.Save()) continue;
    SetNoms(alternateName.GetNomsIds(), copy.GetCodeId());
  }
  DeleteOfIndividu(mergedPerson);
}
