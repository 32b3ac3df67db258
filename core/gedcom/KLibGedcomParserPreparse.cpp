// The pre-parse pass of the GEDCOM import: one line per step, no database writes.

#include <utility>

#include "database/KLibDatabaseFiler.h"
#include "gedcom/KLibGedcomCodes.h"
#include "gedcom/KLibGedcomParser.h"
#include "gedcom/KLibGedcomTagLabels.h"
#include "gedcom/KLibGedzExtractor.h"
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

void KLibGedcomParser::InitPreparse() {
  mPreparse.step = &KLibGedcomParser::PreparseStart;
  if (GetPathExtensionLowercase(mInputPath) == "gdz") {
    mPreparse.step = &KLibGedcomParser::GedzOpenArchive;
    AddConsoleMessage(3, "Detected GEDZ file");
  }
}

EKLibGedcomStep KLibGedcomParser::GedzOpenArchive() {
  mPreparse.gedz =
      std::make_unique<KLibGedzExtractor>([this](const std::string& message) { AddConsoleMessage(3, message); });
  // Without a family file there is no package folder to unpack into.
  const std::string package = mConnection != nullptr ? mConnection->GetPackagePath() : std::string();
  if (package.empty()) {
    AddConsoleMessage(3, "<fatal error> Could not open zip file");
    mPreparse.gedz.reset();
    return kGedcomStepFailed;
  }
  const EKLibGedcomStep opened = mPreparse.gedz->OpenArchive(mInputPath, package);
  mPreparse.extractDir = mPreparse.gedz->GetExtractDir();
  if (opened != kGedcomStepGoOn) {
    mPreparse.gedz.reset();
    return kGedcomStepFailed;
  }
  mPreparse.step = &KLibGedcomParser::GedzExtractEntry;
  return kGedcomStepGoOn;
}

EKLibGedcomStep KLibGedcomParser::GedzExtractEntry() {
  ReportProgress();
  if (!mPreparse.gedz) return kGedcomStepFailed;
  if (!mPreparse.gedz->ExtractEntry()) return GedzFinish();
  return kGedcomStepGoOn;
}

EKLibGedcomStep KLibGedcomParser::GedzFinish() {
  if (!mPreparse.gedz) return kGedcomStepFailed;
  const EKLibGedcomStep answer = mPreparse.gedz->Finish();
  if (answer == kGedcomStepGoOn) {
    mInputPath = mPreparse.gedz->GetGedcomPath();
    // The media files come with the archive: they are looked for in the extraction folder,
    // and the import window offers no other.
    mImportOptions->mediaFolder = mPreparse.extractDir;
    mImportOptions->askMediaFolder = false;
    mPreparse.step = &KLibGedcomParser::PreparseStart;
  }
  mPreparse.gedz.reset();
  return answer == kGedcomStepGoOn ? kGedcomStepGoOn : kGedcomStepFailed;
}

EKLibGedcomStep KLibGedcomParser::PreparseStep() {
  if (mCallback != nullptr && mCallback->IsCancelled()) return kGedcomStepCancelled;
  if (mPreparse.step == nullptr) return kGedcomStepFailed;
  return (this->*mPreparse.step)();
}

EKLibGedcomStep KLibGedcomParser::PreparseStart() {
  if (mCallback != nullptr) mCallback->OnBegin(mProgress);
  if (!OpenInput()) {
    AddConsoleMessage(3, "<fatal error> Reading file failed");
    mFatalError = kFatalUnreadableInput;
    return kGedcomStepFailed;
  }
  DetectByteOrderMark();
  DetectEndOfLine();
  mReader.MeasureFileSize();
  if (GetFatalError() != kFatalNone) {
    CloseImportLog();
    if (mCallback != nullptr) mCallback->OnFail(mProgress);
    return kGedcomStepFailed;
  }
  AddConsoleMessage(3, "[ Begin GEDCOM pre-parsing ]");

  if (mRequete) {
    // The comparison keys of the sources, repositories and places already in the family file,
    // so that equal records of the GEDCOM merge into them.
    LoadSourceAndRepositoryKeys();
    if (mRequete->Count("Lieux") > 0) KLibRequeteLieu(mConnection, false).GetLieuxParCle(mPlaces.keys);
    if (mRequete->Count("Individus") > 0) {
      std::vector<int> ids;
      mRequete->GetCodeIDs(ids, "Individus", {});
      for (int id : ids) mPersons.defined[id] = true;
    }
    if (mRequete->Count("Evenements") > 0) {
      std::vector<int> ids;
      mRequete->GetCodeIDs(ids, "Evenements", {});
      mEvents.ids.insert(mEvents.ids.end(), ids.begin(), ids.end());
    }
  }

  RestartReportClocks();
  mPreparse.headerDone = false;
  mPreparse.typeStack.clear();
  mPreparse.previousLevel = -1;
  mPreparse.type = kPreparseTypeOther;
  mReader.SkipByteOrderMark();
  // The first line (the header's) is read here; the steps look at the lines after it.
  // An input without any line leaves the reader at its end, which the steps find.
  static_cast<void>(ReadLine());
  if (mPreparseResults != nullptr) {
    mPreparseResults->nbIndividus = 0;
    mPreparseResults->nbUnions = 0;
    mPreparseResults->nbSources = 0;
    mPreparseResults->nbMedias = 0;
  }
  mPreparse.step = &KLibGedcomParser::PreparseGedcomRecord;
  return kGedcomStepGoOn;
}

