#pragma once
// The union record: one couple of table Unions. Two spouse references (either may be
// missing), the union type with an optional custom type text, and the reference to the
// union's main marriage event with that event's sort key. Children are not stored in the
// union: each child links itself to its parents' union (LiensIndividuParents, Individus), and
// the union finds them through the database. The union's events are the events it owns
// (Evenements.XrefUnionProprio). A union carries a note and media through its mix-ins.
//
// XrefMainEventMariage and MainEventMariageTri are read with the row but never written by
// Save: the main marriage event is stored by KLibRequeteUnion::SetXrefMainEventMariage and
// its sort key is kept by the database.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/KLibEvenementListes.h"
#include "model/KLibObjetDb.h"
#include "model/KLibPropertyMedias.h"
#include "model/KLibPropertyNote.h"

class KLibDatabaseFiler;
class KLibEvenement;
class KLibIndividu;
class KLibSession;

// Union type (column TypeUnion). Type 7 is named by the union's own text TypeSurcharge.
enum EKLibTypeUnion : int32_t {
  eTypeUnionMariage = 0,
  eTypeUnionFiancailles = 1,
  eTypeUnionSeparation = 2,
  eTypeUnionDivorce = 3,
  eTypeUnionOfficielle = 4,
  eTypeUnionLibre = 5,
  eTypeUnionNonConnu = 6,
  eTypeUnionAutre = 7,
};

class KLibUnion : public KLibObjetDb, public KLibPropertyNote, public KLibPropertyMedias {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibUnion(KLibDatabaseFiler* connexion, int codeId);
  // Copies every field; the cached note and main marriage event are shared, not reloaded.
  KLibUnion(const KLibUnion& other) = default;
  KLibUnion& operator=(const KLibUnion& other) = default;
  ~KLibUnion() override;

  // Clear, CodeID = codeId, the row read (a missing row leaves the cleared union with that
  // CodeID), cached main marriage event emptied.
  void Load(int codeId) override;
  // XrefMainEventMariage = CodeID of GetMainEventMariage (0 when none); TypeSurcharge emptied
  // unless the type is 7; then the row is written (inserted when CodeID is 0, the union then
  // takes the new CodeID). False when the write failed (a new union then keeps CodeID 0).
  [[nodiscard]] bool Save() override;
  // Note and media mix-ins cleared, CodeID 0, every field (the timestamps included) to its
  // empty value, cached main marriage event emptied.
  void Clear() override;
  // The media-link query of unions on connexion (the record's own connection when null).
  std::shared_ptr<KLibLienMediaQueries> GetRequeteLienMedia(KLibDatabaseFiler* connexion = nullptr) override;
  // The content of out replaced by media ids (private media included, owners in order, then
  // Ordre, undated last, date, file name): kind 1 the union's own media, 10 the media of all
  // its events, 11 those of its marriage-kind events (59, 61, 68, 69); any other kind leaves
  // out unchanged.
  void GetXrefMedias(std::vector<int>& out, EKLibMediaKind kind) override;

  // ---- Plain accessors ----
  int GetXrefEpoux() const { return mXrefEpoux; }
  KLibUnion& SetXrefEpoux(int xref) {
    mXrefEpoux = xref;
    return *this;
  }
  int GetXrefEpouse() const { return mXrefEpouse; }
  KLibUnion& SetXrefEpouse(int xref) {
    mXrefEpouse = xref;
    return *this;
  }
  EKLibTypeUnion GetTypeUnion() const { return mTypeUnion; }
  KLibUnion& SetTypeUnion(EKLibTypeUnion type) {
    mTypeUnion = type;
    return *this;
  }
  std::string GetTypeSurcharge() const { return mTypeSurcharge; }
  KLibUnion& SetTypeSurcharge(const std::string& text) {
    mTypeSurcharge = text;
    return *this;
  }
  int GetXrefMainEventMariage() const { return mXrefMainEventMariage; }
  // Sets the id to 0; the cached event stays.
  void ResetXrefMainEventMariage() { mXrefMainEventMariage = 0; }
  double GetMainEventMariageTri() const { return mMainEventMariageTri; }
  // Used by the union query while loading.
  void _SetXrefMainEventMariage(int xref) { mXrefMainEventMariage = xref; }
  void _SetMainEventMariageTri(double value) { mMainEventMariageTri = value; }

  // ---- Spouses ----
  // XrefEpoux or XrefEpouse is 0.
  bool IsMonoParentale() const { return mXrefEpoux == 0 || mXrefEpouse == 0; }
  // XrefEpouse when xrefIndividu is XrefEpoux, else XrefEpoux (also for an id that is neither).
  int GetXrefConjointDe(int xrefIndividu) const { return xrefIndividu == mXrefEpoux ? mXrefEpouse : mXrefEpoux; }
  // Empty for id 0; else the other spouse loaded, empty when GetXrefConjointDe is not above 0.
  std::shared_ptr<KLibIndividu> GetConjointDe(int xrefIndividu) const;
  // The spouse loaded when its id is above 0, else empty.
  std::shared_ptr<KLibIndividu> GetEpoux() const;
  std::shared_ptr<KLibIndividu> GetEpouse() const;

  // ---- Children ----
  // out emptied, then the persons linked by a parent couple to any union of these two spouses
  // (either place; a spouse 0 matches an empty place), by birth (undated last); with strict,
  // only those whose father and mother are these two spouses. With ordreUtilisateur the user
  // order of children is laid over. Empty when both spouses are 0.
  void GetXrefEnfants(std::vector<int>& out, bool ordreUtilisateur, bool strict) const;
  // The ids of GetXrefEnfants (not strict) loaded as persons and appended to out.
  void GetEnfants(std::vector<std::shared_ptr<KLibIndividu>>& out, bool ordreUtilisateur) const;
  int CountEnfants() const;
  bool HasEnfants() const { return CountEnfants() != 0; }

