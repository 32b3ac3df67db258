// Personal names (NAME under INDI): the main name fills the person's given names, nickname,
// prefix, suffix and surname links; every later NAME of the record becomes an alternate name.
//
// A NAME value is "given names /surname/ rest": the given part runs to the first slash, the
// surname part lies between the first and the second slash (only when the second one is
// there) and the rest is dropped. The surname part waits in mNames.surnameTexts until the
// structure ends: SURN lines, when there are any, give the surnames instead.
//
// While a main name is read the person stays on top of ContextStack, so that a SOUR line
// under the name (a citation or an inline source) belongs to the person. While an alternate
// name is read, the alternate name is on top of ContextStack, above the person.
//
// Surname and first-name rows are shared by every person and alternate name bearing them:
// they are found by their comparison forms before a new row is written.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gedcom/KLibGedcomCodes.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibAlternateName.h"
#include "model/KLibIndividu.h"
#include "model/KLibNom.h"
#include "model/KLibPrenom.h"
#include "queries/KLibRequeteAlternateNames.h"
#include "queries/KLibRequeteNom.h"
#include "queries/KLibRequetePrenoms.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

namespace {

// The given part and the surname part of a NAME value.
struct GedcomNamesParts {
  std::string given;
  std::string surname;
};

GedcomNamesParts GedcomNamesSplit(const std::string& value) {
  GedcomNamesParts parts;
  const size_t first = value.find('/');
  if (first == std::string::npos) {
    parts.given = value;
    return parts;
  }
  parts.given = value.substr(0, first);
  const size_t second = value.find('/', first + 1);
  if (second != std::string::npos) parts.surname = value.substr(first + 1, second - first - 1);
  return parts;
}

// The surname row written like text (found, else saved), as stored; CodeID 0 when it could not
// be written.
KLibNom GedcomNamesFindOrSaveNom(KLibDatabaseFiler* connection, const std::string& text) {
  KLibNom nom(connection, 0);
  nom.SetNom(text);
  KLibRequeteNom requete(connection, false);
  if (requete.CheckAndSave(nom) == 0) nom.SetCodeId(0);
  return nom;
}

// The surname ids of a SURN value (pieces separated by commas; blank pieces name nobody); their
// rows appended to rows when given.
std::vector<int> GedcomNamesSurnValue(KLibDatabaseFiler* connection, const std::string& value,
                                      std::vector<KLibNom>* rows = nullptr) {
  std::vector<std::string> pieces;
  SplitStringToVectorUTF8(pieces, StrTrim(value), ",");
  std::vector<int> ids;
  for (const std::string& piece : pieces) {
    const std::string text = StrTrim(piece);
    if (text.empty()) continue;
    KLibNom nom = GedcomNamesFindOrSaveNom(connection, text);
    if (nom.GetCodeId() == 0) continue;
    ids.push_back(nom.GetCodeId());
    if (rows != nullptr) rows->push_back(nom);
  }
  return ids;
}

// Appends to list the ids it does not hold yet; true when the list changed.
bool GedcomNamesAppendNew(std::vector<int>& list, const std::vector<int>& ids) {
  bool changed = false;
  for (int codeId : ids) {
    if (std::find(list.begin(), list.end(), codeId) != list.end()) continue;
    list.push_back(codeId);
    changed = true;
  }
  return changed;
}

}  // namespace

void KLibGedcomParser::ExtractQuotedNickname(std::string& text, std::string& nickname) {
  const size_t open = text.find('"');
  if (open == std::string::npos) return;
  const size_t close = text.find('"', open + 1);
  if (close == std::string::npos) return;
  nickname = text.substr(open + 1, close - open - 1);
  std::string rest = text.substr(0, open) + " " + text.substr(close + 1);
  TrimAndCollapseSpaces(rest);
  text = rest;
}

bool KLibGedcomParser::NamesTakeNickname(std::string& text, std::string& nickname) {
  if (mImportOptions->prenomUsuelMode != kGedcomNicknameQuoted) return false;
  std::string found;
  ExtractQuotedNickname(text, found);
  nickname = StrTrim(found);
  return !nickname.empty();
}

// ---- Main name ----