bool KLibGedcomParser::PreparseListTag(EKLibPreparseType parentType, EKLibGedcomTagAction fixedAction, bool gather,
                                       const std::string& value) {
  const KLibGedcomTagKey key(parentType, GetTag());
  if (mPreparseResults != nullptr && mPreparseResults->tags.count(key) != 0) {
    // Listed already: its sub-lines are examined as ordinary lines, in its parent's context.
    mPreparse.type = parentType;
    return true;
  }
  if (mPreparseResults == nullptr) return false;
  KLibGedcomTag entry;
  entry.tag = GetTag();
  entry.label = GetGedcomTagLabel(GetSession(), GetTag());
  if (!gather) {
    entry.action = fixedAction;
    mPreparseResults->tags[key] = std::move(entry);
    return false;
  }
  mPreparse.type = kPreparseTypeOther;
  entry.samples = GetLine();
  const int listedLevel = GetLevel();
  bool hasSubLines = false;
  while (ReadLine()) {
    ReadLevel();
    SkipSpaces();
    ReadTag();
    if (GetLevel() <= listedLevel) {
      mReader.UnreadLine();
      break;
    }
    entry.samples += '\n';
    entry.samples += GetLine();
    hasSubLines = true;
  }
  if (hasSubLines) {
    entry.action = parentType == kPreparseTypePerson || parentType == kPreparseTypeUnion ? kGedcomTagActionEvent
                                                                                         : kGedcomTagActionNote;
  } else if (StrTrim(value).empty()) {
    entry.action = kGedcomTagActionDoNotImport;
  } else if (parentType == kPreparseTypePerson) {
    entry.action = kGedcomTagActionPersonalHeading;
  } else if (parentType == kPreparseTypeUnion) {
    entry.action = kGedcomTagActionEvent;
  } else {
    entry.action = kGedcomTagActionNote;
  }
  mPreparseResults->tags[key] = std::move(entry);
  return false;
}

