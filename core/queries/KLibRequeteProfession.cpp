#include "queries/KLibRequeteProfession.h"

#include <utility>

#include "database/KLibCachedStatement.h"
#include "database/KLibComparisonForms.h"
#include "database/KLibDatabaseMutexLock.h"
#include "model/KLibIndividu.h"
#include "model/KLibProfession.h"
#include "session/KLibExactWord.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "session/KLibStringUTF8.h"
#include "queries/KLibRequeteVariantes.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Separators of the professions named in a profession text.
const char* const kRequeteProfessionSeparators = " ,/()";
// Stands for an empty search form, so that its pattern never becomes "%%".
const char* const kRequeteProfessionInvalidForm = "$$$***__INVALIDE__***$$$";

void RequeteProfessionReadIds(SQLiteStatement& statement, std::vector<int>& out) {
  while (statement.FetchRow()) out.push_back(statement.GetColumnInt(0));
  statement.Finalize();
}

void RequeteProfessionRun(SQLiteStatement& statement) {
  while (statement.FetchRow()) {
  }
  statement.Finalize();
}

std::string RequeteProfessionOrderClause(int sortCode, bool ascending) {
  const std::string dir = ascending ? " ASC" : " DESC";
  switch (sortCode) {
    case 14:
      return "Individus.NomTri" + dir + " , Individus.PrenomsUCD" + dir;
    case 16:
      return "Individus.MainEventNaissanceTri" + dir;
    case 18:
      return "Individus.MainEventDecesTri" + dir;
    default:
      return "Individus.NomTri, Individus.PrenomsUCD";
  }
}

// First whole-word occurrence of form in text (separators " ,/()"), kUTF8NotFound when none.
uint64_t RequeteProfessionFindWord(const std::string& text, const std::string& form) {
  if (form.empty()) return kUTF8NotFound;
  return FindExactWordUTF8(text, form, {0, 0}, kRequeteProfessionSeparators).first;
}

}  // namespace

bool IsMajuscule(const std::string& text) { return text == StrUCD(text); }

