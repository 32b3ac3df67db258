#include "queries/KLibRequeteUnion.h"

#include <string>
#include <vector>

#include "database/KLibCachedStatement.h"
#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividu.h"
#include "model/KLibVectorOrder.h"
#include "queries/KLibRequeteIndividu.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteUnionLoad =
    "SELECT CodeID, XrefEpoux, XrefEpouse, TypeUnion, TypeSurcharge, XrefMainEventMariage, MainEventMariageTri, "
    "datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
    "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal, XrefNote FROM Unions WHERE CodeID = ?";
const char* const kRequeteUnionSaveInsert =
    "INSERT INTO Unions ( DateCreation,DateModification,XrefEpoux,XrefEpouse,TypeUnion,TypeUnionUCD,TypeSurcharge,"
    "XrefNote) VALUES ( CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? THEN "
    "datetime('now') ELSE datetime( ? , 'utc' ) END, ?,?,?,?,?,? )";
const char* const kRequeteUnionSaveUpsert =
    "INSERT INTO Unions ( CodeID,DateCreation,DateModification,XrefEpoux,XrefEpouse,TypeUnion,TypeUnionUCD,"
    "TypeSurcharge,XrefNote) VALUES ( ?,CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN "
    "? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, ?,?,?,?,?,? )ON CONFLICT ( CodeID ) DO UPDATE SET "
    "DateCreation = excluded.DateCreation,DateModification = excluded.DateModification,XrefEpoux = "
    "excluded.XrefEpoux,XrefEpouse = excluded.XrefEpouse,TypeUnion = excluded.TypeUnion,TypeUnionUCD = "
    "excluded.TypeUnionUCD,TypeSurcharge = excluded.TypeSurcharge,XrefNote = excluded.XrefNote ;";

// The birth sort value of a person without a dated birth.
const char* const kRequeteUnionSansNaissance = "100000000000.0";

// A value bound to a statement built piece by piece: an integer or a real.
struct RequeteUnionParam {
  bool isReal;
  int integer;
  double real;
};

// The text and the bound values of a statement built piece by piece.
class RequeteUnionSql {
 public:
  RequeteUnionSql& Text(const std::string& text) {
    mSql += text;
    return *this;
  }
  RequeteUnionSql& Int(int value) {
    mSql += "?";
    mParams.push_back({false, value, 0.0});
    return *this;
  }
  RequeteUnionSql& Real(double value) {
    mSql += "?";
    mParams.push_back({true, 0, value});
    return *this;
  }
  // The condition on a partner column: "= ?" with the id, "IS NULL" for 0.
  RequeteUnionSql& Partner(int xref) {
    if (xref == 0) return Text("IS NULL");
    return Text("= ").Int(xref);
  }
  const std::string& Sql() const { return mSql; }
  // Binds the values on a statement prepared from the text.
  void Bind(SQLiteStatement& statement) const {
    int index = 1;
    for (const RequeteUnionParam& param : mParams) {
      if (param.isReal) {
        statement.BindDouble(index++, param.real);
      } else {
        statement.BindInt(index++, param.integer);
      }
    }
  }
  // Prepares the text on the statement and binds the values.
  void Prepare(SQLiteStatement& statement) const {
    statement.Sql(mSql);
    Bind(statement);
  }

 private:
  std::string mSql;
  std::vector<RequeteUnionParam> mParams;
};

