#include "queries/KLibRequeteUnion.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "model/KLibVectorOrder.h"
#include "queries/KLibRequeteIndividu.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const std::string& RequeteUnionLoadSql() {
  static const std::string sql =
      "SELECT CodeID, XrefEpoux, XrefEpouse, TypeUnion, TypeSurcharge, XrefMainEventMariage, MainEventMariageTri, " +
      KLibRequete::LocalTimestampColumns() + ", XrefNote FROM Unions WHERE CodeID = ?";
  return sql;
}
const std::string kRequeteUnionSaveInsert =
    "INSERT INTO Unions ( DateCreation,DateModification,XrefEpoux,XrefEpouse,TypeUnion,TypeUnionUCD,TypeSurcharge,"
    "XrefNote) VALUES ( CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN ? THEN "
    "datetime('now') ELSE datetime( ? , 'utc' ) END, ?,?,?,?,?,? )";
const std::string kRequeteUnionSaveUpsert =
    "INSERT INTO Unions ( CodeID,DateCreation,DateModification,XrefEpoux,XrefEpouse,TypeUnion,TypeUnionUCD,"
    "TypeSurcharge,XrefNote) VALUES ( ?,CASE WHEN ? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, CASE WHEN "
    "? THEN datetime('now') ELSE datetime( ? , 'utc' ) END, ?,?,?,?,?,? )ON CONFLICT ( CodeID ) DO UPDATE SET "
    "DateCreation = excluded.DateCreation,DateModification = excluded.DateModification,XrefEpoux = "
    "excluded.XrefEpoux,XrefEpouse = excluded.XrefEpouse,TypeUnion = excluded.TypeUnion,TypeUnionUCD = "
    "excluded.TypeUnionUCD,TypeSurcharge = excluded.TypeSurcharge,XrefNote = excluded.XrefNote ;";

// The main marriage of the union whose CodeID the text owner names (a parameter, or a column of
// the row being updated): dated first, then 61, 68, 69, 59, then the earliest. The lookup of one
// union and the update of many read the same rule, so that both choose alike (ties included:
// the same plan meets them in the same order).
std::string RequeteUnionMainMariageSql(const std::string& owner) {
  return "SELECT CodeID FROM Evenements e WHERE e.XrefUnionProprio = " + owner +
         " AND EventType IN (59,61,68,69) ORDER BY (DateTri = 0.0), (EventType != 61), (EventType != 68), "
         "(EventType != 69), DateTri LIMIT 1";
}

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
  // The integer values, in order (for a text with integer values only).
  std::vector<int> Ints() const {
    std::vector<int> ints;
    for (const RequeteUnionParam& param : mParams) ints.push_back(param.integer);
    return ints;
  }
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

 private:
  std::string mSql;
  std::vector<RequeteUnionParam> mParams;
};

// The values of the save statements after the CodeID, in their order: the two dates (each
// after its "stamp the current time" flag), the partners, the type, its sort text, the custom
// type text and the note.
auto RequeteUnionSaveValues(const KLibUnion& record, bool modificationDateUpdate) {
  std::string creation = record.GetDateCreation();
  std::string modification = record.GetDateModification();
  const bool stampCreation = creation.empty();
  const bool stampModification = modificationDateUpdate || modification.empty();
  return std::make_tuple(stampCreation, std::move(creation), stampModification, std::move(modification),
                         KLibRequete::NullIfZero(record.GetXrefEpoux()), KLibRequete::NullIfZero(record.GetXrefEpouse()),
                         static_cast<int>(record.GetTypeUnion()), StrUCD(record.StrTypeUnion()),
                         record.GetTypeSurcharge(), KLibRequete::NullIfZero(record.GetXrefNote()));
}

// Tells the connection's observers that the unions changed when it goes: after a save, also
// one whose failure goes on to the caller.
class RequeteUnionChangeNotice {
 public:
  explicit RequeteUnionChangeNotice(KLibDatabaseFiler* connexion) : mConnexion(connexion) {}
  RequeteUnionChangeNotice(const RequeteUnionChangeNotice&) = delete;
  RequeteUnionChangeNotice& operator=(const RequeteUnionChangeNotice&) = delete;
  ~RequeteUnionChangeNotice() {
    if (mConnexion != nullptr) mConnexion->NotifyDatabaseChanged(KLibChangeKind::kPersonOrUnion);
  }

 private:
  KLibDatabaseFiler* mConnexion;
};

}  // namespace

