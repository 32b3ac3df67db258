#include "queries/KLibRequeteProfession.h"

#include <utility>

#include "database/KLibDatabaseFiler.h"
#include "session/KLibComparisonForms.h"
#include "database/KLibDatabaseMutexLock.h"
#include "model/KLibIndividu.h"
#include "model/KLibProfession.h"
#include "queries/KLibRecordColumns.h"
#include "queries/KLibRequeteVariantes.h"
#include "session/KLibExactWord.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "session/KLibStringUTF8.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Separators of the professions named in a profession text.
const char* const kRequeteProfessionSeparators = " ,/()";
// Stands for an empty search form, so that its pattern never becomes "%%".
const char* const kRequeteProfessionInvalidForm = "$$$***__INVALIDE__***$$$";
// The professions of a search form, their names next to their CodeIDs.
const char* const kRequeteProfessionOfSearchForm =
    "SELECT CodeID, NomProfession FROM Professions WHERE NomProfessionUCD = ?";

// First whole-word occurrence of form in text (separators " ,/()"), kUTF8NotFound when none.
uint64_t RequeteProfessionFindWord(const std::string& text, const std::string& form) {
  if (form.empty()) return kUTF8NotFound;
  return FindExactWordUTF8(text, form, {0, 0}, kRequeteProfessionSeparators).first;
}

// The columns of a profession (a NULL variant head reads 0).
const KLibRecordColumns<KLibProfession>& ProfessionColumns() {
  using Columns = KLibRecordColumns<KLibProfession>;
  static const Columns columns(
      "Professions",
      {Columns::Text("NomProfession", &KLibProfession::GetProfession, &KLibProfession::SetProfession),
       Columns::Text("NomProfessionUCD", &KLibProfession::GetProfessionUCD, &KLibProfession::SetProfessionUCD),
       Columns::Reference("XrefRattachementProfession", &KLibProfession::GetXrefRattachement,
                          &KLibProfession::SetXrefRattachement),
       Columns::Reference("XrefNote", &KLibProfession::GetXrefNote, &KLibProfession::SetXrefNote)});
  return columns;
}

}  // namespace

bool IsMajuscule(const std::string& text) { return text == StrUCD(text); }

