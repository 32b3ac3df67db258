// The pre-parse pass of the GEDCOM import: one line per step, no database writes.

#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomCodes.h"
#include "gedcom/KLibGedcomParser.h"
#include "gedcom/KLibGedcomTagLabels.h"
#include "gedcom/KLibGedzExtractor.h"
#include "gedcom/KLibLocaliseLieuGedcom.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteLieu.h"
#include "session/KLibFileServices.h"
#include "session/KLibStringCase.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringTrim.h"

namespace {

bool GedcomPreparseIsEventTag(const std::string& tag) {
  return IsTagInList(tag, kGedcomIndividualEventTags) || IsTagInList(tag, kGedcomUnionEventTags);
}

}  // namespace

int KLibGedcomParser::InitPreparse() {
  mPreparseStep = &KLibGedcomParser::PreparseStart;
  if (GetPathExtensionLowercase(mInputPath) == "gdz") {
    mPreparseStep = &KLibGedcomParser::GedzOpenArchive;
    AddConsoleMessage(3, "Detected GEDZ file");
  }
  return 0;
}

int KLibGedcomParser::GedzOpenArchive() {
  mGedz = std::make_unique<KLibGedzExtractor>([this](const std::string& message) { AddConsoleMessage(3, message); });
  // Without a family file there is no package folder to unpack into.
  const std::string package = mConnection != nullptr ? mConnection->GetPackagePath() : std::string();
  if (package.empty()) {
    AddConsoleMessage(3, "<fatal error> Could not open zip file");
    mGedz.reset();
    return 2;
  }
  const int opened = mGedz->OpenArchive(mInputPath, package);
  mExtractDir = mGedz->GetExtractDir();
  if (opened != 3) {
    mGedz.reset();
    return 2;
  }
  mPreparseStep = &KLibGedcomParser::GedzExtractEntry;
  return 3;
}

int KLibGedcomParser::GedzExtractEntry() {
  ReportProgress();
  if (!mGedz) return 2;
  if (!mGedz->ExtractEntry()) return GedzFinish();
  return 3;
}

int KLibGedcomParser::GedzFinish() {
  if (!mGedz) return 2;
  const int answer = mGedz->Finish();
  if (answer == 3) {
    mInputPath = mGedz->GetGedcomPath();
    // The media files come with the archive: they are looked for in the extraction folder,
    // and the import window offers no other.
    mImportOptions->mediaFolder = mExtractDir;
    mImportOptions->askMediaFolder = false;
    mPreparseStep = &KLibGedcomParser::PreparseStart;
  }
  mGedz.reset();
  return answer == 3 ? 3 : 2;
}

int KLibGedcomParser::PreparseStep() {
  if (mCallback != nullptr && mCallback->IsCancelled()) return 1;
  if (mPreparseStep == nullptr) return 2;
  return (this->*mPreparseStep)();
}

int KLibGedcomParser::PreparseStart() {
  if (mCallback != nullptr) mCallback->OnBegin(mProgress);
  if (!OpenInput()) {
    AddConsoleMessage(3, "<fatal error> Reading file failed");
    mFatalError = 10;
    return 2;
  }
  DetectByteOrderMark(mFile);
  DetectEndOfLine(mFile);
  std::fseek(mFile, 0, SEEK_END);
  const long size = std::ftell(mFile);
  mFileSize = size > 0 ? size : 0;
  std::rewind(mFile);
  if (mFatalError != 0) {
    CloseImportLog();
    if (mCallback != nullptr) mCallback->OnFail(mProgress);
    return 2;
  }
  AddConsoleMessage(3, "[ Begin GEDCOM pre-parsing ]");

  if (mRequete) {
    // The comparison keys of the sources, repositories and places already in the family file,
    // so that equal records of the GEDCOM merge into them.
    LoadSourceAndRepositoryKeys();
    if (mRequete->Count("Lieux") > 0) KLibRequeteLieu(mConnection, false).GetLieuxParCle(mLieuKeys);
    if (mRequete->Count("Individus") > 0) {
      std::vector<int> ids;
      mRequete->GetCodeIDs(ids, "Individus", {});
      for (int id : ids) mPersonDefined[id] = true;
    }
    if (mRequete->Count("Evenements") > 0) {
      std::vector<int> ids;
      mRequete->GetCodeIDs(ids, "Evenements", {});
      mEventIds.insert(mEventIds.end(), ids.begin(), ids.end());
    }
  }

  mLastReportClock = std::clock();
  mHeaderDone = false;
  mPreparseTypeStack.clear();
  mPreviousLevel = -1;
  mPreparseType = kPreparseTypeOther;
  for (int i = 0; i < mBomLength; ++i) {
    if (std::fgetc(mFile) == EOF) break;
    ++mBytesRead;
  }
  ReadLine();
  if (mPreparseResults != nullptr) {
    mPreparseResults->nbIndividus = 0;
    mPreparseResults->nbUnions = 0;
    mPreparseResults->nbSources = 0;
    mPreparseResults->nbMedias = 0;
  }
  mPreparseStep = &KLibGedcomParser::PreparseGedcomRecord;
  return 3;
}