  // ---- Events ----
  // The main marriage event, loaded on first use when XrefMainEventMariage is above 0; empty
  // otherwise.
  std::shared_ptr<KLibEvenement> GetMainEventMariage();
  // Empties the cached event and sets XrefMainEventMariage to 0.
  void ResetMainEventMariage();
  // The union's events of a kind, private ones included, in chronological order: appended to
  // out.
  void GetXrefEvenements(std::vector<int>& out, EKLibUnionEvenements kind) const;
  // The same events loaded; out's content is replaced.
  void GetEvenements(std::vector<std::shared_ptr<KLibEvenement>>& out, EKLibUnionEvenements kind) const;
  void GetEvenementsMariage(std::vector<std::shared_ptr<KLibEvenement>>& out) const {
    GetEvenements(out, eUnionEvenementsMariage);
  }
  void GetEvenementsAutres(std::vector<std::shared_ptr<KLibEvenement>>& out) const {
    GetEvenements(out, eUnionEvenementsAutres);
  }
  // The first ending event (54, 55, 65, 67), dated ones first, then by date; empty when none.
  std::shared_ptr<KLibEvenement> GetEvenementFin() const;
  // Among the union's events (undated last, then by date), the first of type 67, 65 or 54
  // with a date; empty when none.
  std::shared_ptr<KLibEvenement> GetEvenementFinDate() const;
  // Deletes that event through the event query. False when the delete failed.
  [[nodiscard]] bool DeleteEvenement(int codeId) const;
  // The person-event links on events owned by the union, undated events last, then by date.
  void GetXrefLiensIndividusEvenements(std::vector<int>& out) const;

  // ---- Checks and computations ----
  // A free union without main marriage event is complete; otherwise the main marriage event
  // must exist and be complete.
  bool IsUnionComplete();
  // The nearest common ancestor of the two spouses over that many generations, with the
  // number of generations on each side; empty (and both counts 0) when there is none.
  std::shared_ptr<KLibIndividu> GetAncetreCommun(int generations, int& generationEpoux, int& generationEpouse) const;
  // Generation of a 0-based position in a Sosa-ordered list: 0 for 0, 1 for 1-2, 2 for 3-6 ...
  // at most 11.
  static int GetGenerationFromIndex(int position);

  // ---- Type texts ----
  // TypeSurcharge for type 7 with a text; else the localised label of the type.
  std::string StrTypeUnion() const;
  // The localised label of a type 0 to 7; "" for any other value.
  static std::string StrTypeUnionLibelle(KLibSession* session, int type);

  // ---- Display texts (KLibUnionTextes.cpp) ----
  // TypeSurcharge for type 7 with a text; else the localised adjective of the type.
  std::string StrTypeUnionAdj() const;
  // The localised adjective of a type 0 to 6; "" for 7 and any other value.
  static std::string StrTypeUnionAdjLibelle(KLibSession* session, int type);
  // The labels of the types 0 to 7 in that order.
  static std::vector<std::string> GetListeTypesUnion(KLibSession* session);
  // The position of a type in GetListeTypesUnion: 0 to 6 give themselves, any other value 7.
  static int GetIndexTypeUnion(int type);
  // "husband & wife" when both spouses are set, else the two labels joined with nothing
  // between them (an absent spouse gives the label of an empty person). With avecDates the
  // labels carry the short dates, else they use the usual first name.
  std::string StrEpouxEtEpouse(bool avecDates) const;
  // "husband <br /> wife", both labels with their short dates.
  std::string StrEpouxEtEpouseDatesHtml() const;
  // The symbol of the main marriage event's type in that style, " " and its date in that
  // format; "" without main marriage event or without date.
  std::string StrDateMariage(int format, bool withCalendar, bool enGregorien, int symbolStyle);
  // The place text of the main marriage event; "" without one.
  std::string StrLieuMariage(int format, int intitule, bool withSubdivision);
  // The Gregorian year of the main marriage event; "" without one or without year.
  std::string StrAnneeDebutUnion();
  // "label AgeLui - label AgeElle" of a union event, the labels chosen by each spouse's sex;
  // "" unless both spouses are set, the event is a union event and one of the ages is written.
  std::string StrAgesSurActe(KLibEvenement* event) const;
  // "KVLOC_EVENT_NUM_UNION" formatted with the number.
  static std::string StrNumeroUnionAbrege(KLibSession* session, int numero);
  // The event's title followed by the family wording of a couple sheet: whose event it is
  // ("of" the couple or one spouse, "of their daughter / son / child" for a child's event or
  // a child's union), the surname texts written with StrNomsAvecPrefixe(nameFormat,
  // nameOption, options 1, 2 and 4 from the three flags). An event without owner gets the
  // title alone.
  std::string StrTitreEvenementFamille(int xrefEvenement, int nameFormat, bool option1, bool option2, int nameOption,
                                       bool option4);

 private:
  int mXrefEpoux = 0;
  int mXrefEpouse = 0;
  EKLibTypeUnion mTypeUnion = eTypeUnionMariage;
  std::string mTypeSurcharge;
  int mXrefMainEventMariage = 0;
  double mMainEventMariageTri = 0.0;
  std::shared_ptr<KLibEvenement> mMainEventMariage;
};