KLibGedcomParser::HandlerResult KLibGedcomParser::StartNomPrincipal() {
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return kFatal;
  GedcomNamesParts parts = GedcomNamesSplit(RestOfLine());
  std::string nickname;
  if (NamesTakeNickname(parts.given, nickname)) person->SetSurnom(nickname);

  const std::string given = StrTrim(parts.given);
  if (person->GetPrenoms().empty()) {
    person->SetPrenoms(given);
  } else if (mConnection != nullptr) {
    // The person keeps its first names; those of this line still join the dictionary.
    KLibRequetePrenoms requete(mConnection, false);
    if (requete.GetPrenomId(parts.given) == 0) {
      std::vector<std::string> pieces;
      SplitStringToVectorUTF8(pieces, parts.given, " ");
      for (const std::string& piece : pieces) {
        KLibPrenom prenom(mConnection, 0);
        prenom.Clear();
        prenom.SetPrenom(StrTrim(piece));
        // The first names are only gathered here: a failure was shown by the error policy.
        static_cast<void>(requete.FindOrCreate(&prenom));
      }
    }
  }
  mNames.surnameTexts.push_back(parts.surname);
  mCurrentState = &KLibGedcomParser::OnNomPrincipal;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnNomPrincipal() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnNomPrincipal, &KLibGedcomParser::EndNomPrincipal, result)) return result;
  ReadTag();
  SkipSpaces();
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr || mNames.surnameTexts.empty()) return kFatal;
  const int level = GetLevel();
  // Reading a value reads its continuation lines: the tag is kept first.
  const std::string tag = GetTag();

  if (tag == "GIVN") {
    std::string value = ReadValue(level, false);
    std::string nickname;
    if (NamesTakeNickname(value, nickname) && nickname != person->GetSurnom()) {
      const std::string current = person->GetSurnom();
      person->SetSurnom(StrTrim(current.empty() ? nickname : current + " " + nickname));
    }
    person->SetPrenoms(value);
    return kHandled;
  }
  if (tag == "SURN") {
    std::vector<KLibNom> rows;
    const std::vector<int> ids = GedcomNamesSurnValue(mConnection, RestOfLine(), &rows);
    std::vector<int> list;
    person->GetXrefNoms(list);
    if (GedcomNamesAppendNew(list, ids)) WarnIfFailed(person->LinkNoms(list, rows), "names write");
    return kHandled;
  }
  if (tag == "NICK") {
    person->SetSurnom(StrTrim(ReadValue(level, false)));
    return kHandled;
  }
  if (tag == "NSFX") {
    person->SetSuffixe(StrTrim(ReadValue(level, false)));
    return kHandled;
  }
  if (tag == "NPFX") {
    person->SetPrefixe(StrTrim(ReadValue(level, false)));
    return kHandled;
  }
  if (tag == "SPFX") {
    std::string particle = StrTrim(ReadValue(level, false));
    std::replace(particle.begin(), particle.end(), ',', ' ');
    NamesApplyParticle(*person, particle);
    return kHandled;
  }
  if (tag == "_MARNM") {
    KLibAlternateName married(mConnection, 0);
    married.SetXRefIndividu(person->GetCodeId());
    mPersons.withAlternateNames.insert(person->GetCodeId());
    married.SetType(eAlternateNameMarriage);
    if (!married.Save()) {
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> married name not written ( %s )", GetLineNumber(),
                                            GetLine().c_str()));
      ReadValue(level, false);
      return kHandled;
    }
    married.SetNoms(StrTrim(ReadValue(level, false)));
    return kHandled;
  }
  if (tag == "SOUR") {
    mExpectedLevel = level + 1;
    PushState(&KLibGedcomParser::OnNomPrincipal);
    return ReadXref() ? StartCitationIndividu() : StartSource();
  }
  return EndStateGoToUnknownSection(level, &KLibGedcomParser::OnNomPrincipal);
}

void KLibGedcomParser::NamesApplyParticle(KLibIndividu& person, const std::string& particle) {
  std::vector<int> list;
  person.GetXrefNoms(list);
  if (list.empty()) return;
  const int former = list.front();
  KLibNom nom(mConnection, former);
  if (StrTrim(nom.GetParticuleSeparee()) == particle) return;
  const KLibNom row = GedcomNamesFindOrSaveNom(mConnection, particle + " " + nom.GetNomSansParticule());
  const int replacement = row.GetCodeId();
  if (replacement == 0 || replacement == former) return;
  list.front() = replacement;
  if (!person.LinkNoms(list, {row})) return;
  KLibRequeteNom requeteNom(mConnection, false);
  std::vector<int> bearers;
  requeteNom.GetIndividusOfNom(former, bearers, eSexeIndetermine, true);
  // A name left behind unused is harmless; the error policy showed why.
  if (bearers.empty()) static_cast<void>(requeteNom.Delete(former));
}