EKLibGedcomStep KLibGedcomParser::PreparseGedcomRecord() {
  if (!ReadLine()) return kGedcomStepDone;
  if (mReader.HasFailedConverter()) {
    if (mCallback != nullptr) mCallback->OnFail(mProgress);
    return kGedcomStepFailed;
  }
  ReportProgress();
  if (ReadLevel() < 0) return kGedcomStepGoOn;
  SkipSpaces();
  const int lineNumber = GetLineNumber();

  if (!mPreparse.headerDone) {
    if (GetLevel() >= 1) {
      ReadTag();
      SkipSpaces();
      const std::string value = RestOfLine();
      if (GetTag() == "SOUR") {
        mHeader.sourceProgram = value;
        if (mPreparseResults != nullptr) mPreparseResults->sourceProgram = value;
        mHeader.fromKelvora = StrUCD(value).find("KELVORA") != std::string::npos;
      } else if (GetTag() == "CHAR") {
        mPreparse.charValue = StrUCD(value);
        TrimAndCollapseSpaces(mPreparse.charValue);
        if (GetEncoding().empty()) SetEncoding(EncodingForCharValue(mPreparse.charValue));
        if (GetEncoding().empty())
          AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Unknown character set : '%s' , use ANSEL, "
                                                "MACINTOSH, ANSI or UTF-8",
                                                lineNumber, mPreparse.charValue.c_str()));
        else
          AddConsoleMessage(3, StringWithFormat("[Ligne %d] : Charset detected %s iconv transcode into %s", lineNumber,
                                                mPreparse.charValue.c_str(), GetEncoding().c_str()));
      }
      return kGedcomStepGoOn;
    }
    mPreparse.headerDone = true;
  }

  // Level continuity.
  const int previous = mPreparse.previousLevel;
  const int level = GetLevel();
  if (level > previous + 1) {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <warning> Current Level %d must be continous to %d", lineNumber,
                                          level, previous));
    return kGedcomStepGoOn;
  }
  if (level == previous + 1) {
    mPreparse.typeStack.push_back(mPreparse.type);
  } else {
    for (int i = level; i < previous && !mPreparse.typeStack.empty(); ++i) mPreparse.typeStack.pop_back();
  }
  mPreparse.previousLevel = level;

  // Record lines.
  if (ReadXref() || level == 0) {
    SkipSpaces();
    ReadTag();
    if (GetTag() == "INDI") {
      if (mPreparseResults != nullptr) ++mPreparseResults->nbIndividus;
      mPreparse.type = kPreparseTypePerson;
    } else if (GetTag() == "FAM") {
      if (mPreparseResults != nullptr) ++mPreparseResults->nbUnions;
      mPreparse.type = kPreparseTypeUnion;
    } else if (GetTag() == "SOUR") {
      if (mPreparseResults != nullptr) ++mPreparseResults->nbSources;
      mPreparse.type = kPreparseTypeSource;
    } else if (GetTag() == "OBJE") {
      if (mPreparseResults != nullptr) ++mPreparseResults->nbMedias;
      mPreparse.type = kPreparseTypeMedia;
    } else if (GetTag() == "REPO") {
      mPreparse.type = kPreparseTypeRepository;
    } else if (GetTag() == "TRLR") {
      mReader.SetTrailerReached(true);
      return kGedcomStepDone;
    } else {
      mPreparse.type = kPreparseTypeOther;
    }
    return kGedcomStepGoOn;
  }

  // Every other line.
  SkipSpaces();
  ReadTag();
  SkipSpaces();
  const std::string value = RestOfLine();
  const EKLibPreparseType parent = mPreparse.typeStack.empty() ? kPreparseTypeOther : mPreparse.typeStack.back();

  bool ownType = false;
  if (GetTag() == "RESI" && parent == kPreparseTypePerson) {
    if (PreparseListTag(parent, kGedcomTagActionEvent, false, value)) return kGedcomStepGoOn;
  } else if (GetTag() == "RELI" && parent == kPreparseTypeEvent) {
    if (PreparseListTag(parent, kGedcomTagActionNote, false, value)) return kGedcomStepGoOn;
    ownType = true;
  }
  if (!ownType) {
    const bool unknown = !IsTagInList(GetTag(), kGedcomKnownTags) && !GedcomPreparseIsEventTag(GetTag());
    const bool foreignAddress = GetTag() == "ADDR" && (parent == kPreparseTypeUnion || parent == kPreparseTypeSource ||
                                                       parent == kPreparseTypeMedia || parent == kPreparseTypeEvent);
    if ((unknown && parent != kPreparseTypeOther) || foreignAddress) {
      // The step ends here whether the key was listed before or not.
      static_cast<void>(PreparseListTag(parent, kGedcomTagActionEvent, true, value));
      return kGedcomStepGoOn;
    }
    // Sample places for the place options of the import window (not for this program's own
    // files, whose places are already split). Without a family file there is no splitter.
    if (!mHeader.fromKelvora && GetTag() == "PLAC" && mPlaces.splitter && mPreparseResults != nullptr &&
        mPreparseResults->lieux.size() < 20) {
      std::string levels[kGedcomPlaceLevelCount];
      PlacesLocalise(value, levels);
      KLibGedcomLieu sample;
      sample.lieu = value;
      sample.commune = levels[kGedcomPlaceTown];
      sample.codePostal = levels[kGedcomPlaceCode];
      sample.departement = levels[kGedcomPlaceDepartment];
      sample.region = levels[kGedcomPlaceRegion];
      sample.pays = levels[kGedcomPlaceCountry];
      sample.subdivision = levels[kGedcomPlaceSubdivision];
      mPreparseResults->lieux.push_back(std::move(sample));
    }
    if (GetTag() == "TRLR") {
      mReader.SetTrailerReached(true);
      return kGedcomStepDone;
    }
  }
  if (GedcomPreparseIsEventTag(GetTag()))
    mPreparse.type = kPreparseTypeEvent;
  else if (GetTag() == "SOUR" && (value.empty() || value[0] != '@'))
    mPreparse.type = kPreparseTypeSource;
  else if (GetTag() == "OBJE" && (value.empty() || value[0] != '@'))
    mPreparse.type = kPreparseTypeMedia;
  else
    mPreparse.type = kPreparseTypeOther;
  return kGedcomStepGoOn;
}

EKLibGedcomStep KLibGedcomParser::EndPreparse() {
  if (GetTag() != "TRLR") {
    AddConsoleMessage(3, StringWithFormat("[Ligne %d] : <fatal error> EOF reached with no TRLR tag", GetLineNumber()));
    CloseImportLog();
    return kGedcomStepFailed;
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

  mPersons.count = mFamilies.count = mSources.count = mMedia.count = 0;
  mReader.Restart();
  mExpectedLevel = 0;
  mCurrentState = &KLibGedcomParser::OnTopLevel;
  AddConsoleMessage(3, "[ End GEDCOM pre-parsing = ]");
  if (mCallback != nullptr) mCallback->OnEnd(mProgress);
  return kGedcomStepDone;
}
