#include "queries/KLibRequetePrenoms.h"

#include <memory>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "database/KLibDatabaseMutexLock.h"
#include "session/KLibSQLText.h"
#include "model/KLibReferenceNames.h"
#include "model/KLibAlternateName.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienPrenom.h"
#include "model/KLibPrenom.h"
#include "queries/KLibRecordColumns.h"
#include "queries/KLibRequeteAlternateNames.h"
#include "queries/KLibRequeteVariantes.h"
#include "session/KLibExactWord.h"
#include "session/KLibLog.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

KLIB_REGISTER_LOG_CATEGORY(kLogCategoryKLibRequetePrenoms, "KLibRequetePrenoms");

namespace {

// The sort columns that the usages list selects next to the person, for its ORDER BY.
std::string RequetePrenomsSortColumns(EKLibTriUtilisations sortCode) {
  switch (sortCode) {
    case eTriUtilisationsNaissance:
      return ", Individus.MainEventNaissanceTri ";
    case eTriUtilisationsDeces:
      return ", Individus.MainEventDecesTri ";
    default:
      return ", Individus.NomTri, Individus.PrenomsUCD ";
  }
}

// The columns of a first name, Prenom first (the lookups by text compare it).
const KLibRecordColumns<KLibPrenom>& PrenomColumns() {
  using Columns = KLibRecordColumns<KLibPrenom>;
  static const Columns columns(
      "Prenoms",
      {Columns::Text("Prenom", &KLibPrenom::GetPrenom, &KLibPrenom::SetPrenom),
       Columns::Text("PrenomUCD", &KLibPrenom::GetPrenomUCD, &KLibPrenom::SetPrenomUCD),
       Columns::Enum<EKLibSexe>("SexeDefaut", &KLibPrenom::GetSexeDefaut, &KLibPrenom::SetSexeDefaut),
       Columns::Reference("XrefRattachementPrenom", &KLibPrenom::GetXrefRattachement, &KLibPrenom::SetXrefRattachement),
       Columns::Flag("UppercaseByUser", &KLibPrenom::GetUpperCaseByUser, &KLibPrenom::_SetUpperCaseByUser),
       Columns::Reference("XrefNote", &KLibPrenom::GetXrefNote, &KLibPrenom::SetXrefNote)});
  return columns;
}

// The load of PrenomColumns selecting the rows of a search form instead of a CodeID.
const std::string& PrenomsOfSearchFormSql() {
  static const std::string sql = PrenomColumns().LoadSqlWhere("PrenomUCD = ?");
  return sql;
}

const KLibRecordColumns<KLibLienPrenom>& LienPrenomColumns() {
  using Columns = KLibRecordColumns<KLibLienPrenom>;
  static const Columns columns(
      "LiensPrenoms",
      {Columns::Reference("XrefIndividu", &KLibLienPrenom::GetXrefIndividu, &KLibLienPrenom::SetXrefIndividu),
       Columns::Reference("XrefPrenom", &KLibLienPrenom::GetXrefPrenom, &KLibLienPrenom::SetXrefPrenom),
       Columns::Flag("Usuel", &KLibLienPrenom::GetUsuel, &KLibLienPrenom::SetUsuel)});
  return columns;
}

// The load of PrenomColumns selecting the rows of the search forms of a JSON array, each
// form's rows in the order of the lookup of one form (its index, by CodeID).
const std::string& PrenomsOfSearchFormsSql() {
  static const std::string sql =
      PrenomColumns().LoadSqlWhere("PrenomUCD IN ( SELECT value FROM json_each( ? ) ) ORDER BY PrenomUCD, CodeID");
  return sql;
}

// Appends text to json as a JSON string: its bytes as they are, the quote, the backslash and
// the control characters escaped.
void RequetePrenomsAppendJson(std::string& json, const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  json += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0x0F];
    } else {
      json += c;
    }
  }
  json += '"';
}

// New first names from a JSON array of [Prenom, PrenomUCD, SexeDefaut, UppercaseByUser,
// XrefRattachementPrenom, XrefNote], in its order, stored as KLibRequete::SaveRow stores a new
// record (dates now, a reference 0 as NULL); each new row's CodeID and Prenom returned.
const char* const kRequetePrenomsInsertMany =
    "INSERT INTO Prenoms ( DateCreation, DateModification, Prenom, PrenomUCD, SexeDefaut, UppercaseByUser, "
    "XrefRattachementPrenom, XrefNote ) SELECT datetime('now'), datetime('now'), value ->> 0, value ->> 1, "
    "value ->> 2, value ->> 3, nullif( value ->> 4, 0 ), nullif( value ->> 5, 0 ) FROM json_each( ? ) ORDER BY "
    "key RETURNING CodeID, Prenom";

