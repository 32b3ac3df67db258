#pragma once
// Query class of the two citation tables: LiensSourceIndividu (a source cited for a person) and
// LiensSourceEvenement (a source cited for an event). Loads and saves one citation of either
// kind (KLibLienSourceIndividu, KLibLienSourceEvenement) through the kind's table and owner
// column, deletes citations, and answers the lists asked about citations: of a person, of an
// event, of a source, the sources cited for a record, the sorted usage list of a source, the
// owners of the events a source cites; and adds a citation text for several records at once.
//
// Id lists are emptied first and filled in row order. Every value is bound; texts are stored
// and read byte for byte.

#include <string>
#include <utility>
#include <vector>

#include "model/KLibLienSourceQueries.h"
#include "queries/KLibRequete.h"

class KLibLienSource;

// One usage of a source: (citation CodeID, kind), kind 1 a person citation, 2 an event
// citation.
using KLibUtilisationSource = std::pair<int, int>;

// Sort modes of GetUtilisations.
enum EKLibUtilisationSourceTri : int {
  eUtilisationTriType = 0,          // kind (person, event, fact), then owner
  eUtilisationTriProprietaire = 1,  // owner
  eUtilisationTriDate = 2,          // event date (person citations as 0)
  eUtilisationTriLieu = 3,          // town of the event's place
  eUtilisationTriSubdivision = 4,   // title of the event's subdivision
  eUtilisationTriCommentaire = 5,   // citation text
  eUtilisationTriPreuve = 6,        // evidence rating
  eUtilisationTriAucun = 7,         // no order
};

// Filters of GetEvenementsProprios and GetEvenementsOfSourceByType; any other value filters
// nothing, like kLienSourceFiltreAucun.
enum EKLibLienSourceFiltre : int {
  kLienSourceFiltreAucun = 0,       // every cited event, in row order
  kLienSourceFiltreRubriques = 8,   // EventType above 85, in the user's heading order
  kLienSourceFiltreEvenements = 9,  // EventType below 84
};

class KLibRequeteLienSource : public KLibRequete, public KLibLienSourceQueries {
 public:
  explicit KLibRequeteLienSource(bool forwardException = false);
  KLibRequeteLienSource(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteLienSource() override;

  // ---- One citation ----
  // Fills the citation from the row of its CodeID in its kind's table; nothing changes when
  // there is none.
  void Load(KLibLienSource& lien) override;
  // Updates the row when CodeID names one of the kind's table, else inserts a row (under
  // CodeID when not 0) and the citation takes the new CodeID. False when the write failed.
  [[nodiscard]] bool Save(KLibLienSource& lien) override;
  // Deletes one citation, then records the last update time (also after a failure). False
  // when the statement failed.
  [[nodiscard]] bool DeleteLienIndividu(int codeId) override;
  [[nodiscard]] bool DeleteLienEvenement(int codeId) override;
  // The source of a citation; 0 when none.
  int GetSourceOfLienIndividu(int codeId);
  int GetSourceOfLienEvenement(int codeId);

  // ---- Citations of a record ----
  // The citations of the record ordered by evidence rating; without withPrivate only those of
  // sources that are not private (a citation whose source row is missing is left out).
  void GetLiensOfIndividu(std::vector<int>& ids, int xrefIndividu, bool withPrivate) override;
  void GetLiensOfEvenement(std::vector<int>& ids, int xrefEvenement, bool withPrivate) override;
  void GetLiensOfEvenementTri(std::vector<int>& ids, int xrefEvenement, bool withPrivate) override;
  // The citations of the record for one source.
  void GetLiensIndividuSource(std::vector<int>& ids, int xrefSource, int xrefIndividu);
  void GetLiensEvenementSource(std::vector<int>& ids, int xrefSource, int xrefEvenement);
  // The sources cited for the record, one entry per citation.
  void GetSourcesOfIndividu(std::vector<int>& ids, int xrefIndividu) override;
  void GetSourcesOfEvenement(std::vector<int>& ids, int xrefEvenement) override;

  // ---- Citations of a source ----
  // The person citations, then the event citations of the source; failures are ignored (the
  // lists keep what was read).
  void GetLiensOfSource(std::vector<int>& liensEvenement, std::vector<int>& liensIndividu, int xrefSource);
  // The number of citations of the source; -1 when they could not be read (a failed count
  // never reads as unused).
  int CountLiensOfSource(int xrefSource);
  // The persons (events) citing the source, one entry per citation.
  void GetIndividusOfSource(std::vector<int>& ids, int xrefSource);
  void GetEvenementsOfSource(std::vector<int>& ids, int xrefSource);
  // The same lists; failures are ignored.
  void GetIndividusCites(std::vector<int>& ids, int xrefSource);
  void GetEvenementsCites(std::vector<int>& ids, int xrefSource);
  // The usages of the source sorted by mode.
  void GetUtilisations(std::vector<KLibUtilisationSource>& out, int xrefSource, EKLibUtilisationSourceTri mode,
                       bool ascending);
  // The persons owning the events the source cites, one entry per row (a shared event gives
  // its participants, a union event its two spouses, husband first; zeros and repeats kept).
  void GetEvenementsProprios(std::vector<int>& ids, int xrefSource, EKLibLienSourceFiltre filtre);
  // The events the source cites, filtered by type.
  void GetEvenementsOfSourceByType(std::vector<int>& ids, int xrefSource, EKLibLienSourceFiltre filtre);

  // ---- Deletions and batch additions ----
  // Every citation of the event (private sources included). False when a delete failed.
  [[nodiscard]] bool DeleteLiensOfEvenement(int xrefEvenement);
  // Every citation of the source, event citations first. False when the list or a delete failed.
  [[nodiscard]] bool DeleteLiensOfSource(int xrefSource);
  // For each record, makes sure it cites the source (a citation is created when missing) and
  // adds the text to the first citation's text (" - " between the old and the new text).
  void AddCitationToEvenements(int xrefSource, const std::vector<int>& evenements, const std::string& texte);
  void AddCitationToIndividus(int xrefSource, const std::vector<int>& individus, const std::string& texte);

 private:
  [[nodiscard]] bool DeleteLien(const char* sql, int codeId);
  // GetLiensOfSource; false when a read failed (the lists keep what was read).
  bool ReadLiensOfSource(std::vector<int>& liensEvenement, std::vector<int>& liensIndividu, int xrefSource);
};
