#pragma once
// What the pre-parsing pass of a GEDCOM import finds, and the tag choices the user hands back
// to the parse:
// - EKLibPreparseType: the record kind a line belongs to (its sub-lines are judged by it);
// - KLibGedcomTag: one tag listed for the user under one record kind (label, samples,
//   proposed treatment);
// - KLibGedcomParamsTags: the user's choice for one listed tag, copied into the parser;
// - KLibGedcomLieu: one sample place split into its levels;
// - KLibGedcomPreparseResults: the counts, the sample places and the listed tags.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

enum EKLibPreparseType : int32_t {
  kPreparseTypeOther = 0,
  kPreparseTypePerson = 1,
  kPreparseTypeUnion = 2,
  kPreparseTypeSource = 3,
  kPreparseTypeMedia = 4,
  kPreparseTypeRepository = 5,
  kPreparseTypeEvent = 6,
};

// Treatment codes of a listed tag (the import window offers them per record kind).
enum EKLibGedcomTagAction : int32_t {
  kGedcomTagActionEvent = 0,
  kGedcomTagActionPersonalHeading = 1,
  kGedcomTagActionNote = 2,
  kGedcomTagActionEventDescription = 3,
  kGedcomTagActionSubdivision = 4,
  kGedcomTagActionSourceTitle = 5,
  kGedcomTagActionSourceDocument = 6,
  kGedcomTagActionSourceReference = 7,
  kGedcomTagActionSourceAuthor = 8,
  kGedcomTagActionSourceEmail = 9,
  kGedcomTagActionSourceWeb = 10,
  kGedcomTagActionSourceClassement = 11,
  kGedcomTagActionDoNotImport = 12,
};

// One listed tag of one record kind.
struct KLibGedcomTag {
  std::string tag;      // as read, for example _MILT
  std::string label;    // name of what the import makes of it (editable by the user)
  std::string samples;  // the lines of its first occurrence, joined by line feeds
  EKLibGedcomTagAction action = kGedcomTagActionEvent;  // proposed treatment
};

// The user's choice for one listed tag, as the parse looks it up.
struct KLibGedcomParamsTags {
  EKLibPreparseType kind = kPreparseTypeOther;
  std::string tag;
  std::string label;
  EKLibGedcomTagAction action = kGedcomTagActionEvent;
};

// One sample place and its parts as the place splitter gives them.
struct KLibGedcomLieu {
  std::string lieu;
  std::string commune;
  std::string codePostal;
  std::string departement;
  std::string region;
  std::string pays;
  std::string subdivision;
};

using KLibGedcomTagKey = std::pair<EKLibPreparseType, std::string>;

struct KLibGedcomPreparseResults {
  std::string sourceProgram;  // value of the header's SOUR line
  std::string filePath;       // the GEDCOM path given to the import
  int32_t nbUnions = 0;
  int32_t nbSources = 0;
  int32_t nbIndividus = 0;
  int32_t nbMedias = 0;
  std::vector<KLibGedcomLieu> lieux;               // at most 20, in file order
  std::map<KLibGedcomTagKey, KLibGedcomTag> tags;  // by kind, then tag (bytes)
};