// Prenom, PrenomUCD and SexeDefaut of stored first names from a JSON array of [CodeID, Prenom,
// PrenomUCD, SexeDefaut]; the modification date now when ?1, else kept.
const char* const kRequetePrenomsSexeUpdateMany =
    "UPDATE Prenoms SET Prenom = j.value ->> 1, PrenomUCD = j.value ->> 2, SexeDefaut = j.value ->> 3, "
    "DateModification = CASE WHEN ?1 THEN datetime('now') ELSE DateModification END FROM json_each( ?2 ) j WHERE "
    "Prenoms.CodeID = j.value ->> 0";

// New links of the person ?1 from a JSON array of [XrefPrenom, Usuel], in its order, dated now.
const char* const kRequetePrenomsLiensInsertMany =
    "INSERT INTO LiensPrenoms ( DateCreation, DateModification, XrefIndividu, XrefPrenom, Usuel ) SELECT "
    "datetime('now'), datetime('now'), ?1, nullif( value ->> 0, 0 ), value ->> 1 FROM json_each( ?2 ) ORDER BY key";

// Writes a link: a new row for a NULL CodeID, else the row of that CodeID inserted or replaced.
// A date is the current time when the link has none (and the modification date also when the
// connection stamps modifications), else the link's local date converted to UTC.
const char* const kRequetePrenomsLienUpsert =
    "INSERT INTO LiensPrenoms ( CodeID,DateCreation,DateModification,XrefIndividu ,XrefPrenom ,Usuel ) VALUES ( "
    "?,CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? THEN datetime('now') ELSE "
    "datetime( ? , 'utc' ) END, ?,?,? )ON CONFLICT ( CodeID ) DO UPDATE SET DateCreation = "
    "excluded.DateCreation,DateModification = excluded.DateModification,XrefIndividu = "
    "excluded.XrefIndividu,XrefPrenom = excluded.XrefPrenom,Usuel = excluded.Usuel ;";

}  // namespace

