// The state machine of the GEDCOM parse pass: the level rule, the state and context stacks,
// the top-level dispatch, the header, unknown sections and cross-reference identifiers.

#include <cstdlib>

#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomParser.h"
#include "model/KLibObjetDb.h"
#include "queries/KLibRequete.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"
#include "sqlite/SQLiteException.h"
#include "sqlite/SQLiteStatement.h"

bool KLibGedcomParser::CheckLineWellFormed() {
  ReadLevel();
  if (mLevel == -1 || !SkipSpaces()) {
    mFatalError = 1;
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> malformed GEDCOM ( %s ) ", mLineNumber,
                                          mLine.c_str()));
    return false;
  }
  return true;
}

int KLibGedcomParser::HandBackLine() {
  RewindLine();
  if (!PopState(false)) return 1;
  return (this->*mCurrentState)();
}

bool KLibGedcomParser::HandleLevelChange(StateHandler self, ExitHook exitHook, int& result) {
  if (!CheckLineWellFormed()) {
    result = 1;
    return true;
  }
  if (mLevel < mExpectedLevel) {
    if (exitHook != nullptr && !(this->*exitHook)()) {
      result = 1;
      return true;
    }
    result = HandBackLine();
    return true;
  }
  if (mLevel > mExpectedLevel) {
    mExpectedLevel = mLevel;
    PushState(self);
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    RewindLine();
    result = OnUnknownSection();
    return true;
  }
  return false;
}

void KLibGedcomParser::PushState(StateHandler handler) { mStateStack.push_back(handler); }

bool KLibGedcomParser::PopState(bool keepLevel) {
  if (mStateStack.empty()) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> StateStack.Pop() on empty storage ( %s )",
                                          mLineNumber, mLine.c_str()));
    return false;
  }
  if (!keepLevel) --mExpectedLevel;
  mCurrentState = mStateStack.back();
  mStateStack.pop_back();
  return true;
}

void KLibGedcomParser::PushContext(const ContextEntry& entry) { mContextStack.push_back(entry); }

KLibGedcomParser::ContextEntry KLibGedcomParser::PopContext() {
  if (mContextStack.empty()) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> ContextStack.Pop() on empty storage ( %s )",
                                          mLineNumber, mLine.c_str()));
    return ContextEntry::Null();
  }
  ContextEntry entry = mContextStack.back();
  mContextStack.pop_back();
  return entry;
}

KLibGedcomParser::ContextEntry KLibGedcomParser::TopContext() {
  if (mContextStack.empty()) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> ContextStack.Top() on empty storage ( %s )",
                                          mLineNumber, mLine.c_str()));
    return ContextEntry::Null();
  }
  return mContextStack.back();
}

int KLibGedcomParser::EndStateGoToUnknownSection(int level, StateHandler returnState) {
  mExpectedLevel = level + 1;
  PushState(returnState);
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> EndStateGoToUnknownSection ( %s )",
                                        mLineNumber, mTag.c_str(), mLine.c_str()));
  return 0;
}

int KLibGedcomParser::OnUnknownSection() {
  if (!CheckLineWellFormed()) return 1;
  if (mLevel < mExpectedLevel) {
    return HandBackLine();
  }
  if (mLevel > mExpectedLevel) {
    mExpectedLevel = mLevel;
    PushState(&KLibGedcomParser::OnUnknownSection);
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    RewindLine();
    mReplayLine = true;
    return 0;
  }
  ReadTag();
  SkipSpaces();
  if (mTag == "SOUR") {
    // A citation of the nearest person or event; the rest of the section is its tail.
    mExpectedLevel = mLevel + 1;
    PushState(&KLibGedcomParser::OnCitationTail);
    return StartCitation();
  }
  ReadValue(mLevel, false);
  return 0;
}

KLibGedcomParser::StateHandler KLibGedcomParser::TopLevelRecordStart(const std::string& tag) const {
  // The record starts, one tag each:
  //   "INDI" persons, "FAM" families, "SOUR" sources, "NOTE" notes (blanks after the tag
  //   skipped first), "OBJE" and "_PHOTO" media, "REPO" repositories.
  // Each answers what the record start answers (0 for sources, media and repositories).
  if (tag == "NOTE") return &KLibGedcomParser::StartNoteRecord;
  if (tag == "SOUR") return &KLibGedcomParser::StartSource;
  if (tag == "REPO") return &KLibGedcomParser::StartRepository;
  if (tag == "OBJE" || tag == "_PHOTO") return &KLibGedcomParser::StartMediaRecord;
  if (tag == "FAM") return &KLibGedcomParser::StartUnion;
  if (tag == "INDI") return &KLibGedcomParser::StartIndividu;
  return nullptr;
}

