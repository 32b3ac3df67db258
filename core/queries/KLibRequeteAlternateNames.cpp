#include "queries/KLibRequeteAlternateNames.h"

#include <utility>

#include "model/KLibAlternateName.h"
#include "model/KLibIndividuEnums.h"
#include "model/KLibPrenom.h"
#include "queries/KLibRecordColumns.h"
#include "queries/KLibRequetePrenoms.h"
#include "session/KLibPrefsApp.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Separators of the words of a first-names text: space, comma, braces, brackets
// and the typographic double quotes (the straight double quote marks the usual
// first name).
const char* const kAlternateNamesPrenomsSeparators = " ,{}[]\xE2\x80\x9C\xE2\x80\x9D";

// The columns of an alternate name; TypeString is written for type 5 only ("" otherwise).
const KLibRecordColumns<KLibAlternateName>& AlternateNameColumns() {
  using Columns = KLibRecordColumns<KLibAlternateName>;
  static const Columns columns(
      "AlternateNames",
      {Columns::Reference("XrefIndividu", &KLibAlternateName::GetXRefIndividu, &KLibAlternateName::SetXRefIndividu),
       Columns::Enum<EKLibAlternateNameType>("Type", &KLibAlternateName::GetType, &KLibAlternateName::SetType),
       Columns::Text(
           "TypeString",
           [](const KLibAlternateName& record) {
             return record.GetType() == eAlternateNameOther ? record.GetTypeString() : std::string();
           },
           &KLibAlternateName::SetTypeString),
       Columns::Text("Prenoms", &KLibAlternateName::GetPrenoms, &KLibAlternateName::SetPrenoms),
       Columns::Text("Prefixe", &KLibAlternateName::GetPrefixe, &KLibAlternateName::SetPrefixe),
       Columns::Text("Suffixe", &KLibAlternateName::GetSuffixe, &KLibAlternateName::SetSuffixe),
       Columns::Text("Surnom", &KLibAlternateName::GetSurnom, &KLibAlternateName::SetSurnom)});
  return columns;
}

// The load of AlternateNameColumns selecting the alternate names of a person.
const std::string& AlternateNamesOfIndividuSql() {
  static const std::string sql = AlternateNameColumns().LoadSqlWhere("XrefIndividu = ?");
  return sql;
}

// Fills the record from a row of AlternateNameColumns; an empty TypeString becomes the
// localised type name.
void AlternateNamesReadRow(const SQLiteStatement& row, KLibAlternateName* alternateName) {
  AlternateNameColumns().Read(*alternateName, row);
  if (alternateName->GetTypeString().empty()) alternateName->SetTypeString(alternateName->StrType());
}

bool AlternateNamesHasBoth(const std::string& word, char first, char last) {
  return word.size() >= 2 && word.front() == first && word.back() == last;
}

}  // namespace