KLibRequetePrenoms::KLibRequetePrenoms(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequetePrenoms::~KLibRequetePrenoms() = default;

// ---------------------------------------------------------------------------------------------
// Looking up and creating

int KLibRequetePrenoms::GetPrenomId(const std::string& text) {
  return Guard(0, [&] {
    KLibDatabaseMutexLock lock(Connection());
    KLibRequeteRows rows =
        Select("SELECT CodeID, Prenom FROM Prenoms WHERE PrenomUCD = @prenom", StrToUCD(text, ucdPrenoms));
    return KLibRequeteVariantes::NextWrittenLike(rows, text) ? rows->GetColumnInt(0) : 0;
  });
}

int KLibRequetePrenoms::GetPrenomId(KLibPrenom* prenom) { return GetPrenomId(prenom->GetPrenom()); }

int KLibRequetePrenoms::LoadByText(KLibPrenom* prenom, const std::string& text) {
  return Guard(0, [&] {
    KLibDatabaseMutexLock lock(Connection());
    KLibRequeteRows rows = Select(PrenomsOfSearchFormSql(), StrToUCD(text, ucdPrenoms));
    if (!KLibRequeteVariantes::NextWrittenLike(rows, text)) return 0;
    prenom->Clear();
    PrenomColumns().Read(*prenom, *rows);
    return prenom->GetCodeId();
  });
}

int KLibRequetePrenoms::FindOrCreate(KLibPrenom* prenom) {
  const int codeId = GetPrenomId(prenom);
  if (codeId == 0) {
    if (prenom->GetSexeDefaut() == eSexeIndetermine) {
      std::shared_ptr<KLibPrenom> reference = KLibReferenceNames::FindPrenom(prenom->GetPrenom(), mConnexion);
      if (reference) prenom->SetSexeDefaut(reference->GetSexeDefaut());
    }
    if (!prenom->Save()) return 0;
    return prenom->GetCodeId();
  }
  if (prenom->GetSexeDefaut() != eSexeIndetermine) {
    KLibPrenom stored(mConnexion, codeId);
    if (stored.GetSexeDefaut() == eSexeIndetermine) {
      stored.SetSexeDefaut(prenom->GetSexeDefaut());
      // The first name is found; its default sex is a refinement whose failure the error policy shows.
      static_cast<void>(stored.Save());
    }
  }
  return codeId;
}

EKLibSexe KLibRequetePrenoms::GetSexeDefaut(const std::string& text) {
  // -1: the stored row does not say (no row, NULL or a negative value).
  const int stored = Guard(-1, [&] {
    KLibRequeteRows rows = Select("SELECT SexeDefaut FROM Prenoms WHERE PrenomUCD = ?", StrUCD(text));
    if (!rows.Next() || rows->GetColumnType(0) == SQLITE_NULL) return -1;
    return rows->GetColumnInt(0);
  });
  if (stored >= 0) return static_cast<EKLibSexe>(stored);
  std::shared_ptr<KLibPrenom> reference = KLibReferenceNames::FindPrenom(text, mConnexion);
  return reference ? reference->GetSexeDefaut() : eSexeIndetermine;
}

// ---------------------------------------------------------------------------------------------
// Loading and saving

void KLibRequetePrenoms::Load(KLibPrenom* prenom) { LoadRecord(PrenomColumns(), *prenom); }

void KLibRequetePrenoms::LoadByColumnNames(KLibPrenom* prenom) { LoadRecord(PrenomColumns(), *prenom); }

bool KLibRequetePrenoms::Save(KLibPrenom* prenom) {
  KLibRequeteColumnMap columns;
  PrenomColumns().Write(*prenom, columns);
  AddDateModification(prenom, columns);
  // A new row of an undetermined sex takes the sex that the reference first names give it;
  // the record in memory keeps '?'.
  const bool stored = prenom->GetCodeId() != 0 && Exists("Prenoms", prenom->GetCodeId());
  if (!stored && prenom->GetSexeDefaut() == eSexeIndetermine) {
    std::shared_ptr<KLibPrenom> reference = KLibReferenceNames::FindPrenom(prenom->GetPrenom(), mConnexion);
    if (reference) columns["SexeDefaut"] = KLib::KLibAnyObject(static_cast<int32_t>(reference->GetSexeDefaut()));
  }
  int codeId = prenom->GetCodeId();
  if (!SaveRow("Prenoms", columns, codeId)) return false;
  prenom->SetCodeId(codeId);
  return true;
}

void KLibRequetePrenoms::LoadBySearchForms(std::vector<KLibPrenom>& rows, const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  std::string json = "[";
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) json += ',';
    RequetePrenomsAppendJson(json, keys[i]);
  }
  json += ']';
  Guard([&] {
    KLibDatabaseMutexLock lock(Connection());
    KLibRequeteRows found = Select(PrenomsOfSearchFormsSql(), json);
    while (found.Next()) {
      KLibPrenom prenom(mConnexion, 0);
      PrenomColumns().Read(prenom, *found);
      rows.push_back(prenom);
    }
  });
}

bool KLibRequetePrenoms::InsertPrenoms(const std::vector<KLibPrenom*>& prenoms) {
  if (prenoms.empty()) return true;
  std::string json = "[";
  for (size_t i = 0; i < prenoms.size(); ++i) {
    const KLibPrenom& prenom = *prenoms[i];
    if (i > 0) json += ',';
    json += '[';
    RequetePrenomsAppendJson(json, prenom.GetPrenom());
    json += ',';
    RequetePrenomsAppendJson(json, prenom.GetPrenomUCD());
    json += ',' + std::to_string(static_cast<int>(prenom.GetSexeDefaut())) + ',' +
            std::to_string(prenom.GetUpperCaseByUser() ? 1 : 0) + ',' + std::to_string(prenom.GetXrefRattachement()) +
            ',' + std::to_string(prenom.GetXrefNote()) + ']';
  }
  json += ']';
  // One statement: SQLite writes every row or none. The ids come back with their texts, which
  // differ from one record to the other.
  std::vector<std::pair<int, std::string>> created;
  const bool written = Guard([&] {
    // The last update time is recorded also when the write fails.
    Connection()->SetLastUpdateTimeToNow();
    KLibRequeteRows rows = Select(kRequetePrenomsInsertMany, json);
    while (rows.Next()) created.emplace_back(rows->GetColumnInt(0), rows->GetColumnString(1));
  });
  if (!written) return false;
  for (KLibPrenom* prenom : prenoms) {
    for (const auto& [codeId, text] : created) {
      if (text == prenom->GetPrenom()) prenom->SetCodeId(codeId);
    }
  }
  return true;
}

