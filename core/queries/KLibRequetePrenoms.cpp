#include "queries/KLibRequetePrenoms.h"

#include <memory>

#include "database/KLibCachedStatement.h"
#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibDatabaseMutexLock.h"
#include "database/KLibSQLText.h"
#include "database/KLibSharedData.h"
#include "model/KLibAlternateName.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienPrenom.h"
#include "model/KLibPrenom.h"
#include "queries/KLibRequeteAlternateNames.h"
#include "session/KLibExactWord.h"
#include "session/KLibLog.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "queries/KLibRequeteVariantes.h"
#include "sqlite/SQLiteStatement.h"

KLIB_REGISTER_LOG_CATEGORY(kLogCategoryKLibRequetePrenoms, "KLibRequetePrenoms");

namespace {

void RequetePrenomsReadIds(SQLiteStatement& statement, std::vector<int>& out) {
  while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

void RequetePrenomsRun(SQLiteStatement& statement) {
  while (statement.FetchRow()) {
  }
  statement.Finalize();
}

// The ORDER BY clause of the usages lists.
std::string RequetePrenomsOrderClause(int sortCode, bool ascending) {
  const std::string dir = ascending ? " ASC" : " DESC";
  switch (sortCode) {
    case 14:
      return "Individus.NomTri" + dir + " , Individus.PrenomsUCD" + dir;
    case 16:
      return "Individus.MainEventNaissanceTri" + dir;
    case 18:
      return "Individus.MainEventDecesTri" + dir;
    default:
      return "Individus.NomTri, Individus.PrenomsUCD";
  }
}

std::string RequetePrenomsSortColumns(int sortCode) {
  switch (sortCode) {
    case 16:
      return ", Individus.MainEventNaissanceTri ";
    case 18:
      return ", Individus.MainEventDecesTri ";
    default:
      return ", Individus.NomTri, Individus.PrenomsUCD ";
  }
}

// The columns of a first name as the loads read them, CodeID first.
const char* const kRequetePrenomsLoadColumns =
    "SELECT CodeID, Prenom, PrenomUCD, SexeDefaut, XrefRattachementPrenom, UppercaseByUser,"
    "datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
    "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal, XrefNote "
    "FROM Prenoms ";

// The current row of a statement selecting kRequetePrenomsLoadColumns into the record.
void RequetePrenomsReadRow(SQLiteStatement& statement, KLibPrenom* prenom) {
  prenom->SetCodeId(statement.GetColumnInt(0));
  prenom->SetPrenom(statement.GetColumnString(1));
  prenom->SetPrenomUCD(statement.GetColumnString(2));
  prenom->SetSexeDefaut(static_cast<EKLibSexe>(statement.GetColumnInt(3)));
  prenom->SetXrefRattachement(statement.GetColumnInt(4));
  prenom->_SetUpperCaseByUser(statement.GetColumnBool(5));
  prenom->SetDateCreation(statement.GetColumnString(6));
  prenom->SetDateModification(statement.GetColumnString(7));
  prenom->SetXrefNote(statement.GetColumnInt(8));
}

}  // namespace

KLibRequetePrenoms::KLibRequetePrenoms(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequetePrenoms::~KLibRequetePrenoms() = default;

// ---------------------------------------------------------------------------------------------
// Looking up and creating

int KLibRequetePrenoms::GetPrenomId(const std::string& text) {
  const std::string form = StrToUCD(text, ucdPrenoms);
  const std::string upper = StrToUpperUTF8(text);
  int codeId = 0;
  try {
    KLibDatabaseMutexLock lock(mConnexion);
    KLibCachedStatement handle = mConnexion->GetStatement(
        "rqtCodeIDPrenomWithoutCreation", "SELECT CodeID, Prenom FROM Prenoms WHERE PrenomUCD = @prenom");
    SQLiteStatement* statement = handle.GetStatement();
    statement->BindString(1, form);
    while (statement->FetchRow()) {
      if (StrToUpperUTF8(statement->GetColumnString(1)) == upper) {
        codeId = statement->GetColumnInt(0);
        break;
      }
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return codeId;
}

int KLibRequetePrenoms::GetPrenomId(KLibPrenom* prenom) { return GetPrenomId(prenom->GetPrenom()); }

int KLibRequetePrenoms::LoadByText(KLibPrenom* prenom, const std::string& text) {
  const std::string form = StrToUCD(text, ucdPrenoms);
  const std::string upper = StrToUpperUTF8(text);
  int codeId = 0;
  try {
    KLibDatabaseMutexLock lock(mConnexion);
    static const std::string sql = std::string(kRequetePrenomsLoadColumns) + "WHERE PrenomUCD = ?";
    KLibCachedStatement handle = mConnexion->GetStatement("rqtPrenomLoadByUCD", sql.c_str());
    SQLiteStatement* statement = handle.GetStatement();
    statement->BindString(1, form);
    while (statement->FetchRow()) {
      if (StrToUpperUTF8(statement->GetColumnString(1)) != upper) continue;
      prenom->Clear();
      RequetePrenomsReadRow(*statement, prenom);
      codeId = prenom->GetCodeId();
      break;
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return codeId;
}

int KLibRequetePrenoms::FindOrCreate(KLibPrenom* prenom) {
  const int codeId = GetPrenomId(prenom);
  if (codeId == 0) {
    if (prenom->GetSexeDefaut() == eSexeIndetermine) {
      std::shared_ptr<KLibPrenom> reference = KLibSharedData::FindPrenom(prenom->GetPrenom(), mConnexion);
      if (reference) prenom->SetSexeDefaut(reference->GetSexeDefaut());
    }
    if (!prenom->Save()) return 0;
    return prenom->GetCodeId();
  }
  if (prenom->GetSexeDefaut() != eSexeIndetermine) {
    KLibPrenom stored(mConnexion, codeId);
    if (stored.GetSexeDefaut() == eSexeIndetermine) {
      stored.SetSexeDefaut(prenom->GetSexeDefaut());
      stored.Save();
    }
  }
  return codeId;
}

EKLibSexe KLibRequetePrenoms::GetSexeDefaut(const std::string& text) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT SexeDefaut FROM Prenoms WHERE PrenomUCD = ?");
    statement.BindString(1, StrUCD(text));
    if (statement.FetchRow() && statement.GetColumnType(0) != SQLITE_NULL && statement.GetColumnInt(0) >= 0) {
      const int sexe = statement.GetColumnInt(0);
      statement.Finalize();
      return static_cast<EKLibSexe>(sexe);
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  std::shared_ptr<KLibPrenom> reference = KLibSharedData::FindPrenom(text, mConnexion);
  return reference ? reference->GetSexeDefaut() : eSexeIndetermine;
}

// ---------------------------------------------------------------------------------------------
// Loading and saving

void KLibRequetePrenoms::Load(KLibPrenom* prenom) {
  try {
    static const std::string sql = std::string(kRequetePrenomsLoadColumns) + "WHERE CodeID = ?";
    KLibCachedStatement handle = mConnexion->GetStatement("rqtPrenomLoad", sql.c_str());
    SQLiteStatement* statement = handle.GetStatement();
    statement->BindInt(1, prenom->GetCodeId());
    while (statement->FetchRow()) RequetePrenomsReadRow(*statement, prenom);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequetePrenoms::LoadByColumnNames(KLibPrenom* prenom) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
        "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal "
        "FROM Prenoms WHERE CodeID = ?");
    statement.BindInt(1, prenom->GetCodeId());
    if (statement.FetchRow()) {
      prenom->SetCodeId(statement.GetColumnInt("CodeID"));
      prenom->SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      prenom->SetDateModification(statement.GetColumnString("DateModificationLocal"));
      prenom->SetPrenom(statement.GetColumnString("Prenom"));
      prenom->SetPrenomUCD(statement.GetColumnString("PrenomUCD"));
      prenom->SetSexeDefaut(static_cast<EKLibSexe>(statement.GetColumnInt("SexeDefaut")));
      prenom->SetXrefRattachement(statement.GetColumnInt("XrefRattachementPrenom"));
      prenom->_SetUpperCaseByUser(statement.GetColumnBool("UppercaseByUser"));
      prenom->SetXrefNote(statement.GetColumnInt("XrefNote"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequetePrenoms::Save(KLibPrenom* prenom) {
  KLibRequeteColumnMap columns;
  if (prenom->GetCodeId() != 0) columns["CodeID"] = KLib::KLibAnyObject(prenom->GetCodeId());
  AddDateModification(prenom, columns);
  columns["Prenom"] = KLib::KLibAnyObject(prenom->GetPrenom());
  columns["PrenomUCD"] = KLib::KLibAnyObject(prenom->GetPrenomUCD());
  columns["SexeDefaut"] = KLib::KLibAnyObject(static_cast<int32_t>(prenom->GetSexeDefaut()));
  const int rattachement = prenom->GetXrefRattachement();
  columns["XrefRattachementPrenom"] = rattachement != 0 ? KLib::KLibAnyObject(rattachement) : KLib::KLibAnyObject();
  columns["UppercaseByUser"] = KLib::KLibAnyObject(prenom->GetUpperCaseByUser() ? 1 : 0);
  const int note = prenom->GetXrefNote();
  columns["XrefNote"] = note != 0 ? KLib::KLibAnyObject(note) : KLib::KLibAnyObject();

  if (prenom->GetCodeId() != 0 && Exists("Prenoms", prenom->GetCodeId()))
    return Update("Prenoms", columns, prenom->GetCodeId());

  // A new row of an undetermined sex takes the sex that the reference first names give it;
  // the record in memory keeps '?'.
  if (prenom->GetSexeDefaut() == eSexeIndetermine) {
    std::shared_ptr<KLibPrenom> reference = KLibSharedData::FindPrenom(prenom->GetPrenom(), mConnexion);
    if (reference) columns["SexeDefaut"] = KLib::KLibAnyObject(static_cast<int32_t>(reference->GetSexeDefaut()));
  }
  if (!Insert("Prenoms", columns)) return false;
  if (prenom->GetCodeId() == 0) prenom->SetCodeId(GetLastInsertId());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Deleting, replacing, cleaning

bool KLibRequetePrenoms::IsPrenomUsed(int codeId) {
  bool used = false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeId FROM LiensPrenoms WHERE XrefPrenom = ? LIMIT 1");
    statement.BindInt(1, codeId);
    used = statement.FetchRow();
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return used;
}

bool KLibRequetePrenoms::DeletePrenom(int codeId) {
  if (IsPrenomUsed(codeId)) {
    KLIB_LOG(3, "KLibRequetePrenoms", "Suppression impossible, prénom utilisé");
    return false;
  }
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT COUNT(), XrefRattachementPrenom FROM Prenoms WHERE XrefRattachementPrenom IN "
        "(SELECT XrefRattachementPrenom from Prenoms WHERE CodeID = ?)");
    statement.BindInt(1, codeId);
    int count = 0;
    int head = 0;
    if (statement.FetchRow()) {
      count = statement.GetColumnInt(0);
      head = statement.GetColumnInt(1);
    }
    statement.Finalize();
    if (head > 0 && (head == codeId || count == 2)) {
      statement.Sql("UPDATE Prenoms SET XrefRattachementPrenom = NULL WHERE XrefRattachementPrenom = ?");
      statement.BindInt(1, head);
      RequetePrenomsRun(statement);
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  bool deleted = false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM Prenoms WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    RequetePrenomsRun(statement);
    deleted = true;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  mConnexion->SetLastUpdateTimeToNow();
  return deleted;
}

void KLibRequetePrenoms::ReplacePrenom(KLibPrenom* old, KLibPrenom* replacement) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("UPDATE LiensPrenoms SET XrefPrenom = ? WHERE XrefPrenom = ?");
    statement.BindInt(1, replacement->GetCodeId());
    statement.BindInt(2, old->GetCodeId());
    RequetePrenomsRun(statement);
    statement.Sql("UPDATE LiensAlternateNamesPrenoms SET XrefPrenom = ? WHERE XrefPrenom = ?");
    statement.BindInt(1, replacement->GetCodeId());
    statement.BindInt(2, old->GetCodeId());
    RequetePrenomsRun(statement);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  DeletePrenom(old->GetCodeId());
  ReplacePrenomInTexts(replacement->GetCodeId(), old->GetPrenom(), replacement->GetPrenom());
}

void KLibRequetePrenoms::ReplacePrenomInTexts(int replacementId, const std::string& oldText,
                                              const std::string& newText) {
  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    std::vector<int> persons;
    GetUtilisations(persons, replacementId, 14, true);
    const bool rebuildIndex = persons.size() > 1000;
    if (rebuildIndex) mConnexion->ClearIndividuFulltext();
    for (int personId : persons) {
      KLibIndividu person(mConnexion, personId);
      person.SetPrenoms(ReplacePrenomInText(person.GetPrenoms(), oldText, newText));
      person.Save();
    }
    if (rebuildIndex) mConnexion->EnableIndividuFulltext();
    // The alternate names that carry the first name are rewritten the same way.
    std::vector<int> alternateNames;
    KLibRequeteAlternateNames requeteAlternateNames(mConnexion, false);
    requeteAlternateNames.GetAlternateNamesOfPrenom(alternateNames, replacementId);
    for (int alternateNameId : alternateNames) {
      KLibAlternateName alternateName(mConnexion, alternateNameId);
      alternateName.SetPrenoms(ReplacePrenomInText(alternateName.GetPrenoms(), oldText, newText));
      alternateName.Save();
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    // An error passed on by the policy leaves nothing half done.
    if (transaction.IsTransactionInProgress()) transaction.RollbackTransaction();
    HandleException(exception);
  }
}

std::string KLibRequetePrenoms::ReplacePrenomInText(const std::string& text, const std::string& oldText,
                                                    const std::string& newText) {
  std::vector<std::string> groups;
  StrListeFromStrings(groups, text, true, false);
  std::string result = text;
  ReplaceOccurencesOfExactWord(result, oldText, newText, {0, 0}, " ");
  for (const std::string& group : groups) {
    std::string changed = group;
    ReplaceAllOccurences(changed, oldText, newText);
    RemoveDoubleSpaces(changed);
    ReplaceAllOccurences(result, changed, group);
  }
  RemoveDoubleSpaces(result);
  return result;
}

void KLibRequetePrenoms::GetUnused(std::vector<int>& ids) {
  ids.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT Prenoms.CodeID FROM Prenoms LEFT JOIN LiensPrenoms ON Prenoms.CodeID = XrefPrenom WHERE XrefIndividu "
        "ISNULL INTERSECT SELECT p.CodeID FROM Prenoms p LEFT JOIN LiensAlternateNamesPrenoms lan ON p.CodeID = "
        "lan.XrefPrenom WHERE lan.XrefAlternateName ISNULL");
    RequetePrenomsReadIds(statement, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequetePrenoms::RemoveUnused() {
  std::vector<int> ids;
  GetUnused(ids);
  for (int id : ids) DeletePrenom(id);
}

// ---------------------------------------------------------------------------------------------
// Persons using a first name

void KLibRequetePrenoms::GetUtilisations(std::vector<int>& out, int codeId, int sortCode, bool ascending) {
  out.clear();
  const std::string columns = RequetePrenomsSortColumns(sortCode);
  const std::string sql =
      "SELECT Individus.CodeID" + columns +
      "FROM Individus INNER JOIN LiensPrenoms on Individus.CodeID = LiensPrenoms.XrefIndividu WHERE "
      "LiensPrenoms.XrefPrenom = ? UNION SELECT Individus.CodeID" +
      columns +
      " FROM Individus INNER JOIN AlternateNames on AlternateNames.XrefIndividu = Individus.CodeID INNER JOIN "
      "LiensAlternateNamesPrenoms lan on AlternateNames.CodeID = lan.XrefAlternateName WHERE lan.XrefPrenom = ?"
      " ORDER BY " +
      RequetePrenomsOrderClause(sortCode, ascending);
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, codeId);
    statement.BindInt(2, codeId);
    RequetePrenomsReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequetePrenoms::GetNombreUtilisations(int codeId) {
  std::vector<int> persons;
  GetUtilisations(persons, codeId, 14, true);
  return static_cast<int>(persons.size());
}

// ---------------------------------------------------------------------------------------------
// Variant groups

KLibRequeteVariantes KLibRequetePrenoms::Variantes() {
  return KLibRequeteVariantes(mConnexion, GetForwardException(), "Prenoms", "XrefRattachementPrenom", "PrenomUCD", ucdPrenoms);
}

void KLibRequetePrenoms::GetVariantesPrincipales(std::vector<int>& ids) { Variantes().GetVariantesPrincipales(ids); }

void KLibRequetePrenoms::GetNonVariantesPrincipales(std::vector<int>& ids) { Variantes().GetNonVariantesPrincipales(ids); }

void KLibRequetePrenoms::GetVariantesSecondaires(std::vector<int>& ids) { Variantes().GetVariantesSecondaires(ids); }

void KLibRequetePrenoms::GetVariantes(std::vector<int>& out, int headId) { Variantes().GetVariantes(out, headId); }

void KLibRequetePrenoms::RechercheNoVariante(std::vector<int>& out, int excludedId, const std::string& text) {
  Variantes().RechercheNoVariante(out, excludedId, text);
}

void KLibRequetePrenoms::AddVariante(int codeId, int headId) { Variantes().AddVariante(codeId, headId); }

void KLibRequetePrenoms::RemoveVariante(int codeId, int headId) { Variantes().RemoveVariante(codeId, headId); }

void KLibRequetePrenoms::RemoveGroupVariantes(int headId) { Variantes().RemoveGroupVariantes(headId); }

void KLibRequetePrenoms::RemoveAllVariantes() { Variantes().RemoveAllVariantes(); }

void KLibRequetePrenoms::SelectVariantePrincipale(int oldHeadId, int newHeadId) {
  Variantes().SelectVariantePrincipale(oldHeadId, newHeadId);
}

void KLibRequetePrenoms::GetAllVariantesOfPrenoms(std::vector<int>& out, const std::vector<int>& ids) {
  if (ids.empty()) return;
  std::string sql = "SELECT DISTINCT ( CodeID ) FROM Prenoms WHERE ";
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) sql += "OR";
    sql +=
        "( ( XrefRattachementPrenom IS NULL AND  CodeID = ? ) OR ( XrefRattachementPrenom = ( SELECT "
        "XrefRattachementPrenom FROM Prenoms WHERE CodeID = ?) ) ) ";
  }
  sql += " ORDER BY PrenomUCD";
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    int index = 1;
    for (int id : ids) {
      statement.BindInt(index++, id);
      statement.BindInt(index++, id);
    }
    RequetePrenomsReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

// ---------------------------------------------------------------------------------------------
// First-name links

void KLibRequetePrenoms::LoadLienPrenom(KLibLienPrenom* lien) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
        "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal "
        "FROM LiensPrenoms WHERE CodeID = ?");
    statement.BindInt(1, lien->GetCodeId());
    if (statement.FetchRow()) {
      lien->SetCodeId(statement.GetColumnInt("CodeID"));
      lien->SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      lien->SetDateModification(statement.GetColumnString("DateModificationLocal"));
      lien->SetXrefIndividu(statement.GetColumnInt("XrefIndividu"));
      lien->SetXrefPrenom(statement.GetColumnInt("XrefPrenom"));
      lien->SetUsuel(statement.GetColumnBool("Usuel"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

namespace {

// Binds the seven values shared by the insert and the upsert of a link, from position first.
void RequetePrenomsBindLien(KLibDatabaseFiler* connexion, SQLiteStatement* statement, KLibLienPrenom* lien,
                            int first) {
  const std::string creation = lien->GetDateCreation();
  const std::string modification = lien->GetDateModification();
  statement->BindBool(first, creation.empty());
  statement->BindString(first + 1, creation);
  statement->BindBool(first + 2, connexion->IsModificationDateUpdateEnabled() || modification.empty());
  statement->BindString(first + 3, modification);
  connexion->SetLastUpdateTimeToNow();
  if (lien->GetXrefIndividu() != 0) {
    statement->BindInt(first + 4, lien->GetXrefIndividu());
  } else {
    statement->BindNull(first + 4);
  }
  if (lien->GetXrefPrenom() != 0) {
    statement->BindInt(first + 5, lien->GetXrefPrenom());
  } else {
    statement->BindNull(first + 5);
  }
  statement->BindInt(first + 6, lien->GetUsuel() ? 1 : 0);
}

}  // namespace

bool KLibRequetePrenoms::InsertLienPrenom(KLibLienPrenom* lien) {
  try {
    KLibCachedStatement handle = mConnexion->GetStatement(
        "rqtLienPrenomSaveInsert",
        "INSERT INTO LiensPrenoms ( DateCreation,DateModification,XrefIndividu ,XrefPrenom ,Usuel ) VALUES ( "
        "CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? THEN datetime('now') ELSE "
        "datetime( ? , 'utc' ) END, ?,?,? )");
    SQLiteStatement* statement = handle.GetStatement();
    RequetePrenomsBindLien(mConnexion, statement, lien, 1);
    while (statement->FetchRow()) {
    }
    lien->SetCodeId(GetLastInsertId());
    return true;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return false;
}

bool KLibRequetePrenoms::SaveLienPrenom(KLibLienPrenom* lien) {
  if (lien->GetCodeId() == 0) return InsertLienPrenom(lien);
  try {
    KLibCachedStatement handle = mConnexion->GetStatement(
        "rqtLienPrenomSaveUpsert",
        "INSERT INTO LiensPrenoms ( CodeID,DateCreation,DateModification,XrefIndividu ,XrefPrenom ,Usuel ) VALUES ( "
        "?,CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? THEN datetime('now') ELSE "
        "datetime( ? , 'utc' ) END, ?,?,? )ON CONFLICT ( CodeID ) DO UPDATE SET DateCreation = "
        "excluded.DateCreation,DateModification = excluded.DateModification,XrefIndividu = "
        "excluded.XrefIndividu,XrefPrenom = excluded.XrefPrenom,Usuel = excluded.Usuel ;");
    SQLiteStatement* statement = handle.GetStatement();
    statement->BindInt(1, lien->GetCodeId());
    RequetePrenomsBindLien(mConnexion, statement, lien, 2);
    while (statement->FetchRow()) {
    }
    return true;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return false;
}

void KLibRequetePrenoms::GetLiensPrenomsOfIndividu(std::vector<int>& out, int personId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM LiensPrenoms WHERE XrefIndividu = ?");
    statement.BindInt(1, personId);
    RequetePrenomsReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequetePrenoms::GetPrenomsOfIndividu(std::vector<int>& out, int personId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefPrenom FROM LiensPrenoms WHERE XrefIndividu = ?");
    statement.BindInt(1, personId);
    RequetePrenomsReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequetePrenoms::DeleteLiensPrenomsOfIndividu(int personId) {
  try {
    // Run at every save of a person: the statement stays prepared.
    KLibCachedStatement handle = mConnexion->GetStatement("rqtLiensPrenomsDeleteOfIndividu",
                                                          "DELETE FROM LiensPrenoms WHERE XrefIndividu = ?");
    SQLiteStatement* statement = handle.GetStatement();
    statement->BindInt(1, personId);
    while (statement->FetchRow()) {
    }
    mConnexion->SetLastUpdateTimeToNow();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequetePrenoms::DeleteLiensOfPrenom(int codeId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LiensPrenoms WHERE XrefPrenom = ?");
    statement.BindInt(1, codeId);
    RequetePrenomsRun(statement);
    mConnexion->SetLastUpdateTimeToNow();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequetePrenoms::GetPrenomUsuel(int personId) {
  int codeId = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("Select XrefPrenom from LiensPrenoms WHERE XrefIndividu = ? AND Usuel = 1;");
    statement.BindInt(1, personId);
    if (statement.FetchRow()) codeId = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return codeId;
}

void KLibRequetePrenoms::SetPrenomUsuel(int codeId, int personId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("UPDATE LiensPrenoms SET Usuel = 1 WHERE XrefPrenom = ? AND XrefIndividu = ?");
    statement.BindInt(1, codeId);
    statement.BindInt(2, personId);
    RequetePrenomsRun(statement);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequetePrenoms::GetLienPrenomId(int codeId, int personId) {
  int linkId = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID from LiensPrenoms WHERE XrefPrenom = ? AND XrefIndividu = ?");
    statement.BindInt(1, codeId);
    statement.BindInt(2, personId);
    if (statement.FetchRow()) linkId = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return linkId;
}