KLibRequeteUnion::KLibRequeteUnion(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteUnion::KLibRequeteUnion(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteUnion::~KLibRequeteUnion() = default;

// ---- Records ----

void KLibRequeteUnion::Load(KLibUnion* record) {
  Guard([&] {
    KLibRequeteRows rows = Select(RequeteUnionLoadSql(), record->GetCodeId());
    if (!rows.Next()) return;
    const SQLiteStatement& row = *rows;
    record->SetCodeId(row.GetColumnInt(0));
    record->SetXrefEpoux(row.GetColumnInt(1));
    record->SetXrefEpouse(row.GetColumnInt(2));
    record->SetTypeUnion(static_cast<EKLibTypeUnion>(row.GetColumnInt(3)));
    // Texts are bound on write and so stored as they are: read them back as they are.
    record->SetTypeSurcharge(row.GetColumnString(4));
    record->_SetXrefMainEventMariage(row.GetColumnInt(5));
    record->_SetMainEventMariageTri(row.GetColumnDouble(6));
    record->SetDateCreation(row.GetColumnString(7));
    record->SetDateModification(row.GetColumnString(8));
    record->SetXrefNote(row.GetColumnInt(9));
  });
}

bool KLibRequeteUnion::Save(KLibUnion* record) {
  if (record->GetCodeId() == 0) return SaveInsert(record);
  const RequeteUnionChangeNotice notice(mConnexion);
  return Guard(false, [&] {
    std::apply([&](const auto&... values) { Execute(kRequeteUnionSaveUpsert, record->GetCodeId(), values...); },
               RequeteUnionSaveValues(*record, Connection()->IsModificationDateUpdateEnabled()));
    return true;
  });
}

bool KLibRequeteUnion::SaveInsert(KLibUnion* record) {
  const RequeteUnionChangeNotice notice(mConnexion);
  return Guard(false, [&] {
    std::apply([&](const auto&... values) { Execute(kRequeteUnionSaveInsert, values...); },
               RequeteUnionSaveValues(*record, Connection()->IsModificationDateUpdateEnabled()));
    // Only a written row gives the record its CodeID: a failed insert leaves it at 0.
    record->SetCodeId(GetLastInsertId());
    return true;
  });
}

int KLibRequeteUnion::CreateUnion(int xrefEpoux, int xrefEpouse) {
  KLibUnion record(mConnexion, 0);
  record.SetXrefEpoux(xrefEpoux);
  record.SetXrefEpouse(xrefEpouse);
  if (!record.Save()) return 0;
  return record.GetCodeId();
}

bool KLibRequeteUnion::Delete(int xrefUnion, int xrefPartant) {
  if (!Exists("Unions", xrefUnion)) return false;
  return Guard(false, [&] {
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
    Execute("DELETE FROM Unions WHERE CodeID = ?", xrefUnion);
    return true;
  });
}

void KLibRequeteUnion::GetEnfantsIds(std::vector<int>& ids, int xrefUnion) {
  ids.clear();
  if (xrefUnion == 0) return;
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM Individus WHERE XrefUnionParents = ?", xrefUnion); });
}

void KLibRequeteUnion::DeleteUnionSansConjoint(int xrefIndividu) {
  if (xrefIndividu == 0) return;
  // The person's first union without a partner, when no parent link refers to it.
  const int orpheline = Guard(0, [&] {
    const int xrefUnion = QueryInt(
        "SELECT CodeID FROM Unions WHERE XrefEpoux = ? AND XrefEpouse IS NULL UNION SELECT CodeID FROM Unions WHERE "
        "XrefEpoux IS NULL AND XrefEpouse = ?",
        xrefIndividu, xrefIndividu);
    if (xrefUnion == 0) return 0;
    const bool utilisee =
        Select("SELECT CodeID FROM LiensIndividuParents WHERE XrefUnionParents = ?", xrefUnion).Next();
    return utilisee ? 0 : xrefUnion;
  });
  // A union left behind is harmless; the error policy showed why.
  if (orpheline != 0) static_cast<void>(Delete(orpheline, 0));
}

void KLibRequeteUnion::SetXrefMainEventMariage(int xrefUnion, int xrefEvenement) {
  if (xrefUnion == 0 || xrefEvenement == 0) return;
  Guard([&] { Execute("UPDATE Unions SET XrefMainEventMariage = ? WHERE CodeID = ?", xrefEvenement, xrefUnion); });
}

bool KLibRequeteUnion::SetMainEventsMariageOf(const std::vector<int>& xrefUnions) {
  if (xrefUnions.empty()) return true;
  // Only the unions with a candidate are written, as SetXrefMainEventMariage with 0 does.
  static const std::string sql = "UPDATE Unions SET XrefMainEventMariage = ( " +
                                 RequeteUnionMainMariageSql("Unions.CodeID") + " ) WHERE CodeID " + kSqlInIdList +
                                 " AND EXISTS ( SELECT 1 FROM Evenements c WHERE c.XrefUnionProprio = Unions.CodeID "
                                 "AND c.EventType IN (59,61,68,69) )";
  return Guard([&] { Execute(sql, KLibIdList{xrefUnions}); });
}

// ---- Lookups ----

int KLibRequeteUnion::GetMainEventMariage(int xrefUnion) {
  static const std::string sql = RequeteUnionMainMariageSql("?");
  return Guard(0, [&] { return QueryInt(sql, xrefUnion); });
}

std::string KLibRequeteUnion::UnionCoupleSql(int xrefIndividu1, int xrefIndividu2, std::vector<int>& values) {
  values.clear();
  if (xrefIndividu1 > 0 && xrefIndividu2 > 0) {
    values = {xrefIndividu1, xrefIndividu2};
    return "SELECT iu1.XrefUnion as CodeID FROM IndividusUnions iu1 INNER JOIN IndividusUnions iu2 ON "
           "iu1.XrefUnion = iu2.XrefUnion WHERE iu1.XrefIndividu = ? AND iu2.XrefIndividu = ?";
  }
  RequeteUnionSql sql;
  sql.Text("SELECT CodeID FROM Unions WHERE (XrefEpoux ")
      .Partner(xrefIndividu1)
      .Text(" AND XrefEpouse ")
      .Partner(xrefIndividu2)
      .Text(") OR (XrefEpoux ")
      .Partner(xrefIndividu2)
      .Text(" AND XrefEpouse ")
      .Partner(xrefIndividu1)
      .Text(")");
  values = sql.Ints();
  return sql.Sql();
}

int KLibRequeteUnion::GetUnionCouple(int xrefIndividu1, int xrefIndividu2) {
  std::vector<int> values;
  const std::string sql = UnionCoupleSql(xrefIndividu1, xrefIndividu2, values);
  // Asked for every parent couple given to a person: the few texts stay prepared.
  return Guard(0, [&] {
    KLibRequeteRows rows = Select(sql);
    int index = 1;
    for (int value : values) rows->BindInt(index++, value);
    return rows.Next() ? rows->GetColumnInt(0) : 0;
  });
}

int KLibRequeteUnion::GetUnionEtType(int xrefIndividu1, int xrefIndividu2, int& type) {
  type = 0;
  RequeteUnionSql sql;
  sql.Text("SELECT CodeID, TypeUnion FROM Unions WHERE XrefEpoux ")
      .Partner(xrefIndividu1)
      .Text(" AND XrefEpouse ")
      .Partner(xrefIndividu2)
      .Text(" UNION SELECT CodeID, TypeUnion FROM Unions WHERE XrefEpoux ")
      .Partner(xrefIndividu2)
      .Text(" AND XrefEpouse ")
      .Partner(xrefIndividu1);
  return Guard(0, [&] {
    KLibRequeteRows rows = Select(sql.Sql());
    sql.Bind(*rows);
    if (!rows.Next()) return 0;
    const int found = rows->GetColumnInt(0);
    type = rows->GetColumnInt(1);
    return found;
  });
}

void KLibRequeteUnion::GetEnfants(std::vector<int>& out, int xrefPere, int xrefMere, bool strict) {
  out.clear();
  if (xrefPere == 0 && xrefMere == 0) return;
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
  Guard([&] {
    KLibRequeteRows rows = Select(sql.Sql());
    sql.Bind(*rows);
    while (rows.Next()) out.push_back(rows->GetColumnInt(0));
  });
}

void KLibRequeteUnion::GetUnionsIndividu(int xrefIndividu, std::vector<int>& ids) {
  Guard([&] {
    AppendIds(ids, "SELECT CodeID FROM Unions WHERE XrefEpoux = ? UNION SELECT CodeID FROM Unions WHERE XrefEpouse = ?",
              xrefIndividu, xrefIndividu);
  });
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

  // Constant rows are added for events chosen by a statement of their own. Each of those
  // statements stands alone: one that fails leaves its event out and the others go on.
  const auto appendFirstRow = [&](KLibRequeteRows rows) {
    if (!rows.Next()) return;
    sql.Text(" UNION SELECT ")
        .Int(rows->GetColumnInt(0))
        .Text(" as CodeID, ")
        .Int(rows->GetColumnInt(1))
        .Text(" as hasDate, ")
        .Real(rows->GetColumnDouble(2))
        .Text(" as DateTri FROM Evenements");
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
        Guard([&] {
          appendFirstRow(Select(
              "SELECT CodeID , (DateTri = 0.0) hasDate, DateTri, (EventType != 61)isMar, (EventType != 68)isMarReli, "
              "(EventType != 69)isMain FROM Evenements e WHERE XrefUnionProprio = ? AND EventType IN (59,61,68,69) "
              "AND DateTri >= ? AND DateTri <= ? ORDER BY hasDate, isMar, isMarReli, isMain, DateTri LIMIT 1",
              unionEnfant, borneBasse, borneHaute));
        });
      }
    }
  }

  if (deces) {
    for (int partenaire : {record.GetXrefEpoux(), record.GetXrefEpouse()}) {
      Guard([&] {
        appendFirstRow(
            Select("SELECT CodeID , (DateTri = 0.0) hasDate, DateTri FROM Evenements e WHERE XrefIndividuProprio = ? "
                   "AND EventType IN (12,6) ORDER BY hasDate, EventType DESC LIMIT 1",
                   partenaire));
      });
    }
  }

  sql.Text(" ORDER BY hasDate, DateTri");
  // The text grows with the couple's children: it runs once, uncached.
  std::vector<int> collected;
  const bool read = Guard([&] {
    KLibRequeteRows rows = Select(KLibUncachedSql{sql.Sql()});
    sql.Bind(*rows);
    while (rows.Next()) collected.push_back(rows->GetColumnInt(0));
  });
  if (!read) return;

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
  Guard([&] {
    KLibRequeteRows rows = Select(
        "SELECT DISTINCT TypeSurcharge FROM Unions WHERE TypeUnion = ? AND length(TypeSurcharge) > 0 ORDER BY "
        "TypeUnionUCD",
        static_cast<int>(eTypeUnionAutre));
    while (rows.Next()) typesSurcharge.emplace_back(eTypeUnionAutre, rows->GetColumnString(0));
  });
}

