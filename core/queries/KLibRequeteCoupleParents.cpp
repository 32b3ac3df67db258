#include "queries/KLibRequeteCoupleParents.h"

#include <string>
#include <vector>

#include "model/KLibCoupleParents.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibIndividu.h"
#include "model/KLibIndividuEnums.h"
#include "model/KLibUnion.h"
#include "queries/KLibRecordColumns.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The columns of a parent link. Texts are bound on write and so stored as they are: they are
// read back as they are.
const KLibRecordColumns<KLibCoupleParents>& CoupleParentsColumns() {
  using Columns = KLibRecordColumns<KLibCoupleParents>;
  static const Columns columns(
      "LiensIndividuParents",
      {Columns::Reference("XrefIndividu", &KLibCoupleParents::GetXrefIndividu, &KLibCoupleParents::SetXrefIndividu),
       Columns::Reference("XrefUnionParents", &KLibCoupleParents::GetXrefUnionParents,
                          &KLibCoupleParents::SetXrefUnionParents),
       Columns::Enum<EKLibParentType>("TypePere", &KLibCoupleParents::GetTypePere, &KLibCoupleParents::SetTypePere),
       Columns::Text("SurchargePere", &KLibCoupleParents::GetSurchargePere, &KLibCoupleParents::SetSurchargePere),
       Columns::Enum<EKLibParentType>("TypeMere", &KLibCoupleParents::GetTypeMere, &KLibCoupleParents::SetTypeMere),
       Columns::Text("SurchargeMere", &KLibCoupleParents::GetSurchargeMere, &KLibCoupleParents::SetSurchargeMere)});
  return columns;
}

// The columns of one side of a parent link: the kind, the wording and the union's partner.
struct CoupleParentsSide {
  const char* type;
  const char* surcharge;
  const char* partenaire;
};

const CoupleParentsSide kCoupleParentsPere = {"TypePere", "SurchargePere", "XrefEpoux"};
const CoupleParentsSide kCoupleParentsMere = {"TypeMere", "SurchargeMere", "XrefEpouse"};

// The distinct kind-2 wordings of one side that begin with the comparison form of the typed
// text (parameter 1), sorted by their comparison form; at most parameter 2 with a limit.
std::string CoupleParentsFindSideSql(const CoupleParentsSide& side, bool limited) {
  std::string sql = std::string("SELECT DISTINCT ") + side.surcharge + " surcharge FROM LiensIndividuParents WHERE " +
                    side.type + " = 2 AND " + side.surcharge + " != '' AND " + side.surcharge +
                    " COLLATE _COMMENCE = ? ORDER BY " + side.surcharge + " COLLATE _TRI_UCD";
  if (limited) sql += " LIMIT ?";
  return sql;
}

}  // namespace

