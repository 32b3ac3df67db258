#pragma once
// What media records and their frames ask of the media queries (KLibRequeteMedia).

#include <vector>

#include "model/KLibQueryMaker.h"

class KLibMedia;
class KLibMediaCadre;

class KLibMediaQueries : public KLibQueryMaker<KLibMediaQueries> {
 public:
  virtual ~KLibMediaQueries() = default;

  // Fills the record from the row of its CodeID; nothing changes when there is none.
  virtual void Load(KLibMedia& media) = 0;
  // Writes the record (a record of CodeID 0 takes the new row's). False when the write failed.
  [[nodiscard]] virtual bool Save(KLibMedia& media) = 0;
  virtual bool MediaExists(int codeId) = 0;
  // Linked from any of the ten link tables (a failed count answers true).
  virtual bool IsUsed(int codeId) = 0;

  // ---- Thumbnails ----
  // A copy of the blob (malloc, owned by the caller) and its size; null and 0 without row.
  virtual char* GetVignette(int codeId, int& size) = 0;
  // Replaces the media's thumbnail. False when a step failed.
  [[nodiscard]] virtual bool SetVignette(const char* bytes, int size, int codeId) = 0;
  [[nodiscard]] virtual bool DeleteVignette(int codeId) = 0;

  // ---- Frames ----
  virtual void LoadCadre(KLibMediaCadre& cadre) = 0;
  [[nodiscard]] virtual bool SaveCadre(KLibMediaCadre& cadre) = 0;
  // The frames cut out of the media.
  virtual void GetCadresOfMedia(std::vector<int>& ids, int codeId) = 0;
  // The frame the media was made from; 0 when it was not cut out of another.
  virtual int GetCadreOfNewMedia(int codeId) = 0;
};