bool KLibRequetePrenoms::SaveSexeDefaut(const std::vector<KLibPrenom*>& prenoms) {
  if (prenoms.empty()) return true;
  std::string json = "[";
  for (size_t i = 0; i < prenoms.size(); ++i) {
    if (i > 0) json += ',';
    json += '[' + std::to_string(prenoms[i]->GetCodeId()) + ',';
    RequetePrenomsAppendJson(json, prenoms[i]->GetPrenom());
    json += ',';
    RequetePrenomsAppendJson(json, prenoms[i]->GetPrenomUCD());
    json += ',' + std::to_string(static_cast<int>(prenoms[i]->GetSexeDefaut())) + ']';
  }
  json += ']';
  return Guard([&] {
    // As Save of a loaded record: the modification date is now when the connection stamps
    // modifications, else the stored one stays. The last update time is recorded also when
    // the write fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute(kRequetePrenomsSexeUpdateMany, Connection()->IsModificationDateUpdateEnabled(), json);
  });
}

// ---------------------------------------------------------------------------------------------
// Deleting, replacing, cleaning

bool KLibRequetePrenoms::IsPrenomUsed(int codeId) {
  return Guard(false,
               [&] { return Select("SELECT CodeId FROM LiensPrenoms WHERE XrefPrenom = ? LIMIT 1", codeId).Next(); });
}

bool KLibRequetePrenoms::DeletePrenom(int codeId) {
  if (IsPrenomUsed(codeId)) {
    KLIB_LOG(3, "KLibRequetePrenoms", "Suppression impossible, prénom utilisé");
    return false;
  }
  // A failure to dissolve the group is reported and the first name is deleted all the same.
  Guard([&] { Variantes().DissolveGroupOf(codeId); });
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM Prenoms WHERE CodeID = ?", codeId);
  });
}

void KLibRequetePrenoms::ReplacePrenom(KLibPrenom* old, KLibPrenom* replacement) {
  Guard([&] {
    Execute("UPDATE LiensPrenoms SET XrefPrenom = ? WHERE XrefPrenom = ?", replacement->GetCodeId(), old->GetCodeId());
    Execute("UPDATE LiensAlternateNamesPrenoms SET XrefPrenom = ? WHERE XrefPrenom = ?", replacement->GetCodeId(),
            old->GetCodeId());
  });
  // A first name left behind unused is harmless; the error policy showed why.
  static_cast<void>(DeletePrenom(old->GetCodeId()));
  ReplacePrenomInTexts(replacement->GetCodeId(), old->GetPrenom(), replacement->GetPrenom());
}

void KLibRequetePrenoms::ReplacePrenomInTexts(int replacementId, const std::string& oldText,
                                              const std::string& newText) {
  // One transaction: an error passed on by the policy, or a record that cannot be written,
  // leaves nothing half done.
  GuardTransaction([&] {
    std::vector<int> persons;
    GetUtilisations(persons, replacementId, eTriUtilisationsNom, true);
    const bool rebuildIndex = persons.size() > 1000;
    if (rebuildIndex) mConnexion->ClearIndividuFulltext();
    bool written = true;
    for (int personId : persons) {
      KLibIndividu person(mConnexion, personId);
      person.SetPrenoms(ReplacePrenomInText(person.GetPrenoms(), oldText, newText));
      if (!person.Save()) {
        written = false;
        break;
      }
    }
    // The index is resumed in every case; a rollback brings its rows back with the others.
    if (rebuildIndex && !mConnexion->EnableIndividuFulltext()) written = false;
    if (!written) return false;
    // The alternate names that carry the first name are rewritten the same way.
    std::vector<int> alternateNames;
    KLibRequeteAlternateNames requeteAlternateNames(mConnexion, false);
    requeteAlternateNames.GetAlternateNamesOfPrenom(alternateNames, replacementId);
    for (int alternateNameId : alternateNames) {
      KLibAlternateName alternateName(mConnexion, alternateNameId);
      alternateName.SetPrenoms(ReplacePrenomInText(alternateName.GetPrenoms(), oldText, newText));
      if (!alternateName.Save()) return false;
    }
    return true;
  });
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
  Guard([&] {
    AppendIds(ids,
              "SELECT Prenoms.CodeID FROM Prenoms LEFT JOIN LiensPrenoms ON Prenoms.CodeID = XrefPrenom WHERE "
              "XrefIndividu ISNULL INTERSECT SELECT p.CodeID FROM Prenoms p LEFT JOIN LiensAlternateNamesPrenoms lan "
              "ON p.CodeID = lan.XrefPrenom WHERE lan.XrefAlternateName ISNULL");
  });
}

void KLibRequetePrenoms::RemoveUnused() {
  std::vector<int> ids;
  GetUnused(ids);
  // An unused first name left behind is harmless; the error policy showed why.
  for (int id : ids) static_cast<void>(DeletePrenom(id));
}

// ---------------------------------------------------------------------------------------------
// Persons using a first name