// Runs a prepared statement and appends its first column of each row.
void RequeteUnionAppendIds(SQLiteStatement& statement, std::vector<int>& ids) {
  while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

// Binds a reference column: NULL for 0.
void RequeteUnionBindXref(SQLiteStatement& statement, int index, int xref) {
  if (xref == 0) {
    statement.BindNull(index);
  } else {
    statement.BindInt(index, xref);
  }
}

// Binds the values of the insert (parameters first to first + 9) and records the
// connection's last update time after the dates.
void RequeteUnionBindValues(SQLiteStatement& statement, int first, KLibUnion& record, KLibDatabaseFiler* connexion) {
  const std::string creation = record.GetDateCreation();
  const std::string modification = record.GetDateModification();
  statement.BindBool(first, creation.empty());
  statement.BindString(first + 1, creation);
  statement.BindBool(first + 2, connexion->IsModificationDateUpdateEnabled() || modification.empty());
  statement.BindString(first + 3, modification);
  connexion->SetLastUpdateTimeToNow();
  RequeteUnionBindXref(statement, first + 4, record.GetXrefEpoux());
  RequeteUnionBindXref(statement, first + 5, record.GetXrefEpouse());
  statement.BindInt(first + 6, record.GetTypeUnion());
  statement.BindString(first + 7, StrUCD(record.StrTypeUnion()));
  statement.BindString(first + 8, record.GetTypeSurcharge());
  RequeteUnionBindXref(statement, first + 9, record.GetXrefNote());
}

}  // namespace

KLibRequeteUnion::KLibRequeteUnion(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteUnion::KLibRequeteUnion(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteUnion::~KLibRequeteUnion() = default;

// ---- Records ----

void KLibRequeteUnion::Load(KLibUnion* record) {
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtIUnionLoad");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtIUnionLoad", kRequeteUnionLoad);
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, record->GetCodeId());
    while (statement.Step_TRV()) {
      record->SetCodeId(statement.GetColumnInt(0));
      record->SetXrefEpoux(statement.GetColumnInt(1));
      record->SetXrefEpouse(statement.GetColumnInt(2));
      record->SetTypeUnion(static_cast<EKLibTypeUnion>(statement.GetColumnInt(3)));
      // Texts are bound on write and so stored as they are: read them back as they are.
      record->SetTypeSurcharge(statement.GetColumnString(4));
      record->_SetXrefMainEventMariage(statement.GetColumnInt(5));
      record->_SetMainEventMariageTri(statement.GetColumnDouble(6));
      record->SetDateCreation(statement.GetColumnString(7));
      record->SetDateModification(statement.GetColumnString(8));
      record->SetXrefNote(statement.GetColumnInt(9));
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteUnion::Save(KLibUnion* record) {
  if (record->GetCodeId() == 0) return SaveInsert(record);
  bool written = false;
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtUnionSaveUpsert");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtUnionSaveUpsert", kRequeteUnionSaveUpsert);
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, record->GetCodeId());
    RequeteUnionBindValues(statement, 2, *record, mConnexion);
    while (statement.Step_TRV()) {
    }
    written = true;
  } catch (SQLiteException& exception) {
    if (mConnexion != nullptr) mConnexion->NotifyDatabaseChanged(1);
    HandleException(exception);
    return false;
  }
  mConnexion->NotifyDatabaseChanged(1);
  return written;
}

bool KLibRequeteUnion::SaveInsert(KLibUnion* record) {
  int newId = 0;
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtUnionSaveInsert");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtUnionSaveInsert", kRequeteUnionSaveInsert);
    SQLiteStatement& statement = *cached.GetStatement();
    RequeteUnionBindValues(statement, 1, *record, mConnexion);
    while (statement.Step_TRV()) {
    }
    newId = GetLastInsertId();
  } catch (SQLiteException& exception) {
    // The record keeps CodeID 0: a failed insert never gives it another row's identifier.
    if (mConnexion != nullptr) mConnexion->NotifyDatabaseChanged(1);
    HandleException(exception);
    return false;
  }
  record->SetCodeId(newId);
  mConnexion->NotifyDatabaseChanged(1);
  return true;
}

int KLibRequeteUnion::CreateUnion(int xrefEpoux, int xrefEpouse) {
  KLibUnion record(mConnexion, 0);
  record.SetXrefEpoux(xrefEpoux);
  record.SetXrefEpouse(xrefEpouse);
  record.Save();
  return record.GetCodeId();
}