KLibRequeteProfession::KLibRequeteProfession(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteProfession::KLibRequeteProfession(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteProfession::~KLibRequeteProfession() = default;

// ---------------------------------------------------------------------------------------------
// Looking up and listing

int KLibRequeteProfession::GetProfessionId(KLibProfession* profession) {
  return Guard(0, [&] {
    KLibRequeteRows rows = Select(kRequeteProfessionOfSearchForm, profession->GetProfessionUCD());
    return KLibRequeteVariantes::NextWrittenLike(rows, profession->GetProfession()) ? rows->GetColumnInt(0) : 0;
  });
}

int KLibRequeteProfession::GetProfessionId(const std::string& text) {
  return Guard(0, [&] {
    KLibRequeteRows rows = Select(kRequeteProfessionOfSearchForm, StrToUCD(text, ucdStandard));
    return KLibRequeteVariantes::NextWrittenLike(rows, text) ? rows->GetColumnInt(0) : 0;
  });
}

void KLibRequeteProfession::GetAllProfessions(KLibProfessionMap& dictionary) {
  Guard([&] {
    KLibRequeteRows rows = Select("SELECT NomProfession, NomProfessionUCD FROM Professions");
    while (rows.Next()) dictionary.emplace(rows->GetColumnString(1), rows->GetColumnString(0));
  });
}

std::string KLibRequeteProfession::GetProfessionOfIndividu(int personId) {
  return Guard(std::string(), [&] {
    KLibDatabaseMutexLock lock(Connection());
    return QueryText("SELECT Profession FROM Individus WHERE Individus.CodeID = ?", personId);
  });
}

// ---------------------------------------------------------------------------------------------
// Loading and saving

void KLibRequeteProfession::Load(KLibProfession* profession) { LoadRecord(ProfessionColumns(), *profession); }

bool KLibRequeteProfession::Save(KLibProfession* profession) {
  return Guard(false, [&] {
    // Emptied whether the write succeeds or not: reloaded at its next use.
    mConnexion->ClearFileProfessions();
    return SaveRecord(ProfessionColumns(), *profession);
  });
}

// ---------------------------------------------------------------------------------------------
// Deleting and cleaning

bool KLibRequeteProfession::DeleteProfession(int codeId) {
  return Guard([&] {
    // Also when a statement below fails: the connection's professions are reloaded at their
    // next use and the last update time is recorded.
    mConnexion->ClearFileProfessions();
    Connection()->SetLastUpdateTimeToNow();
    Variantes().DissolveGroupOf(codeId);
    DeleteLiensOfProfession(codeId);
    Execute("DELETE FROM Professions WHERE CodeID = ?", codeId);
  });
}

void KLibRequeteProfession::DeleteLiensOfProfession(int codeId) {
  Guard([&] { Execute("DELETE FROM LiensProfessionsIndi WHERE XrefProfession = ?", codeId); });
}

void KLibRequeteProfession::GetUnused(std::vector<int>& ids) {
  ids.clear();
  Guard([&] {
    AppendIds(ids,
              "SELECT Professions.CodeID FROM Professions LEFT JOIN LiensProfessionsIndi ON Professions.CodeID = "
              "XrefProfession WHERE LiensProfessionsIndi.XrefIndividu ISNULL");
  });
}

void KLibRequeteProfession::RemoveUnused() {
  std::vector<int> ids;
  GetUnused(ids);
  // An unused profession left behind is harmless; the error policy showed why.
  for (int id : ids) static_cast<void>(DeleteProfession(id));
}

// ---------------------------------------------------------------------------------------------
// Links and usages

bool KLibRequeteProfession::AddLienIndividu(int personId, int professionId) {
  KLibRequeteColumnMap columns;
  columns["XrefIndividu"] = KLib::KLibAnyObject(personId);
  columns["XrefProfession"] = KLib::KLibAnyObject(professionId);
  return Insert("LiensProfessionsIndi", columns);
}

bool KLibRequeteProfession::AddLiensIndividu(int personId, const std::vector<int>& professionIds) {
  if (professionIds.empty()) return true;
  return Guard([&] {
    Execute("INSERT INTO LiensProfessionsIndi ( XrefIndividu, XrefProfession ) SELECT ?1, value FROM json_each( ?2 ) "
            "ORDER BY key",
            personId, KLibIdList{professionIds});
  });
}

bool KLibRequeteProfession::DeleteLiensOfIndividu(int personId) {
  return Guard([&] { Execute("DELETE FROM LiensProfessionsIndi WHERE XrefIndividu = ?", personId); });
}

void KLibRequeteProfession::GetProfessionsOfIndividu(std::vector<int>& out, int personId) {
  Guard([&] { AppendIds(out, "SELECT XrefProfession FROM LiensProfessionsIndi WHERE XrefIndividu = ?", personId); });
}

int KLibRequeteProfession::GetNombreUtilisations(int codeId) {
  return Guard(0,
               [&] { return QueryInt("SELECT COUNT() FROM LiensProfessionsIndi WHERE XrefProfession = ?", codeId); });
}

void KLibRequeteProfession::GetUtilisations(std::vector<int>& out, int codeId, EKLibTriUtilisations sortCode,
                                            bool ascending) {
  Guard([&] {
    AppendIds(out,
              "SELECT XrefIndividu FROM LiensProfessionsIndi INNER JOIN Individus ON "
              "LiensProfessionsIndi.XrefIndividu = Individus.CodeID WHERE XrefProfession = ? ORDER BY " +
                  KLibRequeteVariantes::UsagesOrderBy(sortCode, ascending),
              codeId);
  });
}

// ---------------------------------------------------------------------------------------------
// Variant groups

KLibRequeteVariantes KLibRequeteProfession::Variantes() {
  return KLibRequeteVariantes(mConnexion, GetForwardException(), "Professions", "XrefRattachementProfession", "NomProfessionUCD", ucdStandard);
}

void KLibRequeteProfession::GetVariantesPrincipales(std::vector<int>& ids) { Variantes().GetVariantesPrincipales(ids); }

void KLibRequeteProfession::GetNonVariantesPrincipales(std::vector<int>& ids) { Variantes().GetNonVariantesPrincipales(ids); }

void KLibRequeteProfession::GetVariantesSecondaires(std::vector<int>& ids) { Variantes().GetVariantesSecondaires(ids); }

void KLibRequeteProfession::GetVariantes(int headId, std::vector<int>& out) {
  out.clear();
  Variantes().GetVariantes(out, headId);
}

void KLibRequeteProfession::RechercheNoVariante(std::vector<int>& out, int excludedId, const std::string& text) {
  Variantes().RechercheNoVariante(out, excludedId, text);
}

void KLibRequeteProfession::AddVariante(int codeId, int headId) { Variantes().AddVariante(codeId, headId); }

void KLibRequeteProfession::RemoveVariante(int codeId, int headId) { Variantes().RemoveVariante(codeId, headId); }

void KLibRequeteProfession::RemoveGroupVariantes(int headId) { Variantes().RemoveGroupVariantes(headId); }

void KLibRequeteProfession::RemoveAllVariantes() { Variantes().RemoveAllVariantes(); }

void KLibRequeteProfession::SelectVariantePrincipale(int oldHeadId, int newHeadId) {
  Variantes().SelectVariantePrincipale(oldHeadId, newHeadId);
}

// ---------------------------------------------------------------------------------------------
// Renaming inside the persons' texts

void KLibRequeteProfession::GetIndividusWithProfessions(std::vector<int>& out, const std::string& oldForm,
                                                        const std::string& newForm) {
  out.clear();
  const std::string a = oldForm.empty() ? kRequeteProfessionInvalidForm : oldForm;
  const std::string b = newForm.empty() ? kRequeteProfessionInvalidForm : newForm;
  Guard([&] {
    AppendIds(out,
              "SELECT CodeID FROM Individus WHERE ProfessionUCD LIKE ? ESCAPE '\\' OR ProfessionUCD LIKE ? ESCAPE "
              "'\\'",
              StrLikePattern(StrLikeEscape(a), 0), StrLikePattern(StrLikeEscape(b), 0));
  });
}

void KLibRequeteProfession::RenameInIndividus(KLibProfession* profession, const std::string& oldText) {
  KLibProfessionMap dictionary;
  GetAllProfessions(dictionary);
  std::vector<int> persons;
  GetIndividusWithProfessions(persons, StrToUCD(oldText, ucdStandard), profession->GetProfessionUCD());

  GuardTransaction([&] {
    // The links are rebuilt from the connection's professions as they are now.
    mConnexion->ClearFileProfessions();
    std::vector<std::pair<int, std::string>> rewritten;
    for (int personId : persons) {
      KLibIndividu person(mConnexion, personId);
      const std::string text = ReplaceProfessionInText(person.GetProfession(), profession, oldText, dictionary);
      person.SetProfession(text);
      person.SetProfessionUCD(StrToUCD(text, ucdStandard));
      // A failure was shown or forwarded by the error policy; the other persons still go.
      static_cast<void>(person.SaveProfession());
      rewritten.emplace_back(personId, text);
      static_cast<void>(DeleteLiensOfIndividu(personId));
    }
    for (const auto& entry : rewritten) {
      std::vector<int> ids;
      mConnexion->GetProfessionIdsInText(ids, entry.second, false);
      for (int id : ids)
        // A failure was shown or forwarded by the error policy; the other links still go.
        if (id > 0) static_cast<void>(AddLienIndividu(entry.first, id));
    }
  });
}

std::string KLibRequeteProfession::ReplaceProfessionInText(const std::string& text, KLibProfession* profession,
                                                           const std::string& oldText,
                                                           KLibProfessionMap& dictionary) {
  std::string out = text;
  std::string up = StrUCD(text);
  if (up.empty()) return text;
  // Positions found in the search form are applied to the text: both must have one character
  // for each other (a ligature such as "œ" gives two letters), else the text is left alone.
  if (LengthUTF8(up) != LengthUTF8(text)) return text;
  const std::string oldForm = StrUCD(oldText);
  const std::string newForm = profession->GetProfessionUCD();

  // A longer profession that contains the old name is named in the text: leave it alone.
  for (const auto& entry : dictionary) {
    const std::string& key = entry.first;
    if (RequeteProfessionFindWord(up, key) == kUTF8NotFound) continue;
    if (LengthUTF8(oldForm) < LengthUTF8(key) && RequeteProfessionFindWord(key, oldForm) != kUTF8NotFound)
      return text;
  }

  std::map<std::string, std::string> markers;
  int counter = 1;
  // Replaces the whole word of `length` characters at `position` by the marker in both texts.
  auto mark = [&](uint64_t position, uint64_t length, const std::string& marker) {
    out = ReplaceRangeUTF8(out, marker, position, length);
    up = ReplaceRangeUTF8(up, marker, position, length);
  };
  auto capitalFlag = [&](uint64_t position) { return IsMajuscule(SubstrUTF8(out, position, 1)) ? 1 : 0; };

  bool first = true;
  for (const auto& entry : dictionary) {
    if (first) {
      first = false;
      const uint64_t oldLength = LengthUTF8(oldForm);
      for (uint64_t position = RequeteProfessionFindWord(up, oldForm); position != kUTF8NotFound;
           position = RequeteProfessionFindWord(up, oldForm)) {
        const std::string marker = StringWithFormat("#%d@__$**$__@#", capitalFlag(position));
        mark(position, oldLength, marker);
        markers.emplace(marker, StrUCD(profession->GetProfession()));
      }
    }
    const std::string& key = entry.first;
    if (key == oldForm || key == newForm) continue;
    const uint64_t keyLength = LengthUTF8(key);
    for (uint64_t position = RequeteProfessionFindWord(up, key); position != kUTF8NotFound;
         position = RequeteProfessionFindWord(up, key)) {
      const std::string marker = StringWithFormat("$%d#_*%d*_#$", capitalFlag(position), counter);
      mark(position, keyLength, marker);
      markers.emplace(marker, key);
      ++counter;
    }
  }

  for (const auto& entry : markers) {
    std::string name = dictionary[StrToUCD(entry.second, ucdStandard)];
    if (name.empty()) return text;
    if (entry.first.size() > 1 && entry.first[1] == '1') {
      CapitalizeFirstLetterUTF8(name);
    } else {
      LowercaseFirstLetterUTF8(name);
    }
    ReplaceAllOccurences(out, entry.first, name);
  }
  return out;
}