KLibRequeteCoupleParents::KLibRequeteCoupleParents(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteCoupleParents::KLibRequeteCoupleParents(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteCoupleParents::~KLibRequeteCoupleParents() = default;

void KLibRequeteCoupleParents::Load(KLibCoupleParents* record) { LoadRecord(CoupleParentsColumns(), *record); }

bool KLibRequeteCoupleParents::Save(KLibCoupleParents* record) { return SaveRecord(CoupleParentsColumns(), *record); }

bool KLibRequeteCoupleParents::Delete(int xrefCoupleParents, int xrefIndividu) {
  // The link's union, read before the row goes, serves only to mend the person's parents.
  const int unionSupprimee =
      xrefIndividu > 0 ? KLibCoupleParents(mConnexion, xrefCoupleParents).GetXrefUnionParents() : 0;
  if (!Guard([&] { Execute("DELETE FROM LiensIndividuParents WHERE CodeID = ?", xrefCoupleParents); })) return false;
  if (xrefIndividu <= 0) return true;

  std::vector<int> restants;
  GetLiensOfIndividu(restants, xrefIndividu, false);
  KLibIndividu individu(mConnexion, xrefIndividu, false);
  if (restants.empty()) {
    individu.SetXrefUnionParents(0);
    individu.SetXrefPere(0);
    individu.SetXrefMere(0);
    if (!individu.Save()) return false;
  } else if (unionSupprimee == individu.GetXrefUnionParents()) {
    KLibCoupleParents premier(mConnexion, restants.front());
    KLibUnion parents(mConnexion, premier.GetXrefUnionParents());
    individu.SetXrefUnionParents(premier.GetXrefUnionParents());
    individu.SetXrefPere(parents.GetXrefEpoux());
    individu.SetXrefMere(parents.GetXrefEpouse());
    if (!individu.Save()) return false;
  }
  return true;
}

void KLibRequeteCoupleParents::GetLiensOfIndividu(std::vector<int>& out, int xrefIndividu, bool principalEnPremier) {
  out.clear();
  const char* const sql =
      principalEnPremier
          ? "SELECT lip.CodeID, (lip.XrefUnionParents = i.XrefUnionParents) mainParents FROM LiensIndividuParents lip "
            "INNER JOIN Individus i ON i.CodeID = lip.XrefIndividu WHERE XrefIndividu = ? ORDER BY mainParents DESC"
          : "SELECT CodeID FROM LiensIndividuParents WHERE XrefIndividu = ?";
  Guard([&] { AppendIds(out, sql, xrefIndividu); });
}

int KLibRequeteCoupleParents::GetLien(int xrefIndividu, int xrefUnionParents) {
  return Guard(0, [&] {
    return QueryInt("SELECT CodeID FROM LiensIndividuParents WHERE XrefIndividu = ? AND XrefUnionParents = ?",
                    xrefIndividu, xrefUnionParents);
  });
}

bool KLibRequeteCoupleParents::HasMultipleParents(int xrefIndividu) {
  std::vector<int> liens;
  GetLiensOfIndividu(liens, xrefIndividu, false);
  return liens.size() > 1;
}

void KLibRequeteCoupleParents::SetTypeParent(int xrefEnfant, int xrefParent, EKLibParentType type,
                                             const std::string& surcharge) {
  const std::string texte = type == eParentAutre ? StrTrim(surcharge) : std::string();
  Guard([&] {
    for (const CoupleParentsSide* side : {&kCoupleParentsPere, &kCoupleParentsMere}) {
      Execute(std::string("UPDATE LiensIndividuParents SET ") + side->type + " = ?, " + side->surcharge +
                  " = ? WHERE CodeID IN (SELECT lip.CodeID FROM LiensIndividuParents lip INNER JOIN Unions u on "
                  "u.CodeID = lip.XrefUnionParents WHERE u." +
                  side->partenaire + " = ? AND lip.XrefIndividu = ?)",
              type, texte, xrefParent, xrefEnfant);
    }
  });
}

KLibTypeParentEntry KLibRequeteCoupleParents::GetTypeSurchargeParent(int xrefEnfant, int xrefParent, int xrefExclu) {
  // Both sides name the parent ?1, the child ?2 and the left-out link ?3.
  std::string sql;
  for (const CoupleParentsSide* side : {&kCoupleParentsPere, &kCoupleParentsMere}) {
    if (!sql.empty()) sql += " UNION ";
    sql += std::string("SELECT ") + side->type + " type, " + side->surcharge +
           " surcharge FROM LiensIndividuParents lip INNER JOIN Unions u ON u.CodeID = lip.XrefUnionParents WHERE " +
           side->partenaire + " = ?1 AND XrefIndividu = ?2";
    if (xrefExclu > 0) sql += " AND lip.CodeID != ?3";
  }
  sql += " LIMIT 1";
  const KLibTypeParentEntry aucun(eParentTypeAucun, std::string());
  return Guard(aucun, [&] {
    KLibRequeteRows rows =
        xrefExclu > 0 ? Select(sql, xrefParent, xrefEnfant, xrefExclu) : Select(sql, xrefParent, xrefEnfant);
    if (!rows.Next()) return aucun;
    const auto type = static_cast<EKLibParentType>(rows->GetColumnInt(0));
    return KLibTypeParentEntry(type, type == eParentAutre ? rows->GetColumnString(1) : std::string());
  });
}

int KLibRequeteCoupleParents::GetParentBiologique(int xrefEnfant, bool pere) {
  const CoupleParentsSide& side = pere ? kCoupleParentsPere : kCoupleParentsMere;
  return Guard(0, [&] {
    return QueryInt(std::string("SELECT ") + side.partenaire +
                        " xrefParent FROM LiensIndividuParents lip INNER JOIN Unions u ON u.CodeID = "
                        "lip.XrefUnionParents WHERE XrefIndividu = ? AND " +
                        side.type + " = 0 AND " + side.partenaire + " NOT NULL",
                    xrefEnfant);
  });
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
  Guard([&] {
    KLibRequeteRows rows = Select(sql);
    while (rows.Next()) surcharges.emplace_back(eParentAutre, rows->GetColumnString(0));
  });
}

void KLibRequeteCoupleParents::FindSurcharges(std::vector<std::string>& memeCote, std::vector<std::string>& autreCote,
                                              const std::string& texte, bool pere, int limit) {
  memeCote.clear();
  autreCote.clear();
  const std::string texteUCD = StrToUCD(texte, ucdStandard);
  const CoupleParentsSide& meme = pere ? kCoupleParentsPere : kCoupleParentsMere;
  const CoupleParentsSide& autre = pere ? kCoupleParentsMere : kCoupleParentsPere;
  Guard([&] {
    for (const auto& [side, out] : {std::make_pair(&meme, &memeCote), std::make_pair(&autre, &autreCote)}) {
      KLibRequeteRows rows = Select(CoupleParentsFindSideSql(*side, limit > 0), texteUCD);
      if (limit > 0) rows->BindInt(2, limit);
      while (rows.Next()) out->push_back(rows->GetColumnString(0));
    }
  });
}