KLibRequeteProfession::KLibRequeteProfession(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteProfession::KLibRequeteProfession(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteProfession::~KLibRequeteProfession() = default;

// ---------------------------------------------------------------------------------------------
// Looking up and listing

namespace {

int RequeteProfessionFind(KLibRequeteProfession& requete, KLibDatabaseFiler* connexion, const std::string& form,
                          const std::string& name) {
  const std::string upper = StrToUpperUTF8(name);
  int codeId = 0;
  try {
    SQLiteStatement statement(connexion);
    statement.Sql("SELECT CodeID, NomProfession FROM Professions WHERE NomProfessionUCD = ?");
    statement.BindString(1, form);
    while (statement.FetchRow()) {
      if (StrToUpperUTF8(statement.GetColumnString(1)) == upper) {
        codeId = statement.GetColumnInt(0);
        break;
      }
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    requete.HandleException(exception);
  }
  return codeId;
}

}  // namespace

int KLibRequeteProfession::GetProfessionId(KLibProfession* profession) {
  return RequeteProfessionFind(*this, mConnexion, profession->GetProfessionUCD(), profession->GetProfession());
}

int KLibRequeteProfession::GetProfessionId(const std::string& text) {
  return RequeteProfessionFind(*this, mConnexion, StrToUCD(text, ucdStandard), text);
}

void KLibRequeteProfession::GetAllProfessions(KLibProfessionMap& dictionary) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT NomProfession, NomProfessionUCD FROM Professions");
    while (statement.FetchRow()) dictionary.emplace(statement.GetColumnString(1), statement.GetColumnString(0));
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

std::string KLibRequeteProfession::GetProfessionOfIndividu(int personId) {
  std::string text;
  try {
    KLibDatabaseMutexLock lock(mConnexion);
    KLibCachedStatement cached = CachedStatement("SELECT Profession FROM Individus WHERE Individus.CodeID = ?");
    SQLiteStatement& statement = *cached.GetStatement();
    statement.BindInt(1, personId);
    if (statement.FetchRow()) text = statement.GetColumnString(0);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Loading and saving

void KLibRequeteProfession::Load(KLibProfession* profession) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT *, ifnull(XrefRattachementProfession, 0) XrefRattachementProfession,"
        "datetime( substr( DateCreation, 0, 20 ), 'localtime' ) AS DateCreationLocal, "
        "datetime( substr( DateModification, 0, 20 ), 'localtime' ) AS DateModificationLocal "
        "FROM Professions WHERE CodeID = ?");
    statement.BindInt(1, profession->GetCodeId());
    if (statement.FetchRow()) {
      profession->SetCodeId(statement.GetColumnInt("CodeID"));
      profession->SetDateCreation(statement.GetColumnString("DateCreationLocal"));
      profession->SetDateModification(statement.GetColumnString("DateModificationLocal"));
      profession->SetProfession(statement.GetColumnString("NomProfession"));
      profession->SetProfessionUCD(statement.GetColumnString("NomProfessionUCD"));
      profession->SetXrefRattachement(statement.GetColumnInt("XrefRattachementProfession"));
      profession->SetXrefNote(statement.GetColumnInt("XrefNote"));
    }
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

bool KLibRequeteProfession::Save(KLibProfession* profession) {
  KLibRequeteColumnMap columns;
  if (profession->GetCodeId() != 0) columns["CodeID"] = KLib::KLibAnyObject(profession->GetCodeId());
  AddDateModification(profession, columns);
  columns["NomProfession"] = KLib::KLibAnyObject(profession->GetProfession());
  columns["NomProfessionUCD"] = KLib::KLibAnyObject(profession->GetProfessionUCD());
  const int rattachement = profession->GetXrefRattachement();
  columns["XrefRattachementProfession"] =
      rattachement != 0 ? KLib::KLibAnyObject(rattachement) : KLib::KLibAnyObject();
  const int note = profession->GetXrefNote();
  columns["XrefNote"] = note != 0 ? KLib::KLibAnyObject(note) : KLib::KLibAnyObject();

  bool written = false;
  if (profession->GetCodeId() != 0 && Exists("Professions", profession->GetCodeId())) {
    written = Update("Professions", columns, profession->GetCodeId());
  } else if (Insert("Professions", columns)) {
    if (profession->GetCodeId() == 0) profession->SetCodeId(GetLastInsertId());
    written = true;
  }
  mConnexion->ClearFileProfessions();
  return written;
}

// ---------------------------------------------------------------------------------------------
// Deleting and cleaning

bool KLibRequeteProfession::DeleteProfession(int codeId) {
  bool deleted = false;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT COUNT(), XrefRattachementProfession FROM Professions WHERE XrefRattachementProfession IN "
        "(SELECT XrefRattachementProfession from Professions WHERE CodeID = ?)");
    statement.BindInt(1, codeId);
    int count = 0;
    int head = 0;
    if (statement.FetchRow()) {
      count = statement.GetColumnInt(0);
      head = statement.GetColumnInt(1);
    }
    statement.Finalize();
    if (head > 0 && (head == codeId || count == 2)) {
      statement.Sql("UPDATE Professions SET XrefRattachementProfession = NULL WHERE XrefRattachementProfession = ?");
      statement.BindInt(1, head);
      RequeteProfessionRun(statement);
    }
    DeleteLiensOfProfession(codeId);
    statement.Sql("DELETE FROM Professions WHERE CodeID = ?");
    statement.BindInt(1, codeId);
    RequeteProfessionRun(statement);
    deleted = true;
  } catch (SQLiteException& exception) {
    mConnexion->ClearFileProfessions();
    mConnexion->SetLastUpdateTimeToNow();
    HandleException(exception);
    return false;
  }
  mConnexion->ClearFileProfessions();
  mConnexion->SetLastUpdateTimeToNow();
  return deleted;
}

void KLibRequeteProfession::DeleteLiensOfProfession(int codeId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("DELETE FROM LiensProfessionsIndi WHERE XrefProfession = ?");
    statement.BindInt(1, codeId);
    RequeteProfessionRun(statement);
    mConnexion->SetLastUpdateTimeToNow();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteProfession::GetUnused(std::vector<int>& ids) {
  ids.clear();
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT Professions.CodeID FROM Professions LEFT JOIN LiensProfessionsIndi ON Professions.CodeID = "
        "XrefProfession WHERE LiensProfessionsIndi.XrefIndividu ISNULL");
    RequeteProfessionReadIds(statement, ids);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteProfession::RemoveUnused() {
  std::vector<int> ids;
  GetUnused(ids);
  for (int id : ids) DeleteProfession(id);
}

// ---------------------------------------------------------------------------------------------
// Links and usages

bool KLibRequeteProfession::AddLienIndividu(int personId, int professionId) {
  KLibRequeteColumnMap columns;
  columns["XrefIndividu"] = KLib::KLibAnyObject(personId);
  columns["XrefProfession"] = KLib::KLibAnyObject(professionId);
  return Insert("LiensProfessionsIndi", columns);
}

void KLibRequeteProfession::DeleteLiensOfIndividu(int personId) {
  try {
    // Run at every save of a person whose profession changed: the statement stays prepared.
    KLibCachedStatement handle = mConnexion->GetStatement("rqtLiensProfessionsDeleteOfIndividu",
                                                          "DELETE FROM LiensProfessionsIndi WHERE XrefIndividu = ?");
    SQLiteStatement* statement = handle.GetStatement();
    statement->BindInt(1, personId);
    while (statement->FetchRow()) {
    }
    mConnexion->SetLastUpdateTimeToNow();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteProfession::GetProfessionsOfIndividu(std::vector<int>& out, int personId) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT XrefProfession FROM LiensProfessionsIndi WHERE XrefIndividu = ?");
    statement.BindInt(1, personId);
    RequeteProfessionReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

int KLibRequeteProfession::GetNombreUtilisations(int codeId) {
  int count = 0;
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql("SELECT COUNT() FROM LiensProfessionsIndi WHERE XrefProfession = ?");
    statement.BindInt(1, codeId);
    if (statement.FetchRow()) count = statement.GetColumnInt(0);
    statement.Finalize();
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
  return count;
}

void KLibRequeteProfession::GetUtilisations(std::vector<int>& out, int codeId, int sortCode, bool ascending) {
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT XrefIndividu FROM LiensProfessionsIndi INNER JOIN Individus ON LiensProfessionsIndi.XrefIndividu = "
        "Individus.CodeID WHERE XrefProfession = ? ORDER BY " +
        RequeteProfessionOrderClause(sortCode, ascending));
    statement.BindInt(1, codeId);
    RequeteProfessionReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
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
  try {
    SQLiteStatement statement(mConnexion);
    statement.Sql(
        "SELECT CodeID FROM Individus WHERE ProfessionUCD LIKE ? ESCAPE '\\' OR ProfessionUCD LIKE ? ESCAPE '\\'");
    statement.BindString(1, StrLikePattern(StrLikeEscape(a), 0));
    statement.BindString(2, StrLikePattern(StrLikeEscape(b), 0));
    RequeteProfessionReadIds(statement, out);
  } catch (SQLiteException& exception) {
    HandleException(exception);
  }
}

void KLibRequeteProfession::RenameInIndividus(KLibProfession* profession, const std::string& oldText) {
  KLibProfessionMap dictionary;
  GetAllProfessions(dictionary);
  mConnexion->ClearFileProfessions();

  std::vector<int> persons;
  GetIndividusWithProfessions(persons, StrToUCD(oldText, ucdStandard), profession->GetProfessionUCD());

  SQLiteStatement transaction(mConnexion);
  try {
    transaction.BeginTransaction();
    std::vector<std::pair<int, std::string>> rewritten;
    for (int personId : persons) {
      KLibIndividu person(mConnexion, personId);
      const std::string text = ReplaceProfessionInText(person.GetProfession(), profession, oldText, dictionary);
      person.SetProfession(text);
      person.SetProfessionUCD(StrToUCD(text, ucdStandard));
      person.SaveProfession();
      rewritten.emplace_back(personId, text);
      DeleteLiensOfIndividu(personId);
    }
    for (const auto& entry : rewritten) {
      std::vector<int> ids;
      mConnexion->GetProfessionIdsInText(ids, entry.second, false);
      for (int id : ids)
        if (id > 0) AddLienIndividu(entry.first, id);
    }
    transaction.CommitTransaction();
  } catch (SQLiteException& exception) {
    if (transaction.IsTransactionInProgress()) transaction.RollbackTransaction();
    HandleException(exception);
  }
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
