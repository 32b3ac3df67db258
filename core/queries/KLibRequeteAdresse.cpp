#include "queries/KLibRequeteAdresse.h"

#include "database/KLibDatabaseFiler.h"
#include "model/KLibAdresse.h"
#include "model/KLibIndividu.h"
#include "sqlite/SQLiteStatement.h"

#include <sqlite3.h>

#include <initializer_list>

namespace {

// Runs a statement that returns no row, with its integer parameters.
void RequeteAdresseRun(KLibDatabaseFiler* connexion, const char* sql, std::initializer_list<int> params) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  int index = 1;
  for (int value : params) statement.BindInt(index++, value);
  statement.ExecuteAndFinalize();
}

// Column 0 of every row of a statement with one integer parameter, appended to ids.
void RequeteAdresseIds(KLibDatabaseFiler* connexion, const char* sql, int param, std::vector<int>& ids) {
  SQLiteStatement statement(connexion);
  statement.Sql(sql);
  statement.BindInt(1, param);
  while (statement.FetchRow()) ids.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

}  // namespace

KLibRequeteAdresse::KLibRequeteAdresse(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteAdresse::KLibRequeteAdresse(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteAdresse::~KLibRequeteAdresse() = default;

// ---------------------------------------------------------------------------------------------
// The address row

void KLibRequeteAdresse::Load(KLibAdresse& adresse) {
  if (mConnexion == nullptr) return;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, datetime( substr( "
        "DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal FROM Adresses WHERE CodeID = ?");
    statement.BindInt(1, adresse.GetCodeId());
    if (statement.FetchRow()) {
      adresse.SetCodeId(statement.GetColumnInt("CodeID"));
      adresse.SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      adresse.SetDateModification(statement.GetColumnString("DateModificationLocal"));
      adresse.SetNomsIndividus(statement.GetColumnString("NomsIndividus"));
      adresse.SetAdresse1(statement.GetColumnString("Adresse1"));
      adresse.SetAdresse2(statement.GetColumnString("Adresse2"));
      adresse.SetCodePostal(statement.GetColumnString("CodePostal"));
      adresse.SetVille(statement.GetColumnString("Ville"));
      adresse.SetPays(statement.GetColumnString("Pays"));
      adresse.SetDepartement(statement.GetColumnString("Departement"));
      adresse.SetAdresse1bis(statement.GetColumnString("Adresse1bis"));
      adresse.SetAdresse2bis(statement.GetColumnString("Adresse2bis"));
      adresse.SetCodePostalbis(statement.GetColumnString("CodePostalbis"));
      adresse.SetVillebis(statement.GetColumnString("Villebis"));
      adresse.SetPaysbis(statement.GetColumnString("Paysbis"));
      adresse.SetDepartementbis(statement.GetColumnString("Departementbis"));
      adresse.SetTel(statement.GetColumnString("Tel"));
      adresse.SetFax(statement.GetColumnString("Fax"));
      adresse.SetEmail(statement.GetColumnString("Email"));
      adresse.SetEmail2(statement.GetColumnString("Email2"));
      adresse.SetPageWeb(statement.GetColumnString("PageWeb"));
      adresse.SetTelPro(statement.GetColumnString("TelPro"));
      adresse.SetTelPortable(statement.GetColumnString("TelPortable"));
      adresse.SetAdresse2Activee(statement.GetColumnBool("Adresse2Activee"));
      adresse.SetPrivate(statement.GetColumnBool("Private"));
      adresse.SetXrefNote(statement.GetColumnInt("XrefNote"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteAdresse::Save(KLibAdresse& adresse) {
  if (mConnexion == nullptr) return false;
  const int codeId = adresse.GetCodeId();
  KLibRequeteColumnMap columns;
  if (codeId != 0) columns["CodeID"] = KLib::KLibAnyObject(static_cast<int32_t>(codeId));
  AddDateModification(&adresse, columns);
  columns["NomsIndividus"] = KLib::KLibAnyObject(adresse.GetNomsIndividus());
  columns["Adresse1"] = KLib::KLibAnyObject(adresse.GetAdresse1());
  columns["Adresse2"] = KLib::KLibAnyObject(adresse.GetAdresse2());
  columns["CodePostal"] = KLib::KLibAnyObject(adresse.GetCodePostal());
  columns["Ville"] = KLib::KLibAnyObject(adresse.GetVille());
  columns["Pays"] = KLib::KLibAnyObject(adresse.GetPays());
  columns["Departement"] = KLib::KLibAnyObject(adresse.GetDepartement());
  columns["Adresse1bis"] = KLib::KLibAnyObject(adresse.GetAdresse1bis());
  columns["Adresse2bis"] = KLib::KLibAnyObject(adresse.GetAdresse2bis());
  columns["CodePostalbis"] = KLib::KLibAnyObject(adresse.GetCodePostalbis());
  columns["Villebis"] = KLib::KLibAnyObject(adresse.GetVillebis());
  columns["Paysbis"] = KLib::KLibAnyObject(adresse.GetPaysbis());
  columns["Departementbis"] = KLib::KLibAnyObject(adresse.GetDepartementbis());
  columns["Tel"] = KLib::KLibAnyObject(adresse.GetTel());
  columns["Fax"] = KLib::KLibAnyObject(adresse.GetFax());
  columns["Email"] = KLib::KLibAnyObject(adresse.GetEmail());
  columns["Email2"] = KLib::KLibAnyObject(adresse.GetEmail2());
  columns["PageWeb"] = KLib::KLibAnyObject(adresse.GetPageWeb());
  columns["TelPro"] = KLib::KLibAnyObject(adresse.GetTelPro());
  columns["TelPortable"] = KLib::KLibAnyObject(adresse.GetTelPortable());
  columns["Private"] = KLib::KLibAnyObject(adresse.GetPrivate());
  columns["Adresse2Activee"] = KLib::KLibAnyObject(adresse.GetAdresse2Activee());
  columns["XrefNote"] = adresse.GetXrefNote() != 0 ? KLib::KLibAnyObject(static_cast<int32_t>(adresse.GetXrefNote()))
                                                  : KLib::KLibAnyObject();
  if (codeId != 0 && Exists("Adresses", codeId)) return Update("Adresses", columns, codeId);
  if (!Insert("Adresses", columns)) return false;
  adresse.SetCodeId(GetLastInsertId());
  return true;
}

bool KLibRequeteAdresse::Delete(int codeId) {
  if (mConnexion == nullptr) return false;
  try {
    RequeteAdresseRun(mConnexion, "DELETE FROM Adresses WHERE CodeID = ?", {codeId});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

int KLibRequeteAdresse::FindAdresseIdentique(KLibAdresse& adresse) {
  if (mConnexion == nullptr) return 0;
  const std::string line =
      adresse.GetNomsIndividus() + "-" +
      adresse.GetAdresse1() + "-" +
      adresse.GetAdresse2() + "-" +
      adresse.GetCodePostal() + "-" +
      adresse.GetVille() + "-" +
      adresse.GetPays() + "-" +
      adresse.GetDepartement() + "-" +
      adresse.GetAdresse1bis() + "-" +
      adresse.GetAdresse2bis() + "-" +
      adresse.GetCodePostalbis() + "-" +
      adresse.GetVillebis() + "-" +
      adresse.GetPaysbis() + "-" +
      adresse.GetDepartementbis() + "-" +
      adresse.GetTel() + "-" +
      adresse.GetFax() + "-" +
      adresse.GetEmail() + "-" +
      adresse.GetEmail2() + "-" +
      adresse.GetPageWeb() + "-" +
      adresse.GetTelPro() + "-" +
      adresse.GetTelPortable();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT NomsIndividus || '-' || Adresse1 || '-' || Adresse2 || '-' || CodePostal || '-' || "
        "Ville || '-' || Pays || '-' || Departement || '-' || Adresse1bis || '-' || Adresse2bis || '-' || "
        "CodePostalbis || '-' || Villebis || '-' || Paysbis || '-' || Departementbis || '-' || "
        "Tel || '-' || Fax || '-' || Email || '-' || Email2 || '-' || PageWeb || '-' || TelPro || '-' || "
        "TelPortable AS line, CodeID FROM Adresses WHERE CodeID <> ?");
    statement.BindInt(1, adresse.GetCodeId());
    while (statement.FetchRow()) {
      // A NULL text makes the whole line NULL: such a row never matches.
      if (statement.GetColumnType("line") == SQLITE_NULL) continue;
      if (statement.GetColumnString("line") == line) {
        const int found = statement.GetColumnInt("CodeID");
        statement.Finalize();
        return found;
      }
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Links

bool KLibRequeteAdresse::AddLienIndividu(int xrefAdresse, int xrefIndividu) {
  if (mConnexion == nullptr) return false;
  try {
    RequeteAdresseRun(mConnexion,
                      "INSERT INTO LiensAdresses ( XrefAdresse , XrefIndividu ) SELECT ? , ? WHERE NOT EXISTS "
                      "( SELECT 1 FROM LiensAdresses WHERE XrefAdresse = ? AND XrefIndividu = ? )",
                      {xrefAdresse, xrefIndividu, xrefAdresse, xrefIndividu});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteAdresse::DeleteLienIndividu(int xrefAdresse, int xrefIndividu) {
  if (mConnexion == nullptr) return false;
  try {
    RequeteAdresseRun(mConnexion, "DELETE FROM LiensAdresses WHERE XrefAdresse = ? AND XrefIndividu = ?",
                      {xrefAdresse, xrefIndividu});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteAdresse::DeleteLiensAdresse(int xrefAdresse) {
  if (mConnexion == nullptr) return false;
  try {
    RequeteAdresseRun(mConnexion, "DELETE FROM LiensAdresses WHERE XrefAdresse = ?", {xrefAdresse});
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return false;
  }
  return true;
}

bool KLibRequeteAdresse::ReplaceIndividu(int ancienIndividu, int nouvelIndividu) {
  if (mConnexion == nullptr) return false;
  try {
    RequeteAdresseRun(mConnexion, "UPDATE LiensAdresses SET XrefIndividu = ? WHERE XrefIndividu = ?",
                      {nouvelIndividu, ancienIndividu});
  } catch (SQLiteException&) {
    return false;
  }
  return true;
}

void KLibRequeteAdresse::GetIndividusOfAdresse(int xrefAdresse, std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteAdresseIds(mConnexion, "SELECT XrefIndividu FROM LiensAdresses WHERE XrefAdresse = ?", xrefAdresse, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteAdresse::GetTachesOfAdresse(int xrefAdresse, std::vector<int>& ids) {
  ids.clear();
  if (mConnexion == nullptr) return;
  try {
    RequeteAdresseIds(mConnexion, "SELECT XrefTache FROM LiensTachesAdresses WHERE XrefAdresse = ?", xrefAdresse,
                      ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequeteAdresse::CountLiensAdresse(int xrefAdresse) {
  if (mConnexion == nullptr) return 0;
  std::vector<int> count;
  try {
    RequeteAdresseIds(mConnexion, "SELECT Count() FROM LiensAdresses WHERE XrefAdresse = ?", xrefAdresse, count);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return count.empty() ? 0 : count.front();
}

int KLibRequeteAdresse::GetAdresseOfIndividu(int xrefIndividu) {
  if (mConnexion == nullptr) return 0;
  std::vector<int> ids;
  try {
    RequeteAdresseIds(mConnexion, "SELECT XrefAdresse FROM LiensAdresses WHERE XrefIndividu = ? LIMIT 1", xrefIndividu,
                      ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
    return 0;
  }
  return ids.empty() ? 0 : ids.front();
}

int KLibRequeteAdresse::GetAdresseCommune(int xrefIndividuA, int xrefIndividuB) {
  if (xrefIndividuA == 0) return GetAdresseOfIndividu(xrefIndividuB);
  if (xrefIndividuB == 0) return GetAdresseOfIndividu(xrefIndividuA);
  if (mConnexion == nullptr) return 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT l1.XrefAdresse FROM LiensAdresses l1, LiensAdresses l2 WHERE l1.XrefAdresse = l2.XrefAdresse AND "
        "( ( l1.XrefIndividu = ?1 AND l2.XrefIndividu = ?2 ) OR ( l1.XrefIndividu = ?2 AND l2.XrefIndividu = ?1 ) )");
    statement.BindInt(1, xrefIndividuA);
    statement.BindInt(2, xrefIndividuB);
    int found = 0;
    if (statement.FetchRow()) found = statement.GetColumnInt(0);
    statement.Finalize();
    return found;
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return 0;
}

bool KLibRequeteAdresse::IsIndividuVivant(int xrefIndividu) {
  KLibIndividu individu(mConnexion, xrefIndividu);
  return individu.GetXrefMainEventDeces() == 0 && individu.IsVivant();
}

bool KLibRequeteAdresse::HasNoIndividuVivant(int xrefAdresse) {
  std::vector<int> individus;
  GetIndividusOfAdresse(xrefAdresse, individus);
  for (int xrefIndividu : individus)
    if (IsIndividuVivant(xrefIndividu)) return false;
  return true;
}

bool KLibRequeteAdresse::HasIndividuNonVivant(int xrefAdresse) {
  std::vector<int> individus;
  GetIndividusOfAdresse(xrefAdresse, individus);
  for (int xrefIndividu : individus)
    if (!IsIndividuVivant(xrefIndividu)) return true;
  return false;
}
