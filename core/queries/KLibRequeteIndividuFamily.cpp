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
#include "genealogy/KLibSosaMaker.h"
#include "model/KLibCoupleParents.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibUnion.h"
#include "model/KLibVectorOrder.h"
#include "queries/KLibRequeteCoupleParents.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibLog.h"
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

// The stored list of a table, in Ordre order.
std::vector<int> IndividuFamilyReadOrdre(KLibDatabaseFiler* connexion, const IndividuFamilyOrdreTable& table) {
  std::vector<int> ids;
  SQLiteStatement statement(connexion);
  statement.Sql(std::string("SELECT ") + table.column + " FROM " + table.table + " ORDER BY Ordre");
  while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
  statement.Finalize();
  return ids;
}

// Prepares sql and binds the integers from parameter 1 on.
void IndividuFamilyPrepare(SQLiteStatement& statement, const std::string& sql, const std::vector<int>& values) {
  statement.Sql(sql);
  int index = 1;
  for (int value : values) statement.BindInt(index++, value);
}

// Runs a prepared statement and appends its first column of each row.
void IndividuFamilyAppendIds(SQLiteStatement& statement, std::vector<int>& ids) {
  while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

// "(?,?,?)" for n values.
std::string IndividuFamilyPlaceholders(size_t count) {
  std::string text = "(";
  for (size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
  return text + ")";
}

// Appends every element of more to list.
void IndividuFamilyAppend(std::vector<int>& list, const std::vector<int>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

// ---- User order of unions and children ----

namespace {

// Merges the relative order of wanted into the stored list of the table and rewrites it.
template <class TSetter>
void IndividuFamilyChangeOrdre(KLibRequeteIndividu& requete, const IndividuFamilyOrdreTable& table,
                               std::vector<int>& wanted, const char* functionName, TSetter setter) {
  if (wanted.size() < 2) return;
  if (KLibLogWanted(3)) {
    KLibLogWrite(3, "KLibRequeteIndividu", functionName, __LINE__, "-------------------");
    for (int id : wanted) KLibLogWrite(3, "KLibRequeteIndividu", functionName, __LINE__, "id : %d", id);
  }
  try {
    std::vector<int> stored = IndividuFamilyReadOrdre(requete.GetConnexion(), table);
    for (size_t i = 0; i + 1 < wanted.size(); ++i) {
      for (size_t j = i + 1; j < wanted.size(); ++j) ChangeOrderInVector(stored, wanted[i], wanted[j], wanted);
    }
    setter(stored);
  } catch (SQLiteException& exception) {
    requete.HandleException(exception);
  }
}

}  // namespace

void KLibRequeteIndividu::ChangeOrdreUnions(std::vector<int>& unions) {
  IndividuFamilyChangeOrdre(*this, kIndividuFamilyOrdreUnions, unions, "ChangeOrdreUnions",
                            [this](std::vector<int>& stored) { SetOrdreUnions(stored); });
}

void KLibRequeteIndividu::ChangeOrdreEnfants(std::vector<int>& enfants) {
  IndividuFamilyChangeOrdre(*this, kIndividuFamilyOrdreEnfants, enfants, "ChangeOrdreEnfants",
                            [this](std::vector<int>& stored) { SetOrdreEnfants(stored); });
}

namespace {

// Replaces the whole table by the list inside one transaction; the previous order goes to the
// undo callback. The database change is notified whatever happened.
void IndividuFamilySetOrdre(KLibRequeteIndividu& requete, const IndividuFamilyOrdreTable& table,
                            std::vector<int>& ids) {
  KLibDatabaseFiler* connexion = requete.GetConnexion();
  try {
    if (connexion == nullptr) KLIB_SQLITE_THROW("no connection", table.table);
    SQLiteStatement statement(connexion);
    statement.BeginTransaction();
    try {
      std::vector<int> previous = IndividuFamilyReadOrdre(connexion, table);
      statement.SqlStatement(std::string("DELETE FROM ") + table.table);
      statement.Sql(std::string("INSERT INTO ") + table.table + " VALUES (?, ?)");
      int ordre = 0;
      for (int id : ids) {
        statement.BindInt(1, id);
        statement.BindInt(2, ordre++);
        while (statement.FetchRow()) {
        }
        statement.Reset();
        statement.ClearBindings();
      }
      statement.Finalize();
      connexion->UndoRecordIds(table.undoKind, kIndividuFamilyUndoAction, previous);
      statement.CommitTransaction();
    } catch (SQLiteException&) {
      statement.Finalize();
      statement.RollbackTransaction();
      throw;
    }
  } catch (SQLiteException& exception) {
    if (connexion != nullptr) connexion->NotifyDatabaseChanged(1);
    requete.HandleException(exception);
    return;
  }
  connexion->NotifyDatabaseChanged(1);
}

}  // namespace

void KLibRequeteIndividu::SetOrdreUnions(std::vector<int>& unions) {
  IndividuFamilySetOrdre(*this, kIndividuFamilyOrdreUnions, unions);
}

void KLibRequeteIndividu::SetOrdreEnfants(std::vector<int>& enfants) {
  IndividuFamilySetOrdre(*this, kIndividuFamilyOrdreEnfants, enfants);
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
  try {
    const std::string half = std::string("SELECT CodeID, MainEventNaissanceTri, (MainEventNaissanceTri = ") +
                             kIndividuFamilySansNaissance + ") hasDate FROM Individus WHERE ";
    SQLiteStatement statement(mConnexion);
    IndividuFamilyPrepare(statement,
                          half + "XrefPere = ? UNION " + half +
                              "XrefMere = ? ORDER BY hasDate, MainEventNaissanceTri",
                          {xrefIndividu, xrefIndividu});
    IndividuFamilyAppendIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteIndividu::GetOrdreEnfants(std::vector<int>& out, std::vector<int>& enfants) {
  out.clear();
  if (enfants.empty()) return;
  try {
    SQLiteStatement statement(mConnexion);
    IndividuFamilyPrepare(statement,
                          "SELECT XrefIndividu FROM OrdreEnfants WHERE XrefIndividu IN " +
                              IndividuFamilyPlaceholders(enfants.size()) + " ORDER BY Ordre",
                          enfants);
    IndividuFamilyAppendIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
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
  try {
    SQLiteStatement statement(mConnexion);
    for (int xrefUnion : unions) {
      statement.Sql("SELECT XrefEpoux, XrefEpouse FROM Unions WHERE CodeId = ?");
      statement.BindInt(1, xrefUnion);
      if (statement.FetchRow()) {
        const int epoux = statement.GetColumnInt(0);
        const int partenaire = epoux != xrefIndividu ? epoux : statement.GetColumnInt(1);
        if (partenaire != 0) partenaires.push_back(partenaire);
      }
      statement.Finalize();
    }
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return partenaires;
}

namespace {

// The brothers and sisters of a person for display; siblingsJoin is the condition that makes
// "siblings" a brother or sister of "individu".
std::vector<int> IndividuFamilyFreresSoeurs(KLibRequeteIndividu& requete, int xrefIndividu,
                                            const std::string& siblingsJoin) {
  std::vector<int> ids;
  try {
    SQLiteStatement statement(requete.GetConnexion());
    IndividuFamilyPrepare(statement,
                          std::string("SELECT siblings.CodeId AS siblingId, ordre.XrefIndividu, ordre.ROWID AS "
                                      "userOrder, (siblings.MainEventNaissanceTri = ") +
                              kIndividuFamilySansNaissance +
                              ") hasDate FROM Individus individu INNER JOIN Individus siblings ON " + siblingsJoin +
                              " AND siblings.CodeId != individu.CodeId LEFT JOIN OrdreEnfants ordre ON "
                              "ordre.XrefIndividu = siblings.CodeId WHERE individu.CodeId = ? AND "
                              "individu.XrefUnionParents NOT NULL ORDER BY userOrder, hasDate, "
                              "siblings.MainEventNaissanceTri",
                          {xrefIndividu});
    IndividuFamilyAppendIds(statement, ids);
  } catch (SQLiteException& exception) {
    requete.HandleException(exception);
  }
  return ids;
}

}  // namespace

std::vector<int> KLibRequeteIndividu::GetFreresSoeursOrdonnes(int xrefIndividu, bool avecDemiFreresSoeurs) {
  if (avecDemiFreresSoeurs) return GetDemiFreresSoeursOrdonnes(xrefIndividu);
  return IndividuFamilyFreresSoeurs(*this, xrefIndividu, "siblings.XrefUnionParents = individu.XrefUnionParents");
}

std::vector<int> KLibRequeteIndividu::GetDemiFreresSoeursOrdonnes(int xrefIndividu) {
  return IndividuFamilyFreresSoeurs(
      *this, xrefIndividu,
      "((individu.XrefPere NOT NULL AND siblings.XrefPere = individu.XrefPere) OR (individu.XrefMere NOT NULL AND "
      "siblings.XrefMere = individu.XrefMere))");
}

// ---- Parents, children and kin ----

void KLibRequeteIndividu::GetAutresEnfants(std::vector<int>& out, int xrefIndividu) {
  out.clear();
  if (xrefIndividu == 0) return;
  try {
    SQLiteStatement statement(mConnexion);
    IndividuFamilyPrepare(
        statement,
        std::string("SELECT lip.XrefIndividu, (i.MainEventNaissanceTri = ") + kIndividuFamilySansNaissance +
            ") hasDate FROM LiensIndividuParents lip INNER JOIN IndividusUnions iu ON lip.XrefUnionParents = "
            "iu.XrefUnion INNER JOIN Individus i ON i.CodeID = lip.XrefIndividu WHERE iu.XrefIndividu = ? AND "
            "i.XrefUnionParents != lip.XrefUnionParents AND (i.XrefPere IS NULL OR i.XrefPere != ?) AND (i.XrefMere "
            "IS NULL OR i.XrefMere != ?) ORDER BY hasDate, i.MainEventNaissanceTri",
        {xrefIndividu, xrefIndividu, xrefIndividu});
    IndividuFamilyAppendIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteIndividu::GetEnfantsSosa(std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>>& out,
                                         int xrefIndividu) {
  out.clear();
  if (xrefIndividu == 0) return;
  try {
    SQLiteStatement statement(mConnexion);
    IndividuFamilyPrepare(statement,
                          std::string("SELECT individu.CodeID, sosaNumber.SosaNumStr, sosaNumber.Multiple, "
                                      "(MainEventNaissanceTri = ") +
                              kIndividuFamilySansNaissance +
                              ") hasDate FROM Individus individu INNER JOIN NumerosSosa sosaNumber ON "
                              "sosaNumber.XrefIndividu = individu.CodeID WHERE individu.XrefMere = ? OR "
                              "individu.XrefPere = ? ORDER BY hasDate, individu.MainEventNaissanceTri",
                          {xrefIndividu, xrefIndividu});
    while (statement.FetchRow()) {
      auto entry = std::make_shared<std::map<std::string, KLib::KLibAnyObject>>();
      (*entry)["CodeID"] = statement.GetColumnInt("CodeID");
      (*entry)["SosaNumStr"] = statement.GetColumnString("SosaNumStr");
      (*entry)["Multiple"] = statement.GetColumnBool("Multiple");
      out.push_back(entry);
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

namespace {

// Whether some person has the person in the column (XrefPere or XrefMere).
bool IndividuFamilyIsParent(KLibRequeteIndividu& requete, int xrefIndividu, const char* column) {
  bool found = false;
  try {
    SQLiteStatement statement(requete.GetConnexion());
    IndividuFamilyPrepare(statement,
                          std::string("SELECT ") + column + " FROM Individus WHERE " + column + " = ? LIMIT 1",
                          {xrefIndividu});
    found = statement.FetchRow();
    statement.Finalize();
  } catch (SQLiteException& exception) {
    requete.HandleException(exception);
    return false;
  }
  return found;
}

}  // namespace

bool KLibRequeteIndividu::IsPere(int xrefIndividu) { return IndividuFamilyIsParent(*this, xrefIndividu, "XrefPere"); }

bool KLibRequeteIndividu::IsMere(int xrefIndividu) { return IndividuFamilyIsParent(*this, xrefIndividu, "XrefMere"); }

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
  try {
    SQLiteStatement statement(mConnexion);
    IndividuFamilyPrepare(statement, sql, values);
    IndividuFamilyAppendIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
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
    try {
      // One statement of the connection's cache serves the whole walk (a deep tree reads
      // hundreds of persons).
      KLibCachedStatement cached =
          mConnexion->GetStatement("rqtIndiParentsOf", "SELECT XrefPere, XrefMere FROM Individus WHERE CodeID = ?");
      SQLiteStatement* statement = cached.GetStatement();
      statement->BindInt(1, courant);
      if (statement->FetchRow()) {
        pere = statement->GetColumnInt(0);
        mere = statement->GetColumnInt(1);
      }
    } catch (SQLiteException& exception) {
      // A person that cannot be read counts as a person without parents.
      HandleException(exception);
    }
    if (pere == xrefAncetre && pere != 0) return true;
    if (mere == xrefAncetre && mere != 0) return true;
    // The father's side is walked first.
    if (mere != 0) aVisiter.push_back(mere);
    if (pere != 0) aVisiter.push_back(pere);
  }
  return false;
}

void KLibRequeteIndividu::SetParents(int xrefIndividu, int xrefPere, int xrefMere, int mode, int xrefCoupleParents) {
  if (xrefIndividu == xrefPere || xrefIndividu == xrefMere) return;
  const bool sansParents = xrefPere == 0 && xrefMere == 0;
  KLibRequeteUnion requeteUnion(mConnexion, mForwardException);
  KLibRequeteCoupleParents requeteLiens(mConnexion, mForwardException);

  // The couple's union. Removing both parents links the person to no union (a union without
  // any partner is never a parents' union).
  int xrefUnion = sansParents ? 0 : requeteUnion.GetUnionCouple(xrefPere, xrefMere);

  // The person's parents and parents' union are all that this operation reads or changes of
  // it: the record holds those fields (and its modification date) only, so that its save
  // writes them and leaves the rest of the person, its name links included, as stored.
  KLibIndividuMask champs;
  champs.set(kIndiFieldDateModification);
  champs.set(kIndiFieldXrefUnionParents);
  champs.set(kIndiFieldXrefPere);
  champs.set(kIndiFieldXrefMere);
  KLibIndividu individu(mConnexion, 0);
  individu.LoadFields(xrefIndividu, champs);
  int ancienneUnion = 0;
  int ancienPere = 0;
  int ancienneMere = 0;
  if (mode == 0 || mode == 1) {
    ancienneUnion = individu.GetXrefUnionParents();
    ancienPere = individu.GetXrefPere();
    ancienneMere = individu.GetXrefMere();
  }

  if (xrefUnion == 0 && (xrefPere > 0 || xrefMere > 0)) {
    KLibUnion couple(mConnexion, 0);
    couple.SetXrefEpoux(xrefPere);
    couple.SetXrefEpouse(xrefMere);
    couple.Save();
    xrefUnion = couple.GetCodeId();
  }

  if (mode != 0 || !sansParents) {
    if (mode == 0 || mode == 3 || (mode == 1 && ancienPere == 0 && ancienneMere == 0)) {
      individu.SetXrefPere(xrefPere);
      individu.SetXrefMere(xrefMere);
      individu.SetXrefUnionParents(xrefUnion);
      individu.Save();
    }
  } else {
    // The main parents are removed: the link to them goes, and another parent couple of the
    // person, when it has one, becomes the main one.
    const int ancienLien = requeteLiens.GetLien(xrefIndividu, ancienneUnion);
    if (ancienLien != 0) requeteLiens.Delete(ancienLien, 0);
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
    individu.Save();
  }

  if (sansParents) {
    // Unions left without any partner disappear.
    try {
      SQLiteStatement statement(mConnexion);
      statement.SqlStatement("DELETE FROM Unions WHERE XrefEpoux IS NULL AND XrefEpouse IS NULL");
    } catch (SQLiteException& exception) {
      HandleException(exception);
    }
  }

  if (xrefCoupleParents > 0) {
    KLibCoupleParents lien(mConnexion, xrefCoupleParents);
    lien.SetXrefUnionParents(xrefUnion);
    lien.Save();
  } else {
    const int ancienLien = ancienneUnion > 0 ? requeteLiens.GetLien(xrefIndividu, ancienneUnion) : 0;
    KLibCoupleParents nouveau(mConnexion, 0);
    nouveau.SetXrefIndividu(xrefIndividu);
    nouveau.SetXrefUnionParents(xrefUnion);
    if (xrefUnion > 0 && ancienLien > 0) {
      KLibCoupleParents ancien(mConnexion, ancienLien);
      if (xrefPere > 0 && xrefPere == ancienPere) {
        nouveau.SetTypePere(ancien.GetTypePere());
        nouveau.SetSurchargePere(ancien.GetSurchargePere());
      }
      if (xrefMere > 0 && xrefMere == ancienneMere) {
        nouveau.SetTypeMere(ancien.GetTypeMere());
        nouveau.SetSurchargeMere(ancien.GetSurchargeMere());
      }
    }
    if (mode == 0 && ancienLien != 0) requeteLiens.Delete(ancienLien, 0);
    if (xrefUnion > 0) {
      nouveau.SetCodeId(requeteLiens.GetLien(xrefIndividu, xrefUnion));
      nouveau.Save();
    }
  }

  requeteUnion.DeleteUnionSansConjoint(ancienPere);
  requeteUnion.DeleteUnionSansConjoint(ancienneMere);
}

namespace {

// The person's value of a column of Individus (XrefPere or XrefMere); 0 when no row.
int IndividuFamilyReadParent(KLibRequeteIndividu& requete, int xrefIndividu, const char* column) {
  SQLiteStatement statement(requete.GetConnexion());
  IndividuFamilyPrepare(statement, std::string("SELECT ") + column + " FROM Individus WHERE CodeID = ?",
                        {xrefIndividu});
  int value = statement.FetchRow() ? statement.GetColumnInt(0) : 0;
  statement.Finalize();
  return value;
}

}  // namespace

void KLibRequeteIndividu::SetPere(int xrefIndividu, int xrefPere) {
  int mere = 0;
  try {
    mere = IndividuFamilyReadParent(*this, xrefIndividu, "XrefMere");
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return;
  }
  SetParents(xrefIndividu, xrefPere, mere, 0, 0);
  // The new father and his ancestors are numbered from the person's Sosa number.
  KLibSosaMaker(mConnexion, -1).CalculSosaPartiel(xrefPere, xrefIndividu);
}

void KLibRequeteIndividu::SetMere(int xrefIndividu, int xrefMere) {
  int pere = 0;
  try {
    pere = IndividuFamilyReadParent(*this, xrefIndividu, "XrefPere");
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return;
  }
  SetParents(xrefIndividu, pere, xrefMere, 0, 0);
  // The new mother and her ancestors are numbered from the person's Sosa number.
  KLibSosaMaker(mConnexion, -1).CalculSosaPartiel(xrefMere, xrefIndividu);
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
  SQLiteStatement statement(mConnexion);
  IndividuFamilyPrepare(statement,
                        "SELECT individu.XrefPere, individu.XrefMere FROM Individus individu WHERE individu.CodeId = ?",
                        {xrefIndividu});
  if (statement.FetchRow()) {
    if (statement.GetColumnInt(0) != 0) parents.push_back(statement.GetColumnInt(0));
    if (statement.GetColumnInt(1) != 0) parents.push_back(statement.GetColumnInt(1));
  }
  statement.Finalize();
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
  try {
    SQLiteStatement statement(mConnexion);
    IndividuFamilyPrepare(statement,
                          "SELECT unionParents.XrefMainEventMariage AS ParentMainEventMariage FROM Individus enfant "
                          "INNER JOIN Unions unionParents ON unionParents.CodeID = enfant.XrefUnionParents WHERE "
                          "enfant.CodeId = ?",
                          {xrefIndividu});
    if (!statement.FetchRow()) {
      statement.Finalize();
      return nullptr;
    }
    const int xrefEvenement = statement.GetColumnInt(0);
    statement.Finalize();
    return std::make_shared<KLibEvenement>(mConnexion, xrefEvenement);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return nullptr;
}