bool KLibGedcomParser::EndNomPrincipal() {
  mNames.nextIsMain = false;
  if (mNames.surnameTexts.empty()) return false;
  const std::string text = StrTrim(mNames.surnameTexts.back());
  mNames.surnameTexts.pop_back();
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return false;
  if (mConnection == nullptr) return true;

  std::vector<int> list;
  person->GetXrefNoms(list);
  if (list.empty()) {
    // No SURN line: the slash surname, or the default surname when there is none.
    const KLibNom row = GedcomNamesFindOrSaveNom(mConnection, KLibNom::CheckNomVide(GetSession(), text));
    if (row.GetCodeId() != 0) WarnIfFailed(person->LinkNoms({row.GetCodeId()}, {row}), "names write");
  } else if (mHeader.sourceProgram == "GENEANET" && !text.empty()) {
    // This program writes the surnames in SURN in the reverse order of the slash surname.
    const KLibNom row = GedcomNamesFindOrSaveNom(mConnection, text);
    const int codeId = row.GetCodeId();
    if (codeId != 0 && std::find(list.begin(), list.end(), codeId) == list.end()) {
      list.push_back(codeId);
      std::reverse(list.begin(), list.end());
      WarnIfFailed(person->LinkNoms(list, {row}), "names write");
    }
  }
  // The links the person holds (it wrote them) give the surname columns.
  person->WriteNomsColumns();
  return true;
}

// ---- Alternate names ----

KLibGedcomParser::HandlerResult KLibGedcomParser::StartAlternateName() {
  KLibIndividu* person = TopContext().As<KLibIndividu>();
  if (person == nullptr) return kFatal;
  auto owned = std::make_unique<KLibAlternateName>(mConnection, 0);
  KLibAlternateName* alternate = owned.get();
  alternate->SetXRefIndividu(person->GetCodeId());
  mPersons.withAlternateNames.insert(person->GetCodeId());
  GedcomNamesParts parts = GedcomNamesSplit(RestOfLine());
  std::string nickname;
  if (NamesTakeNickname(parts.given, nickname)) alternate->SetSurnom(nickname);
  alternate->SetPrenoms(StrTrim(parts.given));
  PushContext(ContextEntry::Record(std::move(owned)));
  mNames.surnameTexts.push_back(StrTrim(parts.surname));
  // Saved at once: its surname links need its CodeID.
  if (mConnection != nullptr && !alternate->Save())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> alternate name not written ( %s )", GetLineNumber(),
                                          GetLine().c_str()));
  mCurrentState = &KLibGedcomParser::OnAlternateName;
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnAlternateName() {
  HandlerResult result = kHandled;
  if (HandleLevelChange(&KLibGedcomParser::OnAlternateName, &KLibGedcomParser::EndAlternateName, result))
    return result;
  ReadTag();
  SkipSpaces();
  KLibAlternateName* alternate = TopContext().As<KLibAlternateName>();
  if (alternate == nullptr || mNames.surnameTexts.empty()) return kFatal;
  const int level = GetLevel();
  const std::string tag = GetTag();

  if (tag == "GIVN") {
    std::string value = ReadValue(level, false);
    std::string nickname;
    if (NamesTakeNickname(value, nickname) && nickname != alternate->GetSurnom()) alternate->SetSurnom(nickname);
    alternate->SetPrenoms(value);
  } else if (tag == "SURN") {
    const std::vector<int> ids = GedcomNamesSurnValue(mConnection, RestOfLine());
    std::vector<int> list = alternate->GetNomsIds();
    if (alternate->GetCodeId() != 0 && GedcomNamesAppendNew(list, ids)) {
      KLibRequeteAlternateNames requete(mConnection, false);
      requete.SetNoms(list, alternate->GetCodeId());
    }
  } else if (tag == "NICK") {
    alternate->SetSurnom(StrTrim(ReadValue(level, false)));
  } else if (tag == "NSFX") {
    alternate->SetSuffixe(StrTrim(ReadValue(level, false)));
  } else if (tag == "NPFX") {
    alternate->SetPrefixe(StrTrim(ReadValue(level, false)));
  } else if (tag == "TYPE") {
    const std::string value = StrTrim(ReadValue(level, false));
    EKLibAlternateNameType type = AlternateNameTypeFromGedcom(value);
    // This program writes the birth name as a maiden name.
    if (mHeader.sourceProgram == "SYNIUMFAMILYTREE" && type == eAlternateNameMaiden) type = eAlternateNameBirth;
    alternate->SetType(type);
    alternate->SetTypeString(type == eAlternateNameOther ? value : alternate->StrType());
  }
  // Other lines are passed over without a word; their sub-lines are skipped by the level rule.
  return kHandled;
}

bool KLibGedcomParser::EndAlternateName() {
  std::string text;
  const bool hasText = !mNames.surnameTexts.empty();
  if (hasText) {
    text = mNames.surnameTexts.back();
    mNames.surnameTexts.pop_back();
  }
  std::unique_ptr<KLibAlternateName> alternate = PopContext().TakeAs<KLibAlternateName>();
  if (!alternate) return false;
  if (!hasText) return false;
  if (mConnection == nullptr) return true;
  if (alternate->GetCodeId() != 0 && alternate->GetNomsIds().empty() && !text.empty()) alternate->SetNoms(text);
  WarnIfFailed(alternate->Save(), "alternate name write");
  return true;
}