bool KLibRequeteUnion::Delete(int xrefUnion, int xrefPartant) {
  if (!Exists("Unions", xrefUnion)) return false;
  bool deleted = false;
  try {
    KLibUnion record(mConnexion, xrefUnion);
    std::vector<int> enfants;
    GetEnfantsIds(enfants, xrefUnion);
    if (!enfants.empty()) {
      int parentGarde = 0;
      if (xrefPartant != 0) {
        parentGarde = xrefPartant == record.GetXrefEpoux() ? record.GetXrefEpouse() : record.GetXrefEpoux();
      } else if (record.GetXrefEpoux() != 0 && Exists("Individus", record.GetXrefEpoux())) {
        parentGarde = record.GetXrefEpoux();
      } else if (record.GetXrefEpouse() != 0 && Exists("Individus", record.GetXrefEpouse())) {
        parentGarde = record.GetXrefEpouse();
      }
      if (parentGarde > 0) {
        bool commePere = parentGarde == record.GetXrefEpoux();
        KLibRequeteIndividu requeteIndividu(mConnexion, mForwardException);
        for (int enfant : enfants) {
          requeteIndividu.SetParents(enfant, commePere ? parentGarde : 0, commePere ? 0 : parentGarde, 0, 0);
        }
      }
    }
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM Unions WHERE CodeID = ?");
    statement.BindInt(1, xrefUnion);
    while (statement.FetchRow()) {
    }
    statement.Finalize();
    deleted = true;
  } catch (SQLiteException& exception) {
    if (mConnexion != nullptr) mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
    return false;
  }
  mConnexion->SetLastUpdateTimeToNow();
  return deleted;
}