KLibRequeteAlternateNames::KLibRequeteAlternateNames(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteAlternateNames::KLibRequeteAlternateNames(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteAlternateNames::~KLibRequeteAlternateNames() = default;

// ---------------------------------------------------------------------------------------------
// Records

void KLibRequeteAlternateNames::Load(KLibAlternateName* alternateName, int id) {
  Guard([&] {
    KLibRequeteRows rows = Select(AlternateNameColumns().LoadSql(), id);
    if (rows.Next()) AlternateNamesReadRow(*rows, alternateName);
  });
}

void KLibRequeteAlternateNames::LoadOfIndividu(std::vector<KLibAlternateName>& out, int person) {
  const bool read = Guard([&] {
    KLibRequeteRows rows = Select(AlternateNamesOfIndividuSql(), person);
    while (rows.Next()) {
      KLibAlternateName alternateName(mConnexion, 0);
      AlternateNamesReadRow(*rows, &alternateName);
      out.push_back(alternateName);
    }
  });
  if (!read) out.clear();
}

bool KLibRequeteAlternateNames::Save(KLibAlternateName* alternateName) {
  return SaveRecord(AlternateNameColumns(), *alternateName);
}

void KLibRequeteAlternateNames::SavePrenoms(KLibAlternateName* alternateName) {
  const int alternateId = alternateName->GetCodeId();
  std::vector<std::string> words;
  SplitStringToVectorUTF8(words, alternateName->GetPrenoms(), kAlternateNamesPrenomsSeparators);

  // The current links: first-name text and link id, and whether a word keeps
  // the link.
  std::vector<std::pair<std::string, int>> links;
  const bool linksRead = Guard([&] {
    KLibRequeteRows rows = Select(
        "SELECT Prenom, LiensAlternateNamesPrenoms.CodeID AS LienID "
        "FROM LiensAlternateNamesPrenoms JOIN Prenoms ON "
        "Prenoms.CodeID = LiensAlternateNamesPrenoms.XrefPrenom "
        "WHERE LiensAlternateNamesPrenoms.XrefAlternateName "
        "= ?",
        alternateId);
    while (rows.Next()) links.emplace_back(rows->GetColumnString(0), rows->GetColumnInt(1));
  });
  if (!linksRead) links.clear();  // every word is then new
  std::vector<bool> kept(links.size(), false);

  // A person without a row, or of sex 0, leaves the sex undetermined.
  const int personSexe = Guard(
      0, [&] { return QueryInt("SELECT Sexe FROM Individus WHERE CodeID = ?", alternateName->GetXRefIndividu()); });
  const int sexe = personSexe != 0 ? personSexe : static_cast<int>(eSexeIndetermine);

  KLibSession* session = GetSession();
  KLibPrefsApp* prefs = session != nullptr ? session->GetPrefs() : nullptr;
  KLibRequetePrenoms requetePrenoms(mConnexion, false);
  for (std::string word : words) {
    if (prefs != nullptr && prefs->ApplyExceptionsPrenom(word).first) continue;
    bool linked = false;
    for (size_t i = 0; i < links.size(); ++i) {
      if (links[i].first == word) {
        kept[i] = true;
        linked = true;
        break;
      }
    }
    if (linked) continue;
    if (AlternateNamesHasBoth(word, '(', ')')) continue;
    bool usuel = false;
    if (AlternateNamesHasBoth(word, '"', '"')) {
      word = word.substr(1, word.size() - 2);
      usuel = true;
    }
    if (word.empty()) continue;

    KLibPrenom prenom(mConnexion, 0);
    prenom.SetPrenom(word);
    const int storedId = requetePrenoms.GetPrenomId(word);
    if (storedId != 0) prenom.Load(storedId);
    if (prenom.GetSexeDefaut() == eSexeIndetermine) prenom.SetSexeDefaut(static_cast<EKLibSexe>(sexe));
    if (!prenom.Save() || prenom.GetCodeId() == 0) continue;

    KLibRequeteColumnMap columns;
    AddDateModification(alternateName, columns);
    columns["XrefPrenom"] = KLib::KLibAnyObject(static_cast<int32_t>(prenom.GetCodeId()));
    columns["XrefAlternateName"] = KLib::KLibAnyObject(static_cast<int32_t>(alternateId));
    columns["Usuel"] = KLib::KLibAnyObject(static_cast<int32_t>(usuel ? 1 : 0));
    // A failure was shown or forwarded by the error policy.
    static_cast<void>(Insert("LiensAlternateNamesPrenoms", columns));
  }

  // Each link on its own: a failed delete is reported and the next one still runs.
  for (size_t i = 0; i < links.size(); ++i) {
    if (kept[i]) continue;
    Guard([&] { Execute("DELETE FROM LiensAlternateNamesPrenoms WHERE CodeID = ?", links[i].second); });
  }
}

bool KLibRequeteAlternateNames::Delete(KLibAlternateName* alternateName) { return Delete(alternateName->GetCodeId()); }

bool KLibRequeteAlternateNames::Delete(int id) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM AlternateNames WHERE CodeID = ?", id);
  });
}

void KLibRequeteAlternateNames::DeleteOfIndividu(int person) {
  std::vector<KLibAlternateName> alternateNames;
  LoadOfIndividu(alternateNames, person);
  // Each failure was shown or forwarded by the error policy; the others still go.
  for (KLibAlternateName& alternateName : alternateNames) static_cast<void>(Delete(&alternateName));
}

// ---------------------------------------------------------------------------------------------
// Lookups

void KLibRequeteAlternateNames::GetAlternateNamesOfIndividu(std::vector<int>& out, int person) {
  out.clear();
  Guard([&] { AppendIds(out, "SELECT CodeID FROM AlternateNames WHERE XrefIndividu = ?", person); });
}

void KLibRequeteAlternateNames::GetAllAlternateNames(std::vector<int>& out) {
  out.clear();
  if (!Guard([&] { AppendIds(out, "SELECT CodeID FROM AlternateNames"); })) out.clear();
}

void KLibRequeteAlternateNames::GetAlternateNamesOfNom(std::vector<int>& out, int nom) {
  out.clear();
  Guard([&] { AppendIds(out, "SELECT XrefAlternateName FROM LiensAlternateNameNom WHERE XrefNom = ?", nom); });
}

void KLibRequeteAlternateNames::GetAlternateNamesOfPrenom(std::vector<int>& out, int prenom) {
  out.clear();
  Guard(
      [&] { AppendIds(out, "SELECT XrefAlternateName FROM LiensAlternateNamesPrenoms WHERE XrefPrenom = ?", prenom); });
}

int KLibRequeteAlternateNames::GetTypeStrings(std::vector<std::string>& out) {
  out.clear();
  Guard([&] {
    KLibRequeteRows rows = Select(
        "SELECT DISTINCT TypeString FROM AlternateNames WHERE Type = ? ORDER BY TypeString ASC", eAlternateNameOther);
    while (rows.Next()) {
      const std::string text = rows->GetColumnString(0);
      if (!text.empty()) out.push_back(text);
    }
  });
  return static_cast<int>(out.size());
}

// ---------------------------------------------------------------------------------------------
// Surname links

void KLibRequeteAlternateNames::GetNoms(std::vector<int>& out, int alternateName) {
  Guard([&] {
    AppendIds(out, "SELECT XrefNom FROM LiensAlternateNameNom WHERE XrefAlternateName = ? ORDER BY Ordre",
              alternateName);
  });
}