int KLibGedcomParser::OnTopLevel() {
  if (!CheckLineWellFormed()) return 1;
  if (mLevel != 0) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <internal error> Reached toplevel with a non-zero level ( %s )",
                                          mLineNumber, mLine.c_str()));
    return 1;
  }
  mExpectedLevel = 0;
  if (ReadXref()) {
    SkipSpaces();
    ReadTag();
    if (StateHandler start = TopLevelRecordStart(mTag)) {
      mExpectedLevel = 1;
      PushState(&KLibGedcomParser::OnTopLevel);
      return (this->*start)();
    }
    return EndStateGoToUnknownSection(0, &KLibGedcomParser::OnTopLevel);
  }
  ReadTag();
  if (mTag == "HEAD") {
    mCurrentState = &KLibGedcomParser::OnHeader;
    return 0;
  }
  if (mTag == "TRLR") {
    mTrailerReached = true;
    return 0;
  }
  return EndStateGoToUnknownSection(0, &KLibGedcomParser::OnTopLevel);
}

int KLibGedcomParser::OnHeader() {
  if (!CheckLineWellFormed()) return 1;
  if (mLevel >= 1) {
    ReadTag();
    SkipSpaces();
    if (mTag == "CHAR") {
      mCharsetName = RestOfLine();
      TrimAndCollapseSpaces(mCharsetName);
      if (mEncoding.empty()) mEncoding = EncodingForCharValue(mCharsetName);
    } else if (mTag == "SOUR" && mLevel == 1) {
      mSourceProgram = RestOfLine();
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Gedcom generated with : %s", mLineNumber,
                                            mSourceProgram.c_str()));
      mSourceProgram = StrUCD(mSourceProgram);
      if (mSourceProgram.find("KELVORA") != std::string::npos) {
        mFromKelvora = true;
        mAbbrHoldsTitle = true;
      } else if (mSourceProgram.find("ROOTSMAGIC") != std::string::npos) {
        mAbbrHoldsTitle = true;
      }
      mExpectedLevel = 2;
      PushState(&KLibGedcomParser::OnHeader);
      mCurrentState = &KLibGedcomParser::OnHeaderSource;
    }
    return 0;
  }
  RewindLine();
  mCurrentState = &KLibGedcomParser::OnTopLevel;
  if (mSourceProgram.find("GSP") != std::string::npos && mEncoding.empty()) mEncoding = EncodingForCharValue("ANSI");
  if (mCharsetName.empty())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Gedcom with no CHAR encoding defined", mLineNumber));
  return OnTopLevel();
}

int KLibGedcomParser::OnHeaderSource() {
  if (!CheckLineWellFormed()) return 1;
  if (mLevel < mExpectedLevel) {
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  if (mTag == "VERS") {
    mSourceVersion = std::atoi(RestOfLine().c_str());
    if (mFromKelvora && mSourceVersion == 2017) mSourceVersion = 17;
  } else if (mTag == "CORP") {
    mSourceCorporation = RestOfLine();
  } else if (mTag == "NAME" && mSourceProgram.empty()) {
    mSourceProgram = StrUCD(RestOfLine());
  }
  return 0;
}

int KLibGedcomParser::GetCodeIdForXref(const std::string& xref, const std::string& table) {
  if (xref.size() <= 2 || xref.front() != '@' || xref.back() != '@') {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> Invalid reference found : '%s'", mLineNumber,
                                          xref.c_str()));
    return 0;
  }
  const std::string key = table + "_" + xref;
  auto it = mXrefMap.find(key);
  if (it != mXrefMap.end()) return it->second;
  const int codeId = mRequete ? mRequete->GetNextId(table) : 0;
  mXrefMap[key] = codeId;
  return codeId;
}

bool KLibGedcomParser::CreateEmptyIndividu(int codeId) {
  if (mPersonDefined.count(codeId) != 0) return false;
  if (mConnection != nullptr) {
    try {
      KLibCachedStatement cached = mConnection->GetStatement(
          "gedCreateEmptyIndi",
          "INSERT INTO Individus ( CodeID, DateCreation, DateModification, Sexe ) "
          "VALUES ( ?, datetime('now'), datetime('now'), 63 )");
      SQLiteStatement* statement = cached.GetStatement();
      statement->BindInt(1, codeId);
      statement->Execute();
    } catch (SQLiteException& exception) {
      exception.Show("KompexSQLiteException");
    }
  }
  mPersonDefined[codeId] = false;
  return true;
}

bool KLibGedcomParser::FindTagParams(const std::string& tag, EKLibPreparseType kind, KLibGedcomParamsTags& out) const {
  if (mTagParams == nullptr) return false;
  for (const KLibGedcomParamsTags& params : *mTagParams) {
    if (params.kind == kind && params.tag == tag) {
      out = params;
      return true;
    }
  }
  return false;
}
