#include "queries/KLibRequeteAdresse.h"

#include "model/KLibAdresse.h"
#include "model/KLibIndividu.h"
#include "queries/KLibRecordColumns.h"
#include "sqlite/SQLiteStatement.h"

#include <sqlite3.h>

namespace {

const KLibRecordColumns<KLibAdresse>& RequeteAdresseColumns() {
  using Columns = KLibRecordColumns<KLibAdresse>;
  static const Columns columns(
      "Adresses",
      {Columns::Text("NomsIndividus", &KLibAdresse::GetNomsIndividus, &KLibAdresse::SetNomsIndividus),
       Columns::Text("Adresse1", &KLibAdresse::GetAdresse1, &KLibAdresse::SetAdresse1),
       Columns::Text("Adresse2", &KLibAdresse::GetAdresse2, &KLibAdresse::SetAdresse2),
       Columns::Text("CodePostal", &KLibAdresse::GetCodePostal, &KLibAdresse::SetCodePostal),
       Columns::Text("Ville", &KLibAdresse::GetVille, &KLibAdresse::SetVille),
       Columns::Text("Pays", &KLibAdresse::GetPays, &KLibAdresse::SetPays),
       Columns::Text("Departement", &KLibAdresse::GetDepartement, &KLibAdresse::SetDepartement),
       Columns::Text("Adresse1bis", &KLibAdresse::GetAdresse1bis, &KLibAdresse::SetAdresse1bis),
       Columns::Text("Adresse2bis", &KLibAdresse::GetAdresse2bis, &KLibAdresse::SetAdresse2bis),
       Columns::Text("CodePostalbis", &KLibAdresse::GetCodePostalbis, &KLibAdresse::SetCodePostalbis),
       Columns::Text("Villebis", &KLibAdresse::GetVillebis, &KLibAdresse::SetVillebis),
       Columns::Text("Paysbis", &KLibAdresse::GetPaysbis, &KLibAdresse::SetPaysbis),
       Columns::Text("Departementbis", &KLibAdresse::GetDepartementbis, &KLibAdresse::SetDepartementbis),
       Columns::Text("Tel", &KLibAdresse::GetTel, &KLibAdresse::SetTel),
       Columns::Text("Fax", &KLibAdresse::GetFax, &KLibAdresse::SetFax),
       Columns::Text("Email", &KLibAdresse::GetEmail, &KLibAdresse::SetEmail),
       Columns::Text("Email2", &KLibAdresse::GetEmail2, &KLibAdresse::SetEmail2),
       Columns::Text("PageWeb", &KLibAdresse::GetPageWeb, &KLibAdresse::SetPageWeb),
       Columns::Text("TelPro", &KLibAdresse::GetTelPro, &KLibAdresse::SetTelPro),
       Columns::Text("TelPortable", &KLibAdresse::GetTelPortable, &KLibAdresse::SetTelPortable),
       Columns::Flag("Adresse2Activee", &KLibAdresse::GetAdresse2Activee, &KLibAdresse::SetAdresse2Activee),
       Columns::Flag("Private", &KLibAdresse::GetPrivate, &KLibAdresse::SetPrivate),
       Columns::Reference("XrefNote", &KLibAdresse::GetXrefNote, &KLibAdresse::SetXrefNote)});
  return columns;
}

}  // namespace

