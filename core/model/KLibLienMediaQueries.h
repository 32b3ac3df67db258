#pragma once
// What media links, the records with media and the GEDCOM import ask of the media-link
// queries (KLibRequeteLienMedia and its subclass of each owner kind). A record opens the query of its
// kind: KLibLienMediaQueries::Open(eLienMediaIndividu, connexion).

#include <memory>
#include <vector>

#include "model/KLibQueryKindMaker.h"

class KLibLienMedia;

// The owner kinds of media links, each with its link table. The code is also the link type code
// of a media's usages (KLibRequeteMedia::GetUtilisations).
enum EKLibTypeLienMedia : int {
  eLienMediaEvenement = 0,          // LiensMediaEvenement
  eLienMediaIndividu = 1,           // LiensMediaIndividu
  eLienMediaCitationEvenement = 2,  // LiensMediaLiensSourceEvenement
  eLienMediaCitationIndividu = 3,   // LiensMediaLiensSourceIndividu
  eLienMediaLieu = 4,               // LiensMediaLieu
  eLienMediaNom = 5,                // LiensMediaNom
  eLienMediaPrenom = 6,             // LiensMediaPrenom
  eLienMediaProfession = 7,         // LiensMediaProfession
  eLienMediaSource = 8,             // LiensMediaSource
  eLienMediaUnion = 9,              // LiensMediaUnion
};
inline constexpr int kLienMediaKinds = 10;

// Orders of the media lists of owners (GetMediasOfOwner, GetMediasOfOwners); any other code
// orders as eTriMediasOrdre.
enum EKLibTriMedias : int {
  eTriMediasOrdre = 6,    // the owner's order (Ordre), dated media first, date, file name
  eTriMediasFichier = 7,  // file name, then CodeID
  eTriMediasDate = 8,     // dated media first, date, link creation
};

class KLibLienMediaQueries : public KLibQueryKindMaker<KLibLienMediaQueries, kLienMediaKinds> {
 public:
  virtual ~KLibLienMediaQueries() = default;

  // A new empty link record of the kind (CodeID 0) on the query's connection.
  [[nodiscard]] virtual std::unique_ptr<KLibLienMedia> NewLien() const = 0;
  // The link of that media and owner; 0 when none.
  virtual int GetLien(int xrefMedia, int xrefOwner) = 0;
  // Fills the link from the row of its CodeID; nothing changes when there is none.
  virtual void Load(KLibLienMedia& lien) = 0;
  // Writes the link (a link of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibLienMedia& lien) = 0;
  // Deletes the row, then gives its owner a main media when it has none left.
  [[nodiscard]] virtual bool Delete(int codeId) = 0;
  // The owner's link ids whose media exists (private media only with includePrivate), by Ordre
  // when byOrdre, else by date and creation.
  virtual void GetLiens(std::vector<int>& ids, int xrefOwner, bool includePrivate, bool byOrdre) = 0;
  // The owner's media ids (private media only with privateOnly) in the order of sortMode.
  virtual void GetMediasOfOwner(std::vector<int>& ids, int xrefOwner, bool privateOnly, EKLibTriMedias sortMode) = 0;
  // The same for several owners, owner by owner in list order.
  virtual void GetMediasOfOwners(std::vector<int>& ids, const std::vector<int>& owners, bool privateOnly,
                                 EKLibTriMedias sortMode) = 0;
  // The marked media, else the media of the lowest Ordre; 0 without links.
  virtual int GetMediaPrincipal(int xrefOwner) = 0;
};
