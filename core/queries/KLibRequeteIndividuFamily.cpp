// The family operations of the person query (members of KLibRequeteIndividu declared in
// queries/KLibRequeteIndividu.h): the user's order of unions and children, the children,
// partners, brothers and sisters of a person in that order, and the parents, children and
// kin lookups, with the changes of a person's parents.
//
// User order. Tables OrdreUnions and OrdreEnfants each hold one list for the whole file: the
// relative place of every union (child) whose place the user has set. Lists are computed in
// their natural order (marriage date, birth date) and the stored order is laid over them. A
// rewrite of a stored list runs inside one transaction, so a failure leaves the former rows.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/KLibDatabaseFiler.h"
#include "database/KLibSosaCalculator.h"
#include "model/KLibCoupleParents.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "model/KLibVectorOrder.h"
#include "queries/KLibRequeteCoupleParents.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibLog.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Undo kinds of the two stored orders, and the action of a rewrite.
const int kIndividuFamilyUndoOrdreEnfants = 7;
const int kIndividuFamilyUndoOrdreUnions = 8;
const int kIndividuFamilyUndoAction = 1;

// The birth sort value of a person without a dated birth.
const char* const kIndividuFamilySansNaissance = "100000000000.0";

// One stored order table: its name, its identifier column and its undo kind.
struct IndividuFamilyOrdreTable {
  const char* table;
  const char* column;
  int undoKind;
};

const IndividuFamilyOrdreTable kIndividuFamilyOrdreUnions = {"OrdreUnions", "XrefUnion", kIndividuFamilyUndoOrdreUnions};
const IndividuFamilyOrdreTable kIndividuFamilyOrdreEnfants = {"OrdreEnfants", "XrefIndividu",
                                                             kIndividuFamilyUndoOrdreEnfants};

// The stored order of one table, read and rewritten for a person query: a query of the same
// connection under the same error policy.
class IndividuFamilyOrdre : public KLibRequete {
 public:
  IndividuFamilyOrdre(const KLibRequete& requete, const IndividuFamilyOrdreTable& table)
      : KLibRequete(requete.GetConnexion(), requete.GetForwardException()), mTable(table) {}

  // Merges the relative order of wanted into the stored list and rewrites it.
  void Change(const std::vector<int>& wanted, const char* functionName) {
    if (wanted.size() < 2) return;
    if (KLibLogWanted(3)) {
      KLibLogWrite(3, "KLibRequeteIndividu", functionName, __LINE__, "-------------------");
      for (int id : wanted) KLibLogWrite(3, "KLibRequeteIndividu", functionName, __LINE__, "id : %d", id);
    }
    std::vector<int> stored;
    if (!Guard([&] { stored = Read(); })) return;
    for (size_t i = 0; i + 1 < wanted.size(); ++i) {
      for (size_t j = i + 1; j < wanted.size(); ++j) ChangeOrderInVector(stored, wanted[i], wanted[j], wanted);
    }
    Set(stored);
  }

  // Replaces the whole table by the list inside one transaction; the previous order goes to
  // the undo callback. The database change is notified whatever happened.
  void Set(const std::vector<int>& ids) {
    GuardTransaction([&] {
      std::vector<int> previous = Read();
      Execute(std::string("DELETE FROM ") + mTable.table);
      const std::string insert = std::string("INSERT INTO ") + mTable.table + " VALUES (?, ?)";
      int ordre = 0;
      for (int id : ids) Execute(insert, id, ordre++);
      mConnexion->UndoRecordIds(mTable.undoKind, kIndividuFamilyUndoAction, previous);
    });
    if (mConnexion != nullptr) mConnexion->NotifyDatabaseChanged(KLibChangeKind::kPersonOrUnion);
  }

 private:
  // The stored list, in Ordre order.
  std::vector<int> Read() {
    return QueryIds(std::string("SELECT ") + mTable.column + " FROM " + mTable.table + " ORDER BY Ordre");
  }

  const IndividuFamilyOrdreTable& mTable;
};

