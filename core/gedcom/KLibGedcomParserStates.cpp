// The state machine of the GEDCOM parse pass: the level rule, the state and context stacks,
// the top-level dispatch, the header, unknown sections and cross-reference identifiers.

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "database/KLibConnection.h"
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
  if (GetLevel() == -1 || !SkipSpaces()) {
    mFatalError = kFatalMalformedLine;
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> malformed GEDCOM ( %s ) ", GetLineNumber(),
                                          GetLine().c_str()));
    return false;
  }
  return true;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::HandBackLine() {
  RewindLine();
  if (!PopState(false)) return kFatal;
  return (this->*mCurrentState)();
}

bool KLibGedcomParser::HandleLevelChange(StateHandler self, ExitHook exitHook, HandlerResult& result) {
  if (!CheckLineWellFormed()) {
    result = kFatal;
    return true;
  }
  if (GetLevel() < mExpectedLevel) {
    if (exitHook != nullptr && !(this->*exitHook)()) {
      result = kFatal;
      return true;
    }
    result = HandBackLine();
    return true;
  }
  if (GetLevel() > mExpectedLevel) {
    mExpectedLevel = GetLevel();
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
                                          GetLineNumber(), GetLine().c_str()));
    return false;
  }
  if (!keepLevel) --mExpectedLevel;
  mCurrentState = mStateStack.back();
  mStateStack.pop_back();
  return true;
}

void KLibGedcomParser::PushContext(ContextEntry entry) { mContextStack.push_back(std::move(entry)); }

KLibGedcomParser::ContextEntry KLibGedcomParser::PopContext() {
  if (mContextStack.empty()) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> ContextStack.Pop() on empty storage ( %s )",
                                          GetLineNumber(), GetLine().c_str()));
    return ContextEntry::Null();
  }
  ContextEntry entry = std::move(mContextStack.back());
  mContextStack.pop_back();
  return entry;
}

const KLibGedcomParser::ContextEntry& KLibGedcomParser::TopContext() {
  if (mContextStack.empty()) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> ContextStack.Top() on empty storage ( %s )",
                                          GetLineNumber(), GetLine().c_str()));
    static const ContextEntry kNoEntry;
    return kNoEntry;
  }
  return mContextStack.back();
}

void KLibGedcomParser::GoDeeper(StateHandler returnState, StateHandler handler) {
  mExpectedLevel = GetLevel() + 1;
  PushState(returnState);
  if (handler != nullptr) mCurrentState = handler;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::EndStateGoToUnknownSection(int level, StateHandler returnState) {
  mExpectedLevel = level + 1;
  PushState(returnState);
  mCurrentState = &KLibGedcomParser::OnUnknownSection;
  AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Ignored tag %s -> EndStateGoToUnknownSection ( %s )",
                                        GetLineNumber(), GetTag().c_str(), GetLine().c_str()));
  return kHandled;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnUnknownSection() {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() < mExpectedLevel) {
    return HandBackLine();
  }
  if (GetLevel() > mExpectedLevel) {
    mExpectedLevel = GetLevel();
    PushState(&KLibGedcomParser::OnUnknownSection);
    mCurrentState = &KLibGedcomParser::OnUnknownSection;
    mReader.UnreadLine();
    return kHandled;
  }
  ReadTag();
  SkipSpaces();
  if (GetTag() == "SOUR") {
    // A citation of the nearest person or event; the rest of the section is its tail.
    GoDeeper(&KLibGedcomParser::OnCitationTail, nullptr);
    return StartCitation();
  }
  ReadValue(GetLevel(), false);
  return kHandled;
}