void KLibRequeteUnion::FindTypesSurcharge(std::vector<std::string>& out, const std::string& text, int limit) {
  out.clear();
  const std::string sql =
      "SELECT DISTINCT TypeSurcharge FROM Unions WHERE TypeUnion = ? AND TypeUnionUCD LIKE ? ESCAPE '\\' AND "
      "TypeSurcharge != '' ORDER BY TypeUnionUCD";
  const auto pattern = StrLikeKeyPattern(StrToUCD(text, ucdStandard), 1);
  if (!pattern) return;
  Guard([&] {
    KLibRequeteRows rows = limit > 0 ? Select(sql + " LIMIT ?", static_cast<int>(eTypeUnionAutre), *pattern, limit)
                                     : Select(sql, static_cast<int>(eTypeUnionAutre), *pattern);
    while (rows.Next()) out.push_back(rows->GetColumnString(0));
  });
}

int KLibRequeteUnion::CountCouples() {
  return Guard(-1, [&] {
    KLibRequeteRows rows = Select("SELECT Count() FROM Unions WHERE XrefEpoux NOT NULL AND XrefEpouse NOT NULL");
    return rows.Next() ? rows->GetColumnInt(0) : -1;
  });
}

void KLibRequeteUnion::GetUnionsVides(std::vector<int>& ids) {
  Guard([&] { AppendIds(ids, "SELECT CodeID FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse IS NULL"); });
}

bool KLibRequeteUnion::IsUnionMonoParentale(int xrefUnion) {
  // A union without a row, or whose row cannot be read, counts as lacking a partner.
  return Guard(true, [&] {
    KLibRequeteRows rows = Select("SELECT XrefEpoux, XrefEpouse FROM Unions WHERE CodeId = ?", xrefUnion);
    if (!rows.Next()) return true;
    return rows->GetColumnInt(0) == 0 || rows->GetColumnInt(1) == 0;
  });
}