void KLibRequeteAlternateNames::SetNoms(const std::vector<int>& noms, int alternateName) {
  Guard([&] {
    Execute("DELETE FROM LiensAlternateNameNom WHERE XrefAlternateName = ? ", alternateName);
    int ordre = 0;
    for (int nom : noms) {
      Execute(
          "INSERT INTO LiensAlternateNameNom ( DateCreation, DateModification, XrefAlternateName, XrefNom, Ordre) "
          "VALUES ( datetime('now'), datetime('now'), ?, ?, ? )",
          alternateName, nom, ordre++);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// First-name links

void KLibRequeteAlternateNames::GetLiensPrenoms(std::vector<int>& out, int alternateName) {
  out.clear();
  Guard([&] {
    AppendIds(out, "SELECT CodeID FROM LiensAlternateNamesPrenoms WHERE XrefAlternateName = ?", alternateName);
  });
}

KLibLienAlternateNamePrenom KLibRequeteAlternateNames::LoadLienPrenom(int id) {
  KLibLienAlternateNamePrenom lien;
  Guard([&] {
    KLibRequeteRows rows = Select(
        "SELECT CodeID, DateCreation, DateModification, XrefAlternateName, XrefPrenom, Usuel FROM "
        "LiensAlternateNamesPrenoms WHERE CodeID = ?",
        id);
    if (!rows.Next()) return;
    lien.CodeID = rows->GetColumnInt(0);
    lien.DateCreation = rows->GetColumnString(1);
    lien.DateModification = rows->GetColumnString(2);
    lien.XrefAlternateName = rows->GetColumnInt(3);
    lien.XrefPrenom = rows->GetColumnInt(4);
    lien.Usuel = rows->GetColumnBool(5);
  });
  return lien;
}

bool KLibRequeteAlternateNames::SaveLienPrenom(const KLibLienAlternateNamePrenom& lien) {
  KLibRequeteColumnMap columns;
  columns["DateCreation"] = KLib::KLibAnyObject(lien.DateCreation);
  columns["DateModification"] = KLib::KLibAnyObject(lien.DateModification);
  columns["XrefPrenom"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.XrefPrenom));
  columns["XrefAlternateName"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.XrefAlternateName));
  columns["Usuel"] = KLib::KLibAnyObject(static_cast<int32_t>(lien.Usuel ? 1 : 0));
  int codeId = lien.CodeID;
  return SaveRow("LiensAlternateNamesPrenoms", columns, codeId);
}

// ---------------------------------------------------------------------------------------------
// Persons

void KLibRequeteAlternateNames::SetSexeDefautPrenoms(int person, int sexe) {
  if (sexe == eSexeIndetermine) return;
  std::vector<KLibAlternateName> alternateNames;
  LoadOfIndividu(alternateNames, person);
  // Each alternate name on its own: a failure is reported and the next one still runs.
  for (const KLibAlternateName& alternateName : alternateNames) {
    Guard([&] {
      const std::vector<int> prenoms = QueryIds(
          "SELECT Prenoms.CodeID AS PrenomID FROM LiensAlternateNamesPrenoms JOIN Prenoms ON Prenoms.CodeID = "
          "LiensAlternateNamesPrenoms.XrefPrenom WHERE LiensAlternateNamesPrenoms.XrefAlternateName = ? AND "
          "Prenoms.SexeDefaut = ?",
          alternateName.GetCodeId(), eSexeIndetermine);
      for (int prenom : prenoms) Execute("UPDATE Prenoms SET SexeDefaut = ? WHERE CodeID = ?", sexe, prenom);
    });
  }
}

void KLibRequeteAlternateNames::MergeAlternateNames(int keptPerson, int mergedPerson) {
  std::vector<KLibAlternateName> kept;
  std::vector<KLibAlternateName> merged;
  LoadOfIndividu(kept, keptPerson);
  LoadOfIndividu(merged, mergedPerson);
  std::vector<std::string> keptNoms;
  for (const KLibAlternateName& alternateName : kept) keptNoms.push_back(alternateName.StrNom(true));

  for (const KLibAlternateName& alternateName : merged) {
    const std::string noms = alternateName.StrNom(true);
    bool equal = false;
    for (size_t i = 0; i < kept.size() && !equal; ++i) {
      const KLibAlternateName& other = kept[i];
      equal = keptNoms[i] == noms && other.GetPrenoms() == alternateName.GetPrenoms() &&
              other.GetPrefixe() == alternateName.GetPrefixe() && other.GetSuffixe() == alternateName.GetSuffixe() &&
              other.GetType() == alternateName.GetType() && other.GetTypeString() == alternateName.GetTypeString();
    }
    if (equal) continue;
    KLibAlternateName copy(alternateName);
    copy.SetCodeId(0);
    copy.SetXRefIndividu(keptPerson);
    if (!copy.Save()) continue;
    SetNoms(alternateName.GetNomsIds(), copy.GetCodeId());
  }
  DeleteOfIndividu(mergedPerson);
}