// The brothers and sisters of a person for display; siblingsJoin is the condition that makes
// "siblings" a brother or sister of "individu".
std::string IndividuFamilyFreresSoeursSql(const char* siblingsJoin) {
  return std::string(
             "SELECT siblings.CodeId AS siblingId, ordre.XrefIndividu, ordre.ROWID AS userOrder, "
             "(siblings.MainEventNaissanceTri = ") +
         kIndividuFamilySansNaissance + ") hasDate FROM Individus individu INNER JOIN Individus siblings ON " +
         siblingsJoin +
         " AND siblings.CodeId != individu.CodeId LEFT JOIN OrdreEnfants ordre ON ordre.XrefIndividu = "
         "siblings.CodeId WHERE individu.CodeId = ? AND individu.XrefUnionParents NOT NULL ORDER BY userOrder, "
         "hasDate, siblings.MainEventNaissanceTri";
}

// Whether some person has the person in the column (XrefPere or XrefMere).
std::string IndividuFamilyIsParentSql(const char* column) {
  return std::string("SELECT ") + column + " FROM Individus WHERE " + column + " = ? LIMIT 1";
}

// Appends every element of more to list.
void IndividuFamilyAppend(std::vector<int>& list, const std::vector<int>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

// ---- User order of unions and children ----

void KLibRequeteIndividu::ChangeOrdreUnions(std::vector<int>& unions) {
  IndividuFamilyOrdre(*this, kIndividuFamilyOrdreUnions).Change(unions, "ChangeOrdreUnions");
}

void KLibRequeteIndividu::ChangeOrdreEnfants(std::vector<int>& enfants) {
  IndividuFamilyOrdre(*this, kIndividuFamilyOrdreEnfants).Change(enfants, "ChangeOrdreEnfants");
}

void KLibRequeteIndividu::SetOrdreUnions(std::vector<int>& unions) {
  IndividuFamilyOrdre(*this, kIndividuFamilyOrdreUnions).Set(unions);
}

void KLibRequeteIndividu::SetOrdreEnfants(std::vector<int>& enfants) {
  IndividuFamilyOrdre(*this, kIndividuFamilyOrdreEnfants).Set(enfants);
}

void KLibRequeteIndividu::ChooseOrdreUnions(int xrefIndividu) {
  std::vector<int> unions;
  KLibIndividu(mConnexion, xrefIndividu, false).GetUnionsIds(unions, false, false, false);
  if (!unions.empty()) ChangeOrdreUnions(unions);
}

void KLibRequeteIndividu::ChooseOrdreEnfants(int xrefIndividu) {
  std::vector<int> enfants;
  KLibIndividu(mConnexion, xrefIndividu, false).GetXrefEnfants(enfants, false);
  if (!enfants.empty()) ChangeOrdreEnfants(enfants);
}

void KLibRequeteIndividu::GetEnfants(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (xrefIndividu == 0) return;
  static const std::string half = std::string("SELECT CodeID, MainEventNaissanceTri, (MainEventNaissanceTri = ") +
                                  kIndividuFamilySansNaissance + ") hasDate FROM Individus WHERE ";
  static const std::string sql =
      half + "XrefPere = ? UNION " + half + "XrefMere = ? ORDER BY hasDate, MainEventNaissanceTri";
  Guard([&] { AppendIds(out, sql, xrefIndividu, xrefIndividu); });
}

void KLibRequeteIndividu::GetOrdreEnfants(std::vector<int>& out, std::vector<int>& enfants) {
  out.clear();
  if (enfants.empty()) return;
  Guard([&] {
    AppendIds(out, std::string("SELECT XrefIndividu FROM OrdreEnfants WHERE XrefIndividu ") + kSqlInIdList +
                       " ORDER BY Ordre",
              KLibIdList{enfants});
  });
}

std::vector<int> KLibRequeteIndividu::GetEnfantsOrdonnes(int xrefIndividu) {
  std::vector<int> naturel;
  GetEnfants(naturel, xrefIndividu);
  std::vector<int> ordre;
  GetOrdreEnfants(ordre, naturel);
  std::vector<int> result;
  SortVectorByReference(result, naturel, ordre);
  return result;
}

std::vector<int> KLibRequeteIndividu::GetEpouxOfUnion(int xrefIndividu) {
  std::vector<int> unions;
  GetUnions(unions, xrefIndividu);
  if (unions.size() > 1) {
    std::vector<int> sorted;
    SortVectorByReference(sorted, unions, GetOrdreUnions(unions));
    unions.swap(sorted);
  }
  std::vector<int> partenaires;
  Guard([&] {
    for (int xrefUnion : unions) {
      KLibRequeteRows rows = Select("SELECT XrefEpoux, XrefEpouse FROM Unions WHERE CodeId = ?", xrefUnion);
      if (!rows.Next()) continue;
      const int epoux = rows->GetColumnInt(0);
      const int partenaire = epoux != xrefIndividu ? epoux : rows->GetColumnInt(1);
      if (partenaire != 0) partenaires.push_back(partenaire);
    }
  });
  return partenaires;
}

std::vector<int> KLibRequeteIndividu::GetFreresSoeursOrdonnes(int xrefIndividu, bool avecDemiFreresSoeurs) {
  if (avecDemiFreresSoeurs) return GetDemiFreresSoeursOrdonnes(xrefIndividu);
  static const std::string sql =
      IndividuFamilyFreresSoeursSql("siblings.XrefUnionParents = individu.XrefUnionParents");
  std::vector<int> ids;
  Guard([&] { AppendIds(ids, sql, xrefIndividu); });
  return ids;
}

std::vector<int> KLibRequeteIndividu::GetDemiFreresSoeursOrdonnes(int xrefIndividu) {
  static const std::string sql = IndividuFamilyFreresSoeursSql(
      "((individu.XrefPere NOT NULL AND siblings.XrefPere = individu.XrefPere) OR (individu.XrefMere NOT NULL AND "
      "siblings.XrefMere = individu.XrefMere))");
  std::vector<int> ids;
  Guard([&] { AppendIds(ids, sql, xrefIndividu); });
  return ids;
}

// ---- Parents, children and kin ----

void KLibRequeteIndividu::GetAutresEnfants(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (xrefIndividu == 0) return;
  static const std::string sql =
      std::string("SELECT lip.XrefIndividu, (i.MainEventNaissanceTri = ") + kIndividuFamilySansNaissance +
      ") hasDate FROM LiensIndividuParents lip INNER JOIN IndividusUnions iu ON lip.XrefUnionParents = "
      "iu.XrefUnion INNER JOIN Individus i ON i.CodeID = lip.XrefIndividu WHERE iu.XrefIndividu = ? AND "
      "i.XrefUnionParents != lip.XrefUnionParents AND (i.XrefPere IS NULL OR i.XrefPere != ?) AND (i.XrefMere "
      "IS NULL OR i.XrefMere != ?) ORDER BY hasDate, i.MainEventNaissanceTri";
  Guard([&] { AppendIds(out, sql, xrefIndividu, xrefIndividu, xrefIndividu); });
}

void KLibRequeteIndividu::GetEnfantsSosa(std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>>& out,
                                         int xrefIndividu) {
  out.clear();
  if (xrefIndividu == 0) return;
  static const std::string sql =
      std::string("SELECT individu.CodeID, sosaNumber.SosaNumStr, sosaNumber.Multiple, (MainEventNaissanceTri = ") +
      kIndividuFamilySansNaissance +
      ") hasDate FROM Individus individu INNER JOIN NumerosSosa sosaNumber ON sosaNumber.XrefIndividu = "
      "individu.CodeID WHERE individu.XrefMere = ? OR individu.XrefPere = ? ORDER BY hasDate, "
      "individu.MainEventNaissanceTri";
  Guard([&] {
    KLibRequeteRows rows = Select(sql, xrefIndividu, xrefIndividu);
    while (rows.Next()) {
      auto entry = std::make_shared<std::map<std::string, KLib::KLibAnyObject>>();
      (*entry)["CodeID"] = rows->GetColumnInt("CodeID");
      (*entry)["SosaNumStr"] = rows->GetColumnString("SosaNumStr");
      (*entry)["Multiple"] = rows->GetColumnBool("Multiple");
      out.push_back(entry);
    }
  });
}

bool KLibRequeteIndividu::IsPere(int xrefIndividu) {
  static const std::string sql = IndividuFamilyIsParentSql("XrefPere");
  return Guard(false, [&] { return Select(sql, xrefIndividu).Next(); });
}

bool KLibRequeteIndividu::IsMere(int xrefIndividu) {
  static const std::string sql = IndividuFamilyIsParentSql("XrefMere");
  return Guard(false, [&] { return Select(sql, xrefIndividu).Next(); });
}

void KLibRequeteIndividu::GetFreresSoeurs(std::vector<int>& out, int xrefIndividu, int xrefPere, int xrefMere,
                                          bool sansLuiMeme) {
  out.clear();
  if (xrefPere == 0 && xrefMere == 0) return;
  std::string condition;
  std::vector<int> values;
  if (xrefPere > 0 && xrefMere > 0) {
    condition = "(XrefPere = ? OR XrefMere = ?)";
    values = {xrefPere, xrefMere};
  } else if (xrefPere <= 0) {
    condition = "XrefMere = ?";
    values = {xrefMere};
  } else {
    condition = "XrefPere = ?";
    values = {xrefPere};
  }
  std::string sql = std::string("SELECT CodeID, (MainEventNaissanceTri = ") + kIndividuFamilySansNaissance +
                    ") hasDate FROM Individus WHERE " + condition + " ";
  if (sansLuiMeme) {
    sql += " AND CodeID != ?";
    values.push_back(xrefIndividu);
  }
  sql += " ORDER BY hasDate, MainEventNaissanceTri";
  Guard([&] {
    KLibRequeteRows rows = Select(sql);
    int index = 1;
    for (int value : values) rows->BindInt(index++, value);
    while (rows.Next()) out.push_back(rows->GetColumnInt(0));
  });
}

bool KLibRequeteIndividu::IsAncestor(int xrefIndividu, int xrefAncetre) {
  // Depth-first walk up the fathers and mothers, each person read once: a loop in the data
  // ends the walk.
  std::set<int> visites;
  std::vector<int> aVisiter = {xrefIndividu};
  while (!aVisiter.empty()) {
    const int courant = aVisiter.back();
    aVisiter.pop_back();
    if (courant == xrefAncetre) return true;
    if (!visites.insert(courant).second) continue;
    int pere = 0;
    int mere = 0;
    // One statement of the connection's cache serves the whole walk (a deep tree reads
    // hundreds of persons). A person that cannot be read counts as a person without parents:
    // the walk goes on.
    Guard([&] {
      KLibRequeteRows rows = Select("SELECT XrefPere, XrefMere FROM Individus WHERE CodeID = ?", courant);
      if (rows.Next()) {
        pere = rows->GetColumnInt(0);
        mere = rows->GetColumnInt(1);
      }
    });
    if (pere == xrefAncetre && pere != 0) return true;
    if (mere == xrefAncetre && mere != 0) return true;
    // The father's side is walked first.
    if (mere != 0) aVisiter.push_back(mere);
    if (pere != 0) aVisiter.push_back(pere);
  }
  return false;
}

struct KLibRequeteIndividu::ParentsState {
  // The person's row exists; its modification date (local time, as a load reads it) and its
  // stored parents' union, father and mother (0 for NULL).
  bool found = false;
  std::string dateModification;
  int xrefUnionParents = 0;
  int xrefPere = 0;
  int xrefMere = 0;
  // The union of the new parents (GetUnionCouple; 0 none) and its partners as stored.
  int xrefUnion = 0;
  int unionEpoux = 0;
  int unionEpouse = 0;
  // The person's first link to its stored parents' union (GetLien), with its kinds and
  // wordings.
  int lienAncien = 0;
  EKLibParentType typePere = eParentBiologique;
  std::string surchargePere;
  EKLibParentType typeMere = eParentBiologique;
  std::string surchargeMere;
  // The person's first link to the new parents' union, and its first one other than
  // lienAncien (the one left once lienAncien is deleted).
  int lienUnion = 0;
  int lienUnionSaufAncien = 0;
};

bool KLibRequeteIndividu::ReadParentsState(int xrefIndividu, int xrefPere, int xrefMere, ParentsState& state) {
  // The couple's union is GetUnionCouple's own statement, run as a subquery: the person is
  // parameter 1, the couple's "?" are numbered from 2 on. Without parents there is no union to
  // find.
  std::vector<int> values;
  std::string couple = "NULL";
  if (xrefPere != 0 || xrefMere != 0) {
    couple.clear();
    int parameter = 2;
    for (char c : KLibRequeteUnion::UnionCoupleSql(xrefPere, xrefMere, values)) {
      couple += c;
      if (c == '?') couple += std::to_string(parameter++);
    }
  }
  const std::string person = "?1";
  const std::string lienVers = "SELECT CodeID FROM LiensIndividuParents WHERE XrefIndividu = " + person +
                               " AND XrefUnionParents = ";
  // A person whose row is missing still gets one row (its columns NULL).
  const std::string sql = "SELECT i.CodeID, " + LocalTimeOf("i.DateModification") +
                          ", i.XrefUnionParents, i.XrefPere, i.XrefMere, k.XrefUnion, c.XrefEpoux, c.XrefEpouse, "
                          "a.CodeID, a.TypePere, a.SurchargePere, a.TypeMere, a.SurchargeMere, ( " +
                          lienVers + "k.XrefUnion ), ( " + lienVers +
                          "k.XrefUnion AND CodeID IS NOT a.CodeID ) FROM ( SELECT ( " + couple +
                          " ) AS XrefUnion ) k LEFT JOIN Individus i ON i.CodeID = " + person +
                          " LEFT JOIN Unions c ON c.CodeID = k.XrefUnion LEFT JOIN LiensIndividuParents a ON "
                          "a.CodeID = ( " +
                          lienVers + "IFNULL( i.XrefUnionParents, 0 ) )";
  return Guard([&] {
    KLibRequeteRows rows = Select(sql);
    rows->BindInt(1, xrefIndividu);
    int index = 2;
    for (int value : values) rows->BindInt(index++, value);
    if (!rows.Next()) return;
    const SQLiteStatement& row = *rows;
    state.found = row.GetColumnType(0) != SQLITE_NULL;
    state.dateModification = row.GetColumnString(1);
    state.xrefUnionParents = row.GetColumnInt(2);
    state.xrefPere = row.GetColumnInt(3);
    state.xrefMere = row.GetColumnInt(4);
    state.xrefUnion = row.GetColumnInt(5);
    state.unionEpoux = row.GetColumnInt(6);
    state.unionEpouse = row.GetColumnInt(7);
    state.lienAncien = row.GetColumnInt(8);
    state.typePere = static_cast<EKLibParentType>(row.GetColumnInt(9));
    state.surchargePere = row.GetColumnString(10);
    state.typeMere = static_cast<EKLibParentType>(row.GetColumnInt(11));
    state.surchargeMere = row.GetColumnString(12);
    state.lienUnion = row.GetColumnInt(13);
    state.lienUnionSaufAncien = row.GetColumnInt(14);
  });
}

void KLibRequeteIndividu::SetParents(int xrefIndividu, int xrefPere, int xrefMere, int mode, int xrefCoupleParents) {
  if (xrefIndividu == xrefPere || xrefIndividu == xrefMere) return;
  const bool sansParents = xrefPere == 0 && xrefMere == 0;
  // One read answers what the writes below depend on. Removing both parents links the person
  // to no union (a union without any partner is never a parents' union).
  ParentsState state;
  if (!ReadParentsState(xrefIndividu, xrefPere, xrefMere, state)) return;
  KLibRequeteUnion requeteUnion(mConnexion, mForwardException);
  KLibRequeteCoupleParents requeteLiens(mConnexion, mForwardException);

  // The person's parents and parents' union are all that this operation reads or changes of
  // it: the record holds those fields (and its modification date) only, so that its save
  // writes them and leaves the rest of the person, its name links included, as stored.
  KLibIndividuMask champs;
  champs.set(kIndiFieldDateModification);
  champs.set(kIndiFieldXrefUnionParents);
  champs.set(kIndiFieldXrefPere);
  champs.set(kIndiFieldXrefMere);
  KLibIndividu individu(mConnexion, 0);
  individu.SetCodeId(xrefIndividu);
  individu.SetMask(champs);
  individu.SetDateModification(state.dateModification);
  individu.SetXrefUnionParents(state.xrefUnionParents);
  individu.SetXrefPere(state.xrefPere);
  individu.SetXrefMere(state.xrefMere);
  int ancienneUnion = 0;
  int ancienPere = 0;
  int ancienneMere = 0;
  if (mode == 0 || mode == 1) {
    ancienneUnion = state.xrefUnionParents;
    ancienPere = state.xrefPere;
    ancienneMere = state.xrefMere;
  }
  // The person's row as read: one UPDATE of the fields above. A person without a row is
  // written by the record's save (which inserts the whole row).
  const auto savePerson = [&] {
    if (!state.found) return individu.Save();
    const bool written = Guard([&] { WriteRow(individu, true); });
    mConnexion->NotifyDatabaseChanged(KLibChangeKind::kPersonOrUnion);
    return written;
  };

  // Every write below, or none: a failed one undoes the others.
  GuardTransaction([&] {
    int xrefUnion = state.xrefUnion;
    int epoux = state.unionEpoux;
    int epouse = state.unionEpouse;
    const bool unionNouvelle = xrefUnion == 0 && (xrefPere > 0 || xrefMere > 0);
    if (unionNouvelle) {
      KLibUnion couple(mConnexion, 0);
      couple.SetXrefEpoux(xrefPere);
      couple.SetXrefEpouse(xrefMere);
      if (!couple.Save()) return false;
      xrefUnion = couple.GetCodeId();
      epoux = couple.GetXrefEpoux();
      epouse = couple.GetXrefEpouse();
    }

    // Whether the link to the stored parents' union is gone already.
    bool ancienLienSupprime = false;
    if (mode != 0 || !sansParents) {
      if (mode == 0 || mode == 3 || (mode == 1 && ancienPere == 0 && ancienneMere == 0)) {
        individu.SetXrefPere(xrefPere);
        individu.SetXrefMere(xrefMere);
        individu.SetXrefUnionParents(xrefUnion);
        if (!savePerson()) return false;
      }
    } else {
      // The main parents are removed: the link to them goes, and another parent couple of the
      // person, when it has one, becomes the main one.
      if (state.lienAncien != 0 && !requeteLiens.Delete(state.lienAncien, 0)) return false;
      ancienLienSupprime = state.lienAncien != 0;
      individu.SetXrefPere(0);
      individu.SetXrefMere(0);
      individu.SetXrefUnionParents(0);
      std::vector<int> liens;
      requeteLiens.GetLiensOfIndividu(liens, xrefIndividu, false);
      for (int lien : liens) {
        KLibCoupleParents couple(mConnexion, lien);
        // A link without a union names no parents: it is passed over.
        if (couple.GetXrefUnionParents() <= 0) continue;
        KLibUnion parents(mConnexion, couple.GetXrefUnionParents());
        individu.SetXrefPere(parents.GetXrefEpoux());
        individu.SetXrefMere(parents.GetXrefEpouse());
        individu.SetXrefUnionParents(couple.GetXrefUnionParents());
        break;
      }
      if (!savePerson()) return false;
    }

    // Unions left without any partner disappear.
    if (sansParents) Execute("DELETE FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse IS NULL");

    if (xrefCoupleParents > 0) {
      KLibCoupleParents lien(mConnexion, xrefCoupleParents);
      lien.SetXrefUnionParents(xrefUnion);
      if (!lien.SaveForPartners(epoux, epouse)) return false;
    } else {
      // The person's first link to its former parents' union (once the one read is deleted,
      // the next one).
      int ancienLien = 0;
      if (ancienneUnion > 0)
        ancienLien = ancienLienSupprime ? requeteLiens.GetLien(xrefIndividu, ancienneUnion) : state.lienAncien;
      KLibCoupleParents nouveau(mConnexion, 0);
      nouveau.SetXrefIndividu(xrefIndividu);
      nouveau.SetXrefUnionParents(xrefUnion);
      // A parent kept keeps the kind and wording of its side of the former link.
      if (xrefUnion > 0 && ancienLien > 0) {
        if (xrefPere > 0 && xrefPere == ancienPere) {
          nouveau.SetTypePere(state.typePere);
          nouveau.SetSurchargePere(state.surchargePere);
        }
        if (xrefMere > 0 && xrefMere == ancienneMere) {
          nouveau.SetTypeMere(state.typeMere);
          nouveau.SetSurchargeMere(state.surchargeMere);
        }
      }
      const bool ancienRemplace = mode == 0 && ancienLien != 0;
      if (ancienRemplace && !requeteLiens.Delete(ancienLien, 0)) return false;
      if (xrefUnion > 0) {
        // The person's link to the union, once the former one went: a new union has none read.
        if (unionNouvelle) {
          nouveau.SetCodeId(requeteLiens.GetLien(xrefIndividu, xrefUnion));
        } else {
          nouveau.SetCodeId(ancienRemplace ? state.lienUnionSaufAncien : state.lienUnion);
        }
        if (!nouveau.SaveForPartners(epoux, epouse)) return false;
      }
    }

    requeteUnion.DeleteUnionSansConjoint(ancienPere);
    requeteUnion.DeleteUnionSansConjoint(ancienneMere);
    return true;
  });
}

void KLibRequeteIndividu::SetPere(int xrefIndividu, int xrefPere) {
  int mere = 0;
  if (!Guard([&] { mere = QueryInt("SELECT XrefMere FROM Individus WHERE CodeID = ?", xrefIndividu); })) return;
  SetParents(xrefIndividu, xrefPere, mere, 0, 0);
  // The new father and his ancestors are numbered from the person's Sosa number.
  KLibSosaCalculator::Make(mConnexion, -1)->CalculSosaPartiel(xrefPere, xrefIndividu);
}

void KLibRequeteIndividu::SetMere(int xrefIndividu, int xrefMere) {
  int pere = 0;
  if (!Guard([&] { pere = QueryInt("SELECT XrefPere FROM Individus WHERE CodeID = ?", xrefIndividu); })) return;
  SetParents(xrefIndividu, pere, xrefMere, 0, 0);
  // The new mother and her ancestors are numbered from the person's Sosa number.
  KLibSosaCalculator::Make(mConnexion, -1)->CalculSosaPartiel(xrefMere, xrefIndividu);
}

void KLibRequeteIndividu::SupprimePere(int xrefIndividu) { SetPere(xrefIndividu, 0); }

void KLibRequeteIndividu::SupprimeMere(int xrefIndividu) { SetMere(xrefIndividu, 0); }

void KLibRequeteIndividu::SupprimeLienEnfants(int xrefIndividu) {
  std::vector<int> enfants;
  GetEnfants(enfants, xrefIndividu);
  for (int xrefEnfant : enfants) {
    KLibIndividu enfant(mConnexion, xrefEnfant, false);
    if (enfant.GetXrefPere() == xrefIndividu) {
      SetPere(xrefEnfant, 0);
    } else if (enfant.GetXrefMere() == xrefIndividu) {
      SetMere(xrefEnfant, 0);
    }
  }
}

std::vector<int> KLibRequeteIndividu::GetListeParents(int xrefIndividu) {
  // Errors reach the caller.
  std::vector<int> parents;
  KLibRequeteRows rows =
      Select("SELECT individu.XrefPere, individu.XrefMere FROM Individus individu WHERE individu.CodeId = ?",
             xrefIndividu);
  if (rows.Next()) {
    if (rows->GetColumnInt(0) != 0) parents.push_back(rows->GetColumnInt(0));
    if (rows->GetColumnInt(1) != 0) parents.push_back(rows->GetColumnInt(1));
  }
  return parents;
}

std::vector<int> KLibRequeteIndividu::GetGrandsParents(int xrefIndividu) {
  std::vector<int> result;
  for (int parent : GetListeParents(xrefIndividu)) IndividuFamilyAppend(result, GetListeParents(parent));
  return result;
}

std::vector<int> KLibRequeteIndividu::GetConjointsDesParents(int xrefIndividu) {
  std::vector<int> result;
  const std::vector<int> parents = GetListeParents(xrefIndividu);
  const std::set<int> exclus(parents.begin(), parents.end());
  for (int parent : parents) {
    for (int conjoint : GetEpouxOfUnion(parent)) {
      if (exclus.count(conjoint) == 0) result.push_back(conjoint);
    }
  }
  return result;
}

std::vector<int> KLibRequeteIndividu::GetParentsDesConjoints(int xrefIndividu) {
  std::vector<int> result;
  for (int conjoint : GetEpouxOfUnion(xrefIndividu)) IndividuFamilyAppend(result, GetListeParents(conjoint));
  return result;
}

std::vector<int> KLibRequeteIndividu::GetOnclesTantes(int xrefIndividu, bool avecDemiFreresSoeurs) {
  std::vector<int> result;
  for (int parent : GetListeParents(xrefIndividu)) {
    IndividuFamilyAppend(result, GetFreresSoeursOrdonnes(parent, avecDemiFreresSoeurs));
  }
  return result;
}

std::vector<int> KLibRequeteIndividu::GetNeveuxNieces(int xrefIndividu, bool avecDemiFreresSoeurs) {
  std::vector<int> result;
  for (int frere : GetFreresSoeursOrdonnes(xrefIndividu, avecDemiFreresSoeurs)) {
    IndividuFamilyAppend(result, GetEnfantsOrdonnes(frere));
  }
  return result;
}

std::vector<int> KLibRequeteIndividu::GetCousins(int xrefIndividu, bool avecDemiFreresSoeurs) {
  std::vector<int> result;
  for (int oncle : GetOnclesTantes(xrefIndividu, avecDemiFreresSoeurs)) {
    IndividuFamilyAppend(result, GetEnfantsOrdonnes(oncle));
  }
  return result;
}

std::vector<int> KLibRequeteIndividu::GetPetitsEnfants(int xrefIndividu) {
  std::vector<int> result;
  for (int enfant : GetEnfantsOrdonnes(xrefIndividu)) IndividuFamilyAppend(result, GetEnfantsOrdonnes(enfant));
  return result;
}

std::shared_ptr<KLibEvenement> KLibRequeteIndividu::GetMariageParents(int xrefIndividu) {
  return Guard(std::shared_ptr<KLibEvenement>(), [&]() -> std::shared_ptr<KLibEvenement> {
    int xrefEvenement = 0;
    {
      KLibRequeteRows rows = Select(
          "SELECT unionParents.XrefMainEventMariage AS ParentMainEventMariage FROM Individus enfant INNER JOIN Unions "
          "unionParents ON unionParents.CodeID = enfant.XrefUnionParents WHERE enfant.CodeId = ?",
          xrefIndividu);
      if (!rows.Next()) return nullptr;
      xrefEvenement = rows->GetColumnInt(0);
    }
    return std::make_shared<KLibEvenement>(mConnexion, xrefEvenement);
  });
}