KLibRequeteAdresse::KLibRequeteAdresse(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteAdresse::KLibRequeteAdresse(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteAdresse::~KLibRequeteAdresse() = default;

// ---------------------------------------------------------------------------------------------
// The address row

void KLibRequeteAdresse::Load(KLibAdresse& adresse) { LoadRecord(RequeteAdresseColumns(), adresse); }

bool KLibRequeteAdresse::Save(KLibAdresse& adresse) { return SaveRecord(RequeteAdresseColumns(), adresse); }

bool KLibRequeteAdresse::Delete(int codeId) {
  return Guard([&] { Execute("DELETE FROM Adresses WHERE CodeID = ?", codeId); });
}

int KLibRequeteAdresse::FindAdresseIdentique(KLibAdresse& adresse) {
  return Guard(0, [&] {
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
    KLibRequeteRows rows = Select(
        "SELECT NomsIndividus || '-' || Adresse1 || '-' || Adresse2 || '-' || CodePostal || '-' || "
        "Ville || '-' || Pays || '-' || Departement || '-' || Adresse1bis || '-' || Adresse2bis || '-' || "
        "CodePostalbis || '-' || Villebis || '-' || Paysbis || '-' || Departementbis || '-' || "
        "Tel || '-' || Fax || '-' || Email || '-' || Email2 || '-' || PageWeb || '-' || TelPro || '-' || "
        "TelPortable AS line, CodeID FROM Adresses WHERE CodeID <> ?",
        adresse.GetCodeId());
    while (rows.Next()) {
      // A NULL text makes the whole line NULL: such a row never matches.
      if (rows->GetColumnType("line") == SQLITE_NULL) continue;
      if (rows->GetColumnString("line") == line) return rows->GetColumnInt("CodeID");
    }
    return 0;
  });
}

// ---------------------------------------------------------------------------------------------
// Links

bool KLibRequeteAdresse::AddLienIndividu(int xrefAdresse, int xrefIndividu) {
  return Guard([&] {
    Execute(
        "INSERT INTO LiensAdresses ( XrefAdresse , XrefIndividu ) SELECT ? , ? WHERE NOT EXISTS "
        "( SELECT 1 FROM LiensAdresses WHERE XrefAdresse = ? AND XrefIndividu = ? )",
        xrefAdresse, xrefIndividu, xrefAdresse, xrefIndividu);
  });
}

bool KLibRequeteAdresse::DeleteLienIndividu(int xrefAdresse, int xrefIndividu) {
  return Guard([&] {
    Execute("DELETE FROM LiensAdresses WHERE XrefAdresse = ? AND XrefIndividu = ?", xrefAdresse, xrefIndividu);
  });
}

bool KLibRequeteAdresse::DeleteLiensAdresse(int xrefAdresse) {
  return Guard([&] { Execute("DELETE FROM LiensAdresses WHERE XrefAdresse = ?", xrefAdresse); });
}

bool KLibRequeteAdresse::ReplaceIndividu(int ancienIndividu, int nouvelIndividu) {
  // Never rethrown: the answer tells the failure (false, also without a connection), which is
  // logged.
  return GuardLogOnly([&] {
    Execute("UPDATE LiensAdresses SET XrefIndividu = ? WHERE XrefIndividu = ?", nouvelIndividu, ancienIndividu);
  });
}

void KLibRequeteAdresse::GetIndividusOfAdresse(int xrefAdresse, std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT XrefIndividu FROM LiensAdresses WHERE XrefAdresse = ?", xrefAdresse); });
}

void KLibRequeteAdresse::GetTachesOfAdresse(int xrefAdresse, std::vector<int>& ids) {
  ids.clear();
  Guard([&] { AppendIds(ids, "SELECT XrefTache FROM LiensTachesAdresses WHERE XrefAdresse = ?", xrefAdresse); });
}

int KLibRequeteAdresse::CountLiensAdresse(int xrefAdresse) {
  return Guard(0, [&] { return QueryInt("SELECT Count() FROM LiensAdresses WHERE XrefAdresse = ?", xrefAdresse); });
}

int KLibRequeteAdresse::GetAdresseOfIndividu(int xrefIndividu) {
  return Guard(0, [&] {
    return QueryInt("SELECT XrefAdresse FROM LiensAdresses WHERE XrefIndividu = ? LIMIT 1", xrefIndividu);
  });
}

int KLibRequeteAdresse::GetAdresseCommune(int xrefIndividuA, int xrefIndividuB) {
  if (xrefIndividuA == 0) return GetAdresseOfIndividu(xrefIndividuB);
  if (xrefIndividuB == 0) return GetAdresseOfIndividu(xrefIndividuA);
  return Guard(0, [&] {
    return QueryInt(
        "SELECT l1.XrefAdresse FROM LiensAdresses l1, LiensAdresses l2 WHERE l1.XrefAdresse = l2.XrefAdresse AND "
        "( ( l1.XrefIndividu = ?1 AND l2.XrefIndividu = ?2 ) OR ( l1.XrefIndividu = ?2 AND l2.XrefIndividu = ?1 ) )",
        xrefIndividuA, xrefIndividuB);
  });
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
