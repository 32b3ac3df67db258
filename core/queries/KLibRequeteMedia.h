#pragma once
// The query class of table Medias and of its companions: the thumbnails (MediasVignette), the
// frames cut out of pictures (MediasCadres) and the ten media link tables, across which it
// counts, lists and moves the links of a media. KLibRequeteLienMedia, the base of the ten
// media-link query classes, derives from it.
//
// The ten link tables, in their fixed order (the position is the link type code,
// EKLibTypeLienMedia):
//   0 LiensMediaEvenement / XrefEvenement, 1 LiensMediaIndividu / XrefIndividu,
//   2 LiensMediaLiensSourceEvenement / XrefSourceEvenement,
//   3 LiensMediaLiensSourceIndividu / XrefSourceIndividu, 4 LiensMediaLieu / XrefLieu,
//   5 LiensMediaNom / XrefNom, 6 LiensMediaPrenom / XrefPrenom,
//   7 LiensMediaProfession / XrefProfession, 8 LiensMediaSource / XrefSource,
//   9 LiensMediaUnion / XrefUnion.
//
// Every value reaches SQL as a bound parameter; texts are stored and read byte for byte. A
// media id of 0 or less names no media: the operations that delete media or frames refuse it
// (frames without cut-out media hold 0 as their new media).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/KLibMediaQueries.h"
#include "queries/KLibRequete.h"

class KLibMedia;
class KLibMediaCadre;
class KLibLienMedia;
class KLibRequeteLienMedia;

// One usage of a media: a link row and its owner.
struct KLibInfosLienMedia {
  int codeLien = 0;          // CodeID of the link row
  int typeLien = 0;          // link type code 0 to 9
  std::string libelle;       // usage label (the localised kind of owner)
  std::string proprioName;   // display text of the owner record
  int xrefProprietaire = 0;  // CodeID of the owner record
};

// The text with a backslash before every byte that occurs in characters.
std::string EscapeChars(const std::string& text, const std::string& characters);
// A regular expression (ECMAScript) that matches the text literally.
std::string EscapeRegexLiteral(const std::string& text);

// Orders of the usages of a media (GetUtilisations, SortInfosLiensMedia); any code but
// eTriUtilisationsMediaLibelle orders as eTriUtilisationsMediaProprietaire.
enum EKLibTriUtilisationsMedia : int {
  eTriUtilisationsMediaLibelle = 0,       // by label, then owner text
  eTriUtilisationsMediaProprietaire = 1,  // by owner text
};

class KLibRequeteMedia : public KLibRequete, public KLibMediaQueries {
 public:
  explicit KLibRequeteMedia(bool forwardException);
  KLibRequeteMedia(KLibDatabaseFiler* connexion, bool forwardException);
  ~KLibRequeteMedia() override;

  // ---- Records ----
  // Fills the record from the row of its CodeID; nothing changes when there is none.
  void Load(KLibMedia& media) override;
  // Updates the row, or inserts one (under the record's CodeID when not 0) and gives the
  // record the new CodeID. False when the write failed.
  [[nodiscard]] bool Save(KLibMedia& media) override;
  // Deletes the media's links in the ten link tables, its row, and the frames cut from it or
  // made from it. Refused (false, nothing done) for an id of 0 or less. The media's file is
  // not touched. False when a step failed.
  [[nodiscard]] bool Delete(int codeId);
  // Deletes the media's rows of the ten link tables (refused for id <= 0).
  [[nodiscard]] bool DeleteLiensMedia(int codeId);
  // Deletes the frames cut from the media and those made into it (refused for id <= 0).
  [[nodiscard]] bool DeleteCadresOfMedia(int codeId);

