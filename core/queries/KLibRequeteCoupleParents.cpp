#include "queries/KLibRequeteCoupleParents.h"

#include <string>
#include <vector>

#include "database/KLibCachedStatement.h"
#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibIndividu.h"
#include "model/KLibIndividuEnums.h"
#include "model/KLibUnion.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteCoupleParentsLoad =
    "SELECT CodeID, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
    "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal, XrefIndividu, XrefUnionParents, TypePere, "
    "SurchargePere, TypeMere, SurchargeMere FROM LiensIndividuParents WHERE CodeID = ?";

// The columns of one side of a parent link: the kind, the wording and the union's partner.
struct CoupleParentsSide {
  const char* type;
  const char* surcharge;
  const char* partenaire;
};

const CoupleParentsSide kCoupleParentsPere = {"TypePere", "SurchargePere", "XrefEpoux"};
const CoupleParentsSide kCoupleParentsMere = {"TypeMere", "SurchargeMere", "XrefEpouse"};

// A reference value of a column map: NULL for 0.
KLib::KLibAnyObject CoupleParentsXrefValue(int xref) { return xref == 0 ? KLib::KLibAnyObject() : KLib::KLibAnyObject(xref); }

// The distinct kind-2 wordings of one side that begin with the comparison form of the typed
// text (already converted), sorted by their comparison form.
void CoupleParentsFindSide(SQLiteStatement& statement, const CoupleParentsSide& side, const std::string& texteUCD,
                           int limit, std::vector<std::string>& out) {
  std::string sql = std::string("SELECT DISTINCT ") + side.surcharge + " surcharge FROM LiensIndividuParents WHERE " +
                    side.type + " = 2 AND " + side.surcharge + " != '' AND " + side.surcharge +
                    " COLLATE _COMMENCE = ? ORDER BY " + side.surcharge + " COLLATE _TRI_UCD";
  if (limit > 0) sql += " LIMIT ?";
  statement.Sql(sql);
  statement.BindString(1, texteUCD);
  if (limit > 0) statement.BindInt(2, limit);
  while (statement.FetchRow()) out.push_back(statement.GetColumnString(0));
  statement.Finalize();
}

}  // namespace