bool KLibGedcomParser::PreparseListTag(EKLibPreparseType parentType, int32_t fixedAction, bool gather,
                                       const std::string& value) {
  const KLibGedcomTagKey key(parentType, mTag);
  if (mPreparseResults != nullptr && mPreparseResults->tags.count(key) != 0) {
    // Listed already: its sub-lines are examined as ordinary lines, in its parent's context.
    mPreparseType = parentType;
    return true;
  }
  if (mPreparseResults == nullptr) return false;
  auto* entry = new KLibGedcomTag;
  entry->tag = mTag;
  entry->label = GetGedcomTagLabel(GetSession(), mTag);
  if (!gather) {
    entry->action = fixedAction;
    mPreparseResults->tags[key] = entry;
    return false;
  }
  mPreparseType = kPreparseTypeOther;
  entry->samples = mLine;
  const int listedLevel = mLevel;
  bool hasSubLines = false;
  while (ReadLine()) {
    ReadLevel();
    SkipSpaces();
    ReadTag();
    if (mLevel <= listedLevel) {
      RewindLine();
      mReplayLine = true;
      break;
    }
    entry->samples += '\n';
    entry->samples += mLine;
    hasSubLines = true;
  }
  if (hasSubLines) {
    entry->action = parentType == kPreparseTypePerson || parentType == kPreparseTypeUnion ? kGedcomTagActionEvent
                                                                                          : kGedcomTagActionNote;
  } else if (StrTrim(value).empty()) {
    entry->action = kGedcomTagActionDoNotImport;
  } else if (parentType == kPreparseTypePerson) {
    entry->action = kGedcomTagActionPersonalHeading;
  } else if (parentType == kPreparseTypeUnion) {
    entry->action = kGedcomTagActionEvent;
  } else {
    entry->action = kGedcomTagActionNote;
  }
  mPreparseResults->tags[key] = entry;
  return false;
}