KLibGedcomParser::StateHandler KLibGedcomParser::TopLevelRecordStart(const std::string& tag) const {
  // The record starts, one tag each:
  //   "INDI" persons, "FAM" families, "SOUR" sources, "NOTE" notes (blanks after the tag
  //   skipped first), "OBJE" and "_PHOTO" media, "REPO" repositories.
  // Each answers what the record start answers (kHandled for sources, media and repositories).
  if (tag == "NOTE") return &KLibGedcomParser::StartNoteRecord;
  if (tag == "SOUR") return &KLibGedcomParser::StartSource;
  if (tag == "REPO") return &KLibGedcomParser::StartRepository;
  if (tag == "OBJE" || tag == "_PHOTO") return &KLibGedcomParser::StartMediaRecord;
  if (tag == "FAM") return &KLibGedcomParser::StartUnion;
  if (tag == "INDI") return &KLibGedcomParser::StartIndividu;
  return nullptr;
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnTopLevel() {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() != 0) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <internal error> Reached toplevel with a non-zero level ( %s )",
                                          GetLineNumber(), GetLine().c_str()));
    return kFatal;
  }
  mExpectedLevel = 0;
  if (ReadXref()) {
    SkipSpaces();
    ReadTag();
    if (StateHandler start = TopLevelRecordStart(GetTag())) {
      mExpectedLevel = 1;
      PushState(&KLibGedcomParser::OnTopLevel);
      return (this->*start)();
    }
    return EndStateGoToUnknownSection(0, &KLibGedcomParser::OnTopLevel);
  }
  ReadTag();
  if (GetTag() == "HEAD") {
    mCurrentState = &KLibGedcomParser::OnHeader;
    return kHandled;
  }
  if (GetTag() == "TRLR") {
    mReader.SetTrailerReached(true);
    return kHandled;
  }
  return EndStateGoToUnknownSection(0, &KLibGedcomParser::OnTopLevel);
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnHeader() {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() >= 1) {
    ReadTag();
    SkipSpaces();
    if (GetTag() == "CHAR") {
      mHeader.charsetName = RestOfLine();
      TrimAndCollapseSpaces(mHeader.charsetName);
      if (GetEncoding().empty()) SetEncoding(EncodingForCharValue(mHeader.charsetName));
    } else if (GetTag() == "SOUR" && GetLevel() == 1) {
      mHeader.sourceProgram = RestOfLine();
      AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Gedcom generated with : %s", GetLineNumber(),
                                            mHeader.sourceProgram.c_str()));
      mHeader.sourceProgram = StrUCD(mHeader.sourceProgram);
      if (mHeader.sourceProgram.find("KELVORA") != std::string::npos) {
        mHeader.fromKelvora = true;
        mHeader.abbrHoldsTitle = true;
      } else if (mHeader.sourceProgram.find("ROOTSMAGIC") != std::string::npos) {
        mHeader.abbrHoldsTitle = true;
      }
      mExpectedLevel = 2;
      PushState(&KLibGedcomParser::OnHeader);
      mCurrentState = &KLibGedcomParser::OnHeaderSource;
    }
    return kHandled;
  }
  RewindLine();
  mCurrentState = &KLibGedcomParser::OnTopLevel;
  if (mHeader.sourceProgram.find("GSP") != std::string::npos && GetEncoding().empty())
    SetEncoding(EncodingForCharValue("ANSI"));
  if (mHeader.charsetName.empty())
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Gedcom with no CHAR encoding defined", GetLineNumber()));
  return OnTopLevel();
}

KLibGedcomParser::HandlerResult KLibGedcomParser::OnHeaderSource() {
  if (!CheckLineWellFormed()) return kFatal;
  if (GetLevel() < mExpectedLevel) {
    return HandBackLine();
  }
  ReadTag();
  SkipSpaces();
  if (GetTag() == "VERS") {
    mHeader.sourceVersion = std::atoi(RestOfLine().c_str());
    if (mHeader.fromKelvora && mHeader.sourceVersion == 2017) mHeader.sourceVersion = 17;
  } else if (GetTag() == "CORP") {
    mHeader.sourceCorporation = RestOfLine();
  } else if (GetTag() == "NAME" && mHeader.sourceProgram.empty()) {
    mHeader.sourceProgram = StrUCD(RestOfLine());
  }
  return kHandled;
}