KLibRequeteCoupleParents::KLibRequeteCoupleParents(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteCoupleParents::KLibRequeteCoupleParents(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteCoupleParents::~KLibRequeteCoupleParents() = default;

void KLibRequeteCoupleParents::Load(KLibCoupleParents* record) {
  try {
    if (mConnexion == nullptr) KLIB_SQLITE_THROW("no connection", "rqtCoupleParentsLoad");
    KLibCachedStatement cached = mConnexion->GetStatement("rqtCoupleParentsLoad", kRequeteCoupleParentsLoad);
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, record->GetCodeId());
    if (statement.Step_TRV()) {
      record->SetCodeId(statement.GetColumnInt(0));
      record->SetDateCreation(statement.GetColumnString(1));
      record->SetDateModification(statement.GetColumnString(2));
      record->SetXrefIndividu(statement.GetColumnInt(3));
      record->SetXrefUnionParents(statement.GetColumnInt(4));
      record->SetTypePere(static_cast<EKLibParentType>(statement.GetColumnInt(5)));
      // Texts are bound on write and so stored as they are: read them back as they are.
      record->SetSurchargePere(statement.GetColumnString(6));
      record->SetTypeMere(static_cast<EKLibParentType>(statement.GetColumnInt(7)));
      record->SetSurchargeMere(statement.GetColumnString(8));
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteCoupleParents::Save(KLibCoupleParents* record) {
  KLibRequeteColumnMap columns;
  const int codeId = record->GetCodeId();
  if (codeId != 0) columns["CodeID"] = codeId;
  AddDateModification(record, columns);
  columns["XrefIndividu"] = CoupleParentsXrefValue(record->GetXrefIndividu());
  columns["XrefUnionParents"] = CoupleParentsXrefValue(record->GetXrefUnionParents());
  columns["TypePere"] = static_cast<int32_t>(record->GetTypePere());
  columns["TypeMere"] = static_cast<int32_t>(record->GetTypeMere());
  columns["SurchargePere"] = record->GetSurchargePere();
  columns["SurchargeMere"] = record->GetSurchargeMere();
  if (codeId != 0 && Exists("LiensIndividuParents", codeId)) return Update("LiensIndividuParents", columns, codeId);
  if (!Insert("LiensIndividuParents", columns)) return false;
  record->SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteCoupleParents::Delete(int xrefCoupleParents, int xrefIndividu) {
  KLibCoupleParents lien(mConnexion, xrefCoupleParents);
  const int unionSupprimee = lien.GetXrefUnionParents();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LiensIndividuParents WHERE CodeID = ?");
    statement.BindInt(1, xrefCoupleParents);
    while (statement.FetchRow()) {
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  if (xrefIndividu <= 0) return true;

  std::vector<int> restants;
  GetLiensOfIndividu(restants, xrefIndividu, false);
  KLibIndividu individu(mConnexion, xrefIndividu, false);
  if (restants.empty()) {
    individu.SetXrefUnionParents(0);
    individu.SetXrefPere(0);
    individu.SetXrefMere(0);
    individu.Save();
  } else if (unionSupprimee == individu.GetXrefUnionParents()) {
    KLibCoupleParents premier(mConnexion, restants.front());
    KLibUnion parents(mConnexion, premier.GetXrefUnionParents());
    individu.SetXrefUnionParents(premier.GetXrefUnionParents());
    individu.SetXrefPere(parents.GetXrefEpoux());
    individu.SetXrefMere(parents.GetXrefEpouse());
    individu.Save();
  }
  return true;
}

void KLibRequeteCoupleParents::GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu, bool principalEnPremier) {
  out.clear();
  try {
    SQLiteStatement statement(mConnexion);
    if (principalEnPremier) {
      statement.Sql(
          "SELECT lip.CodeID, (lip.XrefUnionParents = i.XrefUnionParents) mainParents FROM LiensIndividuParents lip "
          "INNER JOIN Individus i ON i.CodeID = lip.XrefIndividu WHERE XrefIndividu = ? ORDER BY mainParents DESC");
    } else {
      statement.Sql("SELECT CodeID FROM LiensIndividuParents WHERE XrefIndividu = ?");
    }
    statement.BindInt(1, xrefIndividu);
    while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequeteCoupleParents::GetLien(int xrefIndividu, int xrefUnionParents) {
  int result = 0;
  try {
    KLibCachedStatement cached =
        CachedStatement("SELECT CodeID FROM LiensIndividuParents WHERE XrefIndividu = ? AND XrefUnionParents = ?");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, xrefIndividu);
    statement.BindInt(2, xrefUnionParents);
    if (statement.FetchRow()) result = statement.GetColumnInt(0);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return result;
}

bool KLibRequeteCoupleParents::HasMultipleParents(int xrefIndividu) {
  std::vector<int> liens;
  GetLiensOfIndividu(liens, xrefIndividu, false);
  return liens.size() > 1;
}

void KLibRequeteCoupleParents::SetTypeParent(int xrefEnfant, int xrefParent, EKLibParentType type,
                                             const std::string& surcharge) {
  const std::string texte = type == eParentAutre ? StrTrim(surcharge) : std::string();
  try {
    SQLiteStatement statement(mConnexion);
    for (const CoupleParentsSide* side : {&kCoupleParentsPere, &kCoupleParentsMere}) {
      statement.Sql(std::string("UPDATE LiensIndividuParents SET ") + side->type + " = ?, " + side->surcharge +
                    " = ? WHERE CodeID IN (SELECT lip.CodeID FROM LiensIndividuParents lip INNER JOIN Unions u on "
                    "u.CodeID = lip.XrefUnionParents WHERE u." +
                    side->partenaire + " = ? AND lip.XrefIndividu = ?)");
      statement.BindInt(1, type);
      statement.BindString(2, texte);
      statement.BindInt(3, xrefParent);
      statement.BindInt(4, xrefEnfant);
      while (statement.FetchRow()) {
      }
      statement.Finalize();
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

KLibTypeParentEntry KLibRequeteCoupleParents::GetTypeSurchargeParent(int xrefEnfant, int xrefParent, int xrefExclu) {
  KLibTypeParentEntry result(eParentTypeAucun, std::string());
  try {
    std::string sql;
    for (const CoupleParentsSide* side : {&kCoupleParentsPere, &kCoupleParentsMere}) {
      if (!sql.empty()) sql += " UNION ";
      sql += std::string("SELECT ") + side->type + " type, " + side->surcharge +
             " surcharge FROM LiensIndividuParents lip INNER JOIN Unions u ON u.CodeID = lip.XrefUnionParents WHERE " +
             side->partenaire + " = ? AND XrefIndividu = ?";
      if (xrefExclu > 0) sql += " AND lip.CodeID != ?";
    }
    sql += " LIMIT 1";
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    int index = 1;
    for (int side = 0; side < 2; ++side) {
      statement.BindInt(index++, xrefParent);
      statement.BindInt(index++, xrefEnfant);
      if (xrefExclu > 0) statement.BindInt(index++, xrefExclu);
    }
    if (statement.FetchRow()) {
      result.first = static_cast<EKLibParentType>(statement.GetColumnInt(0));
      if (result.first == eParentAutre) result.second = statement.GetColumnString(1);
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return result;
}

int KLibRequeteCoupleParents::GetParentBiologique(int xrefEnfant, bool pere) {
  const CoupleParentsSide& side = pere ? kCoupleParentsPere : kCoupleParentsMere;
  int result = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(std::string("SELECT ") + side.partenaire +
                  " xrefParent FROM LiensIndividuParents lip INNER JOIN Unions u ON u.CodeID = lip.XrefUnionParents "
                  "WHERE XrefIndividu = ? AND " +
                  side.type + " = 0 AND " + side.partenaire + " NOT NULL");
    statement.BindInt(1, xrefEnfant);
    if (statement.FetchRow()) result = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return result;
}

void KLibRequeteCoupleParents::GetTypesParent(std::vector<KLibTypeParentEntry>& types,
                                              std::vector<KLibTypeParentEntry>& surcharges, int sexe) {
  types.clear();
  surcharges.clear();
  for (int type = eParentBiologique; type <= eParentAutre; ++type) {
    types.emplace_back(static_cast<EKLibParentType>(type), KLibCoupleParents::StrTypeParent(GetSession(), type, sexe));
  }
  auto sideSql = [](const CoupleParentsSide& side) {
    return std::string("SELECT DISTINCT ") + side.surcharge + " surcharge FROM LiensIndividuParents  WHERE " +
           side.type + " = 2 AND " + side.surcharge + " != ''";
  };
  std::string sql;
  if (sexe == eSexeFeminin) {
    sql = sideSql(kCoupleParentsMere);
  } else if (sexe == eSexeMasculin) {
    sql = sideSql(kCoupleParentsPere);
  } else {
    sql = sideSql(kCoupleParentsPere) + " UNION " + sideSql(kCoupleParentsMere);
  }
  sql += " ORDER BY surcharge COLLATE _TRI_UCD";
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(sql);
    while (statement.FetchRow()) surcharges.emplace_back(eParentAutre, statement.GetColumnString(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteCoupleParents::FindSurcharges(std::vector<std::string>& memeCote, std::vector<std::string>& autreCote,
                                              const std::string& texte, bool pere, int limit) {
  memeCote.clear();
  autreCote.clear();
  const std::string texteUCD = StrToUCD(texte, ucdStandard);
  try {
    SQLiteStatement statement(mConnexion);
    CoupleParentsFindSide(statement, pere ? kCoupleParentsPere : kCoupleParentsMere, texteUCD, limit, memeCote);
    CoupleParentsFindSide(statement, pere ? kCoupleParentsMere : kCoupleParentsPere, texteUCD, limit, autreCote);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}