void KLibRequetePrenoms::GetUtilisations(std::vector<int>& out, int codeId, EKLibTriUtilisations sortCode,
                                         bool ascending) {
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
      KLibRequeteVariantes::UsagesOrderBy(sortCode, ascending);
  Guard([&] { AppendIds(out, sql, codeId, codeId); });
}

int KLibRequetePrenoms::GetNombreUtilisations(int codeId) {
  std::vector<int> persons;
  GetUtilisations(persons, codeId, eTriUtilisationsNom, true);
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
  Guard([&] {
    // The text grows with the list: run once, never cached.
    KLibRequeteRows rows = Select(KLibUncachedSql{sql});
    int index = 1;
    for (int id : ids) {
      rows->BindInt(index++, id);
      rows->BindInt(index++, id);
    }
    while (rows.Next()) out.push_back(rows->GetColumnInt(0));
  });
}

// ---------------------------------------------------------------------------------------------
// First-name links

void KLibRequetePrenoms::LoadLienPrenom(KLibLienPrenom* lien) { LoadRecord(LienPrenomColumns(), *lien); }

bool KLibRequetePrenoms::InsertLienPrenom(KLibLienPrenom* lien) {
  // A new row whatever the record's CodeID.
  KLibLienPrenom fresh(*lien);
  fresh.SetCodeId(0);
  if (!SaveLienPrenom(&fresh)) return false;
  lien->SetCodeId(fresh.GetCodeId());
  return true;
}

bool KLibRequetePrenoms::SaveLienPrenom(KLibLienPrenom* lien) {
  return Guard(false, [&] {
    const int codeId = lien->GetCodeId();
    const std::string creation = lien->GetDateCreation();
    const std::string modification = lien->GetDateModification();
    const bool modificationNow = Connection()->IsModificationDateUpdateEnabled() || modification.empty();
    // The last update time is recorded also when the write fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute(kRequetePrenomsLienUpsert, NullIfZero(codeId), creation.empty(), creation, modificationNow, modification,
            NullIfZero(lien->GetXrefIndividu()), NullIfZero(lien->GetXrefPrenom()), lien->GetUsuel());
    if (codeId == 0) lien->SetCodeId(GetLastInsertId());
    return true;
  });
}

void KLibRequetePrenoms::GetLiensPrenomsOfIndividu(std::vector<int>& out, int personId) {
  Guard([&] { AppendIds(out, "SELECT CodeID FROM LiensPrenoms WHERE XrefIndividu = ?", personId); });
}

void KLibRequetePrenoms::GetPrenomsOfIndividu(std::vector<int>& out, int personId) {
  Guard([&] { AppendIds(out, "SELECT XrefPrenom FROM LiensPrenoms WHERE XrefIndividu = ?", personId); });
}

bool KLibRequetePrenoms::DeleteLiensPrenomsOfIndividu(int personId) {
  return Guard([&] { Execute("DELETE FROM LiensPrenoms WHERE XrefIndividu = ?", personId); });
}

bool KLibRequetePrenoms::InsertLiensPrenoms(int personId, const std::vector<int>& ids, const std::vector<bool>& usual) {
  if (ids.empty()) return true;
  std::string json = "[";
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) json += ',';
    json += '[' + std::to_string(ids[i]) + ',' + (i < usual.size() && usual[i] ? "1" : "0") + ']';
  }
  json += ']';
  return Guard([&] {
    // The last update time is recorded also when the write fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute(kRequetePrenomsLiensInsertMany, NullIfZero(personId), json);
  });
}

void KLibRequetePrenoms::DeleteLiensOfPrenom(int codeId) {
  Guard([&] { Execute("DELETE FROM LiensPrenoms WHERE XrefPrenom = ?", codeId); });
}

int KLibRequetePrenoms::GetPrenomUsuel(int personId) {
  return Guard(0, [&] {
    return QueryInt("Select XrefPrenom from LiensPrenoms WHERE XrefIndividu = ? AND Usuel = 1;", personId);
  });
}

void KLibRequetePrenoms::SetPrenomUsuel(int codeId, int personId) {
  Guard([&] {
    Execute("UPDATE LiensPrenoms SET Usuel = 1 WHERE XrefPrenom = ? AND XrefIndividu = ?", codeId, personId);
  });
}

int KLibRequetePrenoms::GetLienPrenomId(int codeId, int personId) {
  return Guard(0, [&] {
    return QueryInt("SELECT CodeID from LiensPrenoms WHERE XrefPrenom = ? AND XrefIndividu = ?", codeId, personId);
  });
}