void KLibRequeteUnion::GetEnfantsIds(std::vector<int>& ids, int xrefUnion) {
  ids.clear();
  if (xrefUnion == 0) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM Individus WHERE XrefUnionParents = ?");
    statement.BindInt(1, xrefUnion);
    RequeteUnionAppendIds(statement, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteUnion::DeleteUnionSansConjoint(int xrefIndividu) {
  if (xrefIndividu == 0) return;
  int xrefUnion = 0;
  bool utilisee = false;
  try {
    KLibCachedStatement cached = CachedStatement(
        "SELECT CodeID FROM Unions WHERE XrefEpoux = ? AND XrefEpouse IS NULL UNION SELECT CodeID FROM Unions WHERE "
        "XrefEpoux IS NULL AND XrefEpouse = ?");
    SQLiteStatement& lookup = *cached.GetStatement();
    lookup.BindInt(1, xrefIndividu);
    lookup.BindInt(2, xrefIndividu);
    if (lookup.FetchRow()) xrefUnion = lookup.GetColumnInt(0);
    if (xrefUnion == 0) return;
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM LiensIndividuParents WHERE XrefUnionParents = ?");
    statement.BindInt(1, xrefUnion);
    utilisee = statement.FetchRow();
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return;
  }
  if (!utilisee) Delete(xrefUnion, 0);
}

void KLibRequeteUnion::SetXrefMainEventMariage(int xrefUnion, int xrefEvenement) {
  if (xrefUnion == 0 || xrefEvenement == 0) return;
  try {
    KLibCachedStatement cached = CachedStatement("UPDATE Unions SET XrefMainEventMariage = ? WHERE CodeID = ?");
    SQLiteStatement* statement = cached.GetStatement();
    statement->BindInt(1, xrefEvenement);
    statement->BindInt(2, xrefUnion);
    while (statement->FetchRow()) {
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

// ---- Lookups ----

int KLibRequeteUnion::GetMainEventMariage(int xrefUnion) {
  int result = 0;
  try {
    KLibCachedStatement cached = mConnexion->GetStatement(
        "rqtUnionFindMainMariage",
        "SELECT CodeID , (DateTri = 0.0) hasDate, (EventType != 61)isMar, (EventType != 68)isMarReli, (EventType != "
        "69)isMain FROM Evenements e WHERE e.XrefUnionProprio = ? AND EventType IN (59,61,68,69) ORDER BY hasDate, "
        "isMar, isMarReli, isMain, DateTri LIMIT 1");
    SQLiteStatement* statement = cached.GetStatement();
    statement->BindInt(1, xrefUnion);
    if (statement->FetchRow()) result = statement->GetColumnInt(0);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return result;
}

int KLibRequeteUnion::GetUnionCouple(int xrefIndividu1, int xrefIndividu2) {
  int result = 0;
  try {
    RequeteUnionSql sql;
    if (xrefIndividu1 > 0 && xrefIndividu2 > 0) {
      sql.Text(
             "SELECT iu1.XrefUnion as CodeID FROM IndividusUnions iu1 INNER JOIN IndividusUnions iu2 ON "
             "iu1.XrefUnion = iu2.XrefUnion WHERE iu1.XrefIndividu = ")
          .Int(xrefIndividu1)
          .Text(" AND iu2.XrefIndividu = ")
          .Int(xrefIndividu2);
    } else {
      sql.Text("SELECT CodeID FROM Unions WHERE (XrefEpoux ")
          .Partner(xrefIndividu1)
          .Text(" AND XrefEpouse ")
          .Partner(xrefIndividu2)
          .Text(") OR (XrefEpoux ")
          .Partner(xrefIndividu2)
          .Text(" AND XrefEpouse ")
          .Partner(xrefIndividu1)
          .Text(")");
    }
    // Asked for every parent couple given to a person: the statement stays prepared.
    KLibCachedStatement cached = CachedStatement(sql.Sql());
    SQLiteStatement& statement = *cached.GetStatement();
    sql.Bind(statement);
    if (statement.FetchRow()) result = statement.GetColumnInt(0);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return result;
}

int KLibRequeteUnion::GetUnionEtType(int xrefIndividu1, int xrefIndividu2, int& type) {
  int result = 0;
  type = 0;
  try {
    RequeteUnionSql sql;
    sql.Text("SELECT CodeID, TypeUnion FROM Unions WHERE XrefEpoux ")
        .Partner(xrefIndividu1)
        .Text(" AND XrefEpouse ")
        .Partner(xrefIndividu2)
        .Text(" UNION SELECT CodeID, TypeUnion FROM Unions WHERE XrefEpoux ")
        .Partner(xrefIndividu2)
        .Text(" AND XrefEpouse ")
        .Partner(xrefIndividu1);
    SQLiteStatement statement(mConnexion);
    sql.Prepare(statement);
    if (statement.FetchRow()) {
      result = statement.GetColumnInt(0);
      type = statement.GetColumnInt(1);
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    type = 0;
    HandleException(exception);
    return 0;
  }
  return result;
}

void KLibRequeteUnion::GetEnfants(std::vector<int>& out, int xrefPere, int xrefMere, bool strict) {
  out.clear();
  if (xrefPere == 0 && xrefMere == 0) return;
  try {
    RequeteUnionSql sql;
    auto base = [&sql, strict](int first, int second) {
      sql.Text(std::string("SELECT i.CodeID, i.MainEventNaissanceTri , (i.MainEventNaissanceTri = ") +
               kRequeteUnionSansNaissance +
               ") hasDate FROM Unions u INNER JOIN LiensIndividuParents lip ON lip.XrefUnionParents = u.CodeID "
               "INNER JOIN Individus i ON i.CodeID = lip.XrefIndividu WHERE u.XrefEpoux ")
          .Partner(first)
          .Text(" AND XrefEpouse ")
          .Partner(second)
          .Text(" ");
      if (strict) {
        sql.Text(
            " AND ((i.XrefPere = u.XrefEpoux AND i.XrefMere = u.XrefEpouse) OR (i.XrefPere = u.XrefEpouse AND "
            "i.XrefMere = u.XrefEpoux))");
      }
    };
    base(xrefPere, xrefMere);
    sql.Text(" UNION ");
    base(xrefMere, xrefPere);
    sql.Text(" ORDER BY hasDate, i.MainEventNaissanceTri ");
    SQLiteStatement statement(mConnexion);
    sql.Prepare(statement);
    RequeteUnionAppendIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteUnion::GetUnionsIndividu(int xrefIndividu, std::vector<int>& ids) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM Unions WHERE XrefEpoux = ? UNION SELECT CodeID FROM Unions WHERE XrefEpouse = ?");
    statement.BindInt(1, xrefIndividu);
    statement.BindInt(2, xrefIndividu);
    RequeteUnionAppendIds(statement, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteUnion::GetEvenementsUnion(std::vector<int>& out, int xrefUnion, bool tousEvenementsUnion, bool enfants,
                                          bool deces, bool evenementsPartages) {
  if (xrefUnion == 0) return;
  KLibUnion record(mConnexion, xrefUnion);

  RequeteUnionSql sql;
  sql.Text("SELECT CodeID, (DateTri = 0.0) hasDate, DateTri FROM Evenements e WHERE e.XrefUnionProprio = ")
      .Int(xrefUnion);
  if (!tousEvenementsUnion) {
    sql.Text(" AND EventType IN (59, 61 ,68, 69)");
  } else if (evenementsPartages) {
    sql.Text(
           " UNION SELECT CodeID , (DateTri = 0.0) hasDate, DateTri FROM Evenements WHERE CodeID IN ( SELECT "
           "XrefEvenement FROM LienIndividuEvenement WHERE XrefIndividuOrig = ")
        .Int(record.GetXrefEpoux())
        .Text(" AND XrefEvenement IN (SELECT XrefEvenement FROM LienIndividuEvenement WHERE XrefIndividuOrig = ")
        .Int(record.GetXrefEpouse())
        .Text("))");
  }

  // Constant rows are added for events chosen by a statement of their own.
  auto appendRow = [&sql](int codeId, int hasDate, double dateTri) {
    sql.Text(" UNION SELECT ").Int(codeId).Text(" as CodeID, ").Int(hasDate).Text(" as hasDate, ").Real(dateTri).Text(
        " as DateTri FROM Evenements");
  };

  if (enfants) {
    KLibIndividu epoux(mConnexion, record.GetXrefEpoux(), false);
    KLibIndividu epouse(mConnexion, record.GetXrefEpouse(), false);
    const double borneBasse = std::max(epoux.GetDateNaissanceTri(), epouse.GetDateNaissanceTri());
    const double borneHaute = 100000000000.0;
    std::vector<int> xrefEnfants;
    record.GetXrefEnfants(xrefEnfants, true, false);
    for (int enfant : xrefEnfants) {
      sql.Text(" UNION SELECT CodeID , (DateTri = 0.0) hasDate, DateTri FROM Evenements e WHERE XrefIndividuProprio = ")
          .Int(enfant)
          .Text(" AND EventType IN (4,8,12,6) AND DateTri >= ")
          .Real(borneBasse)
          .Text(" AND DateTri <= ")
          .Real(borneHaute);
      std::vector<int> unionsEnfant;
      KLibIndividu(mConnexion, enfant, false).GetUnionsIds(unionsEnfant, false, false, false);
      for (int unionEnfant : unionsEnfant) {
        try {
          SQLiteStatement statement(mConnexion);
          statement.Sql(
              "SELECT CodeID , (DateTri = 0.0) hasDate, DateTri, (EventType != 61)isMar, (EventType != 68)isMarReli, "
              "(EventType != 69)isMain FROM Evenements e WHERE XrefUnionProprio = ? AND EventType IN (59,61,68,69) "
              "AND DateTri >= ? AND DateTri <= ? ORDER BY hasDate, isMar, isMarReli, isMain, DateTri LIMIT 1");
          statement.BindInt(1, unionEnfant);
          statement.BindDouble(2, borneBasse);
          statement.BindDouble(3, borneHaute);
          if (statement.FetchRow()) {
            appendRow(statement.GetColumnInt(0), statement.GetColumnInt(1), statement.GetColumnDouble(2));
          }
          statement.Finalize();
        } catch (SQLiteException& exception) {
          HandleException(exception);
        }
      }
    }
  }

  if (deces) {
    for (int partenaire : {record.GetXrefEpoux(), record.GetXrefEpouse()}) {
      try {
        SQLiteStatement statement(mConnexion);
        statement.Sql(
            "SELECT CodeID , (DateTri = 0.0) hasDate, DateTri FROM Evenements e WHERE XrefIndividuProprio = ? AND "
            "EventType IN (12,6) ORDER BY hasDate, EventType DESC LIMIT 1");
        statement.BindInt(1, partenaire);
        if (statement.FetchRow()) {
          appendRow(statement.GetColumnInt(0), statement.GetColumnInt(1), statement.GetColumnDouble(2));
        }
        statement.Finalize();
      } catch (SQLiteException& exception) {
        HandleException(exception);
      }
    }
  }

  sql.Text(" ORDER BY hasDate, DateTri");
  std::vector<int> collected;
  try {
    SQLiteStatement statement(mConnexion);
    sql.Prepare(statement);
    RequeteUnionAppendIds(statement, collected);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return;
  }

  std::vector<int> propres;
  record.GetXrefEvenements(propres, eUnionEvenementsTous);
  std::vector<int> result;
  SortVectorByReference(result, collected, propres);
  out.swap(result);
}

void KLibRequeteUnion::GetTypesUnion(std::vector<KLibTypeUnionEntry>& types,
                                     std::vector<KLibTypeUnionEntry>& typesSurcharge) {
  types.clear();
  typesSurcharge.clear();
  for (int type = eTypeUnionMariage; type <= eTypeUnionAutre; ++type) {
    types.emplace_back(static_cast<EKLibTypeUnion>(type), KLibUnion::StrTypeUnionLibelle(GetSession(), type));
  }
  GetTypesSurcharge(typesSurcharge);
}

void KLibRequeteUnion::GetTypesSurcharge(std::vector<KLibTypeUnionEntry>& typesSurcharge) {
  typesSurcharge.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT DISTINCT TypeSurcharge FROM Unions WHERE TypeUnion = ? AND length(TypeSurcharge) > 0 ORDER BY "
        "TypeUnionUCD");
    statement.BindInt(1, eTypeUnionAutre);
    while (statement.FetchRow()) typesSurcharge.emplace_back(eTypeUnionAutre, statement.GetColumnString(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteUnion::FindTypesSurcharge(std::vector<std::string>& out, const std::string& text, int limit) {
  out.clear();
  try {
    std::string sql =
        "SELECT DISTINCT TypeSurcharge FROM Unions WHERE TypeUnion = ? AND TypeUnionUCD LIKE ? ESCAPE '\\' AND "
        "TypeSurcharge != '' ORDER BY TypeUnionUCD";
    if (limit > 0) sql += " LIMIT ?";
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    statement.BindInt(1, eTypeUnionAutre);
    statement.BindString(2, StrLikePattern(StrLikeEscape(StrToUCD(text, ucdStandard)), 1));
    if (limit > 0) statement.BindInt(3, limit);
    while (statement.FetchRow()) out.push_back(statement.GetColumnString(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequeteUnion::CountCouples() {
  int result = -1;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT Count() FROM Unions WHERE XrefEpoux NOT NULL AND XrefEpouse NOT NULL");
    while (statement.FetchRow()) result = statement.GetColumnInt("Count()");
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return -1;
  }
  return result;
}

void KLibRequeteUnion::GetUnionsVides(std::vector<int>& ids) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT CodeID FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse IS NULL");
    RequeteUnionAppendIds(statement, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteUnion::IsUnionMonoParentale(int xrefUnion) {
  int epoux = 0;
  int epouse = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefEpoux, XrefEpouse FROM Unions WHERE CodeId = ?");
    statement.BindInt(1, xrefUnion);
    if (statement.FetchRow()) {
      epoux = statement.GetColumnInt(0);
      epouse = statement.GetColumnInt(1);
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return epoux == 0 || epouse == 0;
}