int KLibGedcomParser::GetCodeIdForXref(const std::string& xref, const std::string& table) {
  if (xref.size() <= 2 || xref.front() != '@' || xref.back() != '@') {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> Invalid reference found : '%s'", GetLineNumber(),
                                          xref.c_str()));
    return 0;
  }
  const std::string key = table + "_" + xref;
  auto it = mXrefMap.find(key);
  if (it != mXrefMap.end()) return it->second;
  const int codeId = XrefIdsNext(table);
  mXrefMap[key] = codeId;
  return codeId;
}

// ---- CodeIDs of new identifiers ----
// Each table's largest CodeID is read once, when its first new identifier comes; from then on
// the update hook of the connection follows the rows the import inserts into it (with or
// without a CodeID of their own), so that the next identifier gets the next free CodeID
// without a query. A CodeID handed out counts as taken before its row is written. When the
// largest row of a table is deleted, its largest CodeID is read again (the ids the family
// file gives next go down with it, never below a CodeID handed out whose row is not written).

void KLibGedcomParser::XrefIdsHook() {
  sqlite3* handle = mConnection != nullptr ? mConnection->GetDatabaseHandle() : nullptr;
  if (handle == nullptr || mXrefIds.hooked) return;
  sqlite3_update_hook(handle, &KLibGedcomParser::XrefIdsOnRowChange, this);
  mXrefIds.hooked = true;
}

int KLibGedcomParser::XrefIdsNext(const std::string& table) {
  if (!mRequete) return 0;
  XrefIdsHook();
  auto found = mXrefIds.last.find(table);
  if (found == mXrefIds.last.end()) found = mXrefIds.last.emplace(table, XrefIdsTable{}).first;
  XrefIdsTable& ids = found->second;
  if (!ids.read || ids.stale || !mXrefIds.hooked) {
    const int next = mRequete->GetNextId(table);
    if (next <= 0) return 0;
    ids.largest = std::max(next - 1, ids.pending.empty() ? 0 : *ids.pending.rbegin());
    ids.read = true;
    ids.stale = false;
  }
  ids.pending.insert(++ids.largest);
  return ids.largest;
}

void KLibGedcomParser::XrefIdsOnRowChange(void* context, int operation, const char*, const char* table,
                                          sqlite3_int64 rowid) {
  auto* parser = static_cast<KLibGedcomParser*>(context);
  // A source row removed (a merge) is written no more.
  if (operation == SQLITE_DELETE && std::strcmp(table, "Sources") == 0)
    parser->mSources.written.erase(static_cast<int>(rowid));
  const auto found = parser->mXrefIds.last.find(table);
  if (found == parser->mXrefIds.last.end()) return;
  XrefIdsTable& ids = found->second;
  if (operation == SQLITE_DELETE) {
    if (rowid >= ids.largest) ids.stale = true;
    return;
  }
  ids.pending.erase(static_cast<int>(rowid));
  if (rowid > ids.largest) ids.largest = static_cast<int>(rowid);
}

void KLibGedcomParser::XrefIdsStop() {
  if (mXrefIds.hooked && mConnection != nullptr) {
    sqlite3* handle = mConnection->GetDatabaseHandle();
    // Another parser's hook set since stays in place.
    void* previous = handle != nullptr ? sqlite3_update_hook(handle, nullptr, nullptr) : nullptr;
    if (previous != nullptr && previous != this)
      sqlite3_update_hook(handle, &KLibGedcomParser::XrefIdsOnRowChange, previous);
  }
  mXrefIds.hooked = false;
  mXrefIds.last.clear();
  mSources.written.clear();
}

bool KLibGedcomParser::CreateEmptyIndividu(int codeId) {
  if (mPersons.defined.count(codeId) != 0) return false;
  if (mConnection != nullptr) {
    try {
      KLibCachedStatement cached = KLibConnectionOf(mConnection)->GetStatement(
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
  mPersons.defined[codeId] = false;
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