  // ---- Lists and lookups ----
  // The media has a row (the base's lookup, answered here for the media records).
  bool MediaExists(int codeId) override { return KLibRequete::MediaExists(codeId); }
  void GetMedias(std::vector<int>& ids);
  // One map per media: CodeID, DateModification, FileName (texts; "" for NULL).
  void GetMediasInfos(std::vector<std::shared_ptr<std::map<std::string, KLib::KLibAnyObject>>>& rows);
  // The media whose FileName is the base name, a dot and an extension without dot (letter
  // case kept); the number of ids.
  int GetMediasWithFileBaseName(std::vector<int>& ids, const std::string& baseName);
  // The first media whose FilePath equals the path, backslashes read as "/", ASCII letters
  // compared without case; 0 when none.
  int GetMediaWithPath(const std::string& path);
  int GetMediaWithPath(KLibMedia& media);
  // The first media whose FilePath is exactly the record's original path; 0 when none or
  // when the record has no original path.
  int GetMediaWithFilePath(KLibMedia& media);
  // The media whose DateModification (UTC text) is later than the timestamp text.
  void GetMediasModifiedSince(std::vector<int>& ids, const std::string& timestamp);
  void GetMediasWithoutHash(std::vector<int>& ids);
  // source.CopyTo(target), then the target gets its own copy of the source's note (its RTF
  // text, or its plain text when it has no RTF) and is saved again.
  void CopyMedia(KLibMedia& source, KLibMedia& target);
  // The media of this file standing for media xrefMedia of another family file: the one with
  // the same original path, else a copy made here; 0 when it has no row there or the copy failed.
  [[nodiscard]] int ImportMedia(KLibDatabaseFiler* autre, int xrefMedia);
  // Gives owner xrefOwner of this file the media links of owner xrefOwnerAutre of another
  // family file (private media included), read by liensAutre, the link query of their kind on
  // that file: each link takes the media ImportMedia finds or copies here. A link whose media
  // cannot be had is passed over; a link that cannot be written was shown or forwarded by the
  // error policy, and the others still go.
  void ImportLiensMedia(KLibRequeteLienMedia& liensAutre, int xrefOwnerAutre, int xrefOwner);
  static std::map<std::string, std::string> GetTablesLiensMediaEtCles();
  static std::vector<std::string> GetTablesLiensMedia();

  // ---- Thumbnails ----
  bool HasVignette(int codeId);
  // A copy of the blob (malloc, owned by the caller) and its size; null and 0 without row; a
  // row with a NULL blob gives a non-null copy of size 0.
  char* GetVignette(int codeId, int& size) override;
  // Replaces the media's thumbnail. False when a step failed.
  [[nodiscard]] bool SetVignette(const char* bytes, int size, int codeId) override;
  [[nodiscard]] bool DeleteVignette(int codeId) override;

  // ---- Frames ----
  void GetCadresOfMedia(std::vector<int>& ids, int codeId) override;
  // The person's frames; without avecPrivees only those of existing, non-private pictures.
  void GetCadresOfIndividu(std::vector<int>& ids, int xrefIndividu, bool avecPrivees);
  [[nodiscard]] bool ChangeIndividuOfCadres(int ancienIndividu, int nouvelIndividu);
  [[nodiscard]] bool DeleteCadresOfIndividu(int xrefIndividu);
  void LoadCadre(KLibMediaCadre& cadre) override;
  // Inserts (the record takes the new CodeID) or upserts the frame. False on failure.
  [[nodiscard]] bool SaveCadre(KLibMediaCadre& cadre) override;
  // Deletes the frame; then the media made from it is deleted when it is not 0 and no link
  // refers to it any more (a count that fails keeps it).
  [[nodiscard]] bool DeleteCadre(int codeId, int xrefNewMedia);
  int GetMediaOrigine(int codeId);
  int GetCadreOfNewMedia(int codeId) override;
  void GetMediasOrigineOfCadres(std::vector<int>& ids);
  void GetNewMediasOfCadres(std::vector<int>& ids);

  // ---- Usages and relinking ----
  // Number of rows of the ten link tables that refer to the media; -1 when the count failed.
  int CountLiens(int codeId);
  // CountLiens is not 0: a failed count answers true, so that no linked media is taken for
  // unused.
  bool IsUsed(int codeId) override;
  // The loaded link records of the media, grouped by kind (person, event, union, surname,
  // first name, source, place, profession, person citation, event citation).
  void GetLiensMedia(std::vector<std::shared_ptr<KLibLienMedia>>& liens, int codeId);
  // The usages of the media, sorted by SortInfosLiensMedia.
  void GetUtilisations(std::vector<KLibInfosLienMedia>& infos, int codeId, EKLibTriUtilisationsMedia sortKind,
                       bool ascending);
  // Sorts by the accent-free upper-case forms of the texts that sortKind names.
  static void SortInfosLiensMedia(std::vector<KLibInfosLienMedia>& infos, EKLibTriUtilisationsMedia sortKind,
                                  bool ascending);
  // A new query object of the link type code; null outside 0 to 9.
  [[nodiscard]] std::unique_ptr<KLibRequeteLienMedia> NewRequeteLienMedia(int typeLien);
  // The links of replaced move to replacing (a link to an owner that replacing already shows
  // is deleted instead), and so do its labels, then replaced is deleted. Refused (false) for equal ids or ids <= 0.
  [[nodiscard]] bool ReplaceMedia(int replaced, int replacing);
  // Every link row of source now points to target (target's duplicates of source's owners are
  // deleted first). Refused (false) for equal ids or ids <= 0. False when a table failed.
  [[nodiscard]] bool RelinkMedia(int source, int target);
};