int KLibGedcomParser::PreparseGedcomRecord() {
  if (!ReadLine()) return 0;
  if (!mFailedConverter.empty()) {
    if (mCallback != nullptr) mCallback->OnFail(mProgress);
    return 2;
  }
  ReportProgress();
  if (ReadLevel() < 0) return 3;
  SkipSpaces();
  const int lineNumber = mLineNumber;

  if (!mHeaderDone) {
    if (mLevel >= 1) {
      ReadTag();
      SkipSpaces();
      const std::string value = RestOfLine();
      if (mTag == "SOUR") {
        mSourceProgram = value;
        if (mPreparseResults != nullptr) mPreparseResults->sourceProgram = value;
        mFromKelvora = StrUCD(value).find("KELVORA") != std::string::npos;
      } else if (mTag == "CHAR") {
        mCharValue = StrUCD(value);
        TrimAndCollapseSpaces(mCharValue);
        if (mEncoding.empty()) mEncoding = EncodingForCharValue(mCharValue);
        if (mEncoding.empty())
          AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Unknown character set : '%s' , use ANSEL, "
                                                "MACINTOSH, ANSI or UTF-8",
                                                lineNumber, mCharValue.c_str()));
        else
          AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Charset detected %s iconv transcode into %s", lineNumber,
                                                mCharValue.c_str(), mEncoding.c_str()));
      }
      return 3;
    }
    mHeaderDone = true;
  }

  // Level continuity.
  const int previous = mPreviousLevel;
  const int level = mLevel;
  if (level > previous + 1) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Current Level %d must be continous to %d", lineNumber,
                                          level, previous));
    return 3;
  }
  if (level == previous + 1) {
    mPreparseTypeStack.push_back(mPreparseType);
  } else {
    for (int i = level; i < previous && !mPreparseTypeStack.empty(); ++i) mPreparseTypeStack.pop_back();
  }
  mPreviousLevel = level;

  // Record lines.
  if (ReadXref() || level == 0) {
    SkipSpaces();
    ReadTag();
    if (mTag == "INDI") {
      if (mPreparseResults != nullptr) ++mPreparseResults->nbIndividus;
      mPreparseType = kPreparseTypePerson;
    } else if (mTag == "FAM") {
      if (mPreparseResults != nullptr) ++mPreparseResults->nbUnions;
      mPreparseType = kPreparseTypeUnion;
    } else if (mTag == "SOUR") {
      if (mPreparseResults != nullptr) ++mPreparseResults->nbSources;
      mPreparseType = kPreparseTypeSource;
    } else if (mTag == "OBJE") {
      if (mPreparseResults != nullptr) ++mPreparseResults->nbMedias;
      mPreparseType = kPreparseTypeMedia;
    } else if (mTag == "REPO") {
      mPreparseType = kPreparseTypeRepository;
    } else if (mTag == "TRLR") {
      mTrailerReached = true;
      return 0;
    } else {
      mPreparseType = kPreparseTypeOther;
    }
    return 3;
  }

  // Every other line.
  SkipSpaces();
  ReadTag();
  SkipSpaces();
  const std::string value = RestOfLine();
  const EKLibPreparseType parent = mPreparseTypeStack.empty() ? kPreparseTypeOther : mPreparseTypeStack.back();

  bool ownType = false;
  if (mTag == "RESI" && parent == kPreparseTypePerson) {
    if (PreparseListTag(parent, kGedcomTagActionEvent, false, value)) return 3;
  } else if (mTag == "RELI" && parent == kPreparseTypeEvent) {
    if (PreparseListTag(parent, kGedcomTagActionNote, false, value)) return 3;
    ownType = true;
  }
  if (!ownType) {
    const bool unknown = !IsTagInList(mTag, kGedcomKnownTags) && !GedcomPreparseIsEventTag(mTag);
    const bool foreignAddress = mTag == "ADDR" && (parent == kPreparseTypeUnion || parent == kPreparseTypeSource ||
                                                   parent == kPreparseTypeMedia || parent == kPreparseTypeEvent);
    if ((unknown && parent != kPreparseTypeOther) || foreignAddress) {
      PreparseListTag(parent, kGedcomTagActionEvent, true, value);
      return 3;
    }
    // Sample places for the place options of the import window (not for this program's own
    // files, whose places are already split). Without a family file there is no splitter.
    if (!mFromKelvora && mTag == "PLAC" && mPlaceSplitter && mPreparseResults != nullptr &&
        mPreparseResults->lieux.size() < 20) {
      auto* sample = new KLibGedcomLieu;
      sample->lieu = value;
      KLibLocaliseLieuGedcom::Parts parts;
      mPlaceSplitter->Localise(parts, value);
      auto part = [&parts](const char* key) {
        const auto found = parts.find(key);
        return found != parts.end() ? found->second : std::string();
      };
      sample->commune = part("Commune");
      sample->codePostal = part("codePostal");
      sample->departement = part("Departement");
      sample->region = part("Region");
      sample->pays = part("Pays");
      sample->subdivision = part("subdivision");
      mPreparseResults->lieux.push_back(sample);
    }
    if (mTag == "TRLR") {
      mTrailerReached = true;
      return 0;
    }
  }
  if (GedcomPreparseIsEventTag(mTag))
    mPreparseType = kPreparseTypeEvent;
  else if (mTag == "SOUR" && (value.empty() || value[0] != '@'))
    mPreparseType = kPreparseTypeSource;
  else if (mTag == "OBJE" && (value.empty() || value[0] != '@'))
    mPreparseType = kPreparseTypeMedia;
  else
    mPreparseType = kPreparseTypeOther;
  return 3;
}

int KLibGedcomParser::EndPreparse() {
  if (mTag != "TRLR") {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> EOF reached with no TRLR tag", mLineNumber));
    CloseImportLog();
    return 2;
  }
  auto& progress = *mProgress;
  auto putIfAbsent = [&progress](const char* key, int value) {
    if (progress.find(key) == progress.end()) progress[key] = value;
  };
  putIfAbsent(kImpExpProgressTotalIndis, mPreparseResults ? mPreparseResults->nbIndividus : 0);
  putIfAbsent(kImpExpProgressTotalUnions, mPreparseResults ? mPreparseResults->nbUnions : 0);
  putIfAbsent(kImpExpProgressTotalSources, mPreparseResults ? mPreparseResults->nbSources : 0);
  putIfAbsent(kImpExpProgressTotalMedias, mPreparseResults ? mPreparseResults->nbMedias : 0);
  putIfAbsent(kImpExpProgressCurrentIndis, 0);
  putIfAbsent(kImpExpProgressCurrentUnions, 0);
  putIfAbsent(kImpExpProgressCurrentSources, 0);
  putIfAbsent(kImpExpProgressCurrentMedias, 0);

  mReplayLine = false;
  mBytesRead = 0;
  mIndividuCount = mUnionCount = mSourceCount = mMediaCount = 0;
  mLineNumber = 0;
  if (mFile != nullptr) std::rewind(mFile);
  mRawLine.clear();
  mLine.clear();
  mCursor = 0;
  mTag.clear();
  mTrailerReached = false;
  mExpectedLevel = 0;
  mCurrentState = &KLibGedcomParser::OnTopLevel;
  AddConsoleMessage(3, "[ End GEDCOM pre-parsing = ]");
  if (mCallback != nullptr) mCallback->OnEnd(mProgress);
  return 0;
}
