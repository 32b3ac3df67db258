#pragma once
// What place records and events ask of the place queries (KLibRequeteLieu).

#include "model/KLibQueryMaker.h"

class KLibLieu;

class KLibLieuQueries : public KLibQueryMaker<KLibLieuQueries> {
 public:
  virtual ~KLibLieuQueries() = default;

  // Every column of the row of the record's CodeID; nothing when there is no row.
  virtual void Load(KLibLieu& lieu) = 0;
  // The texts, the coordinates and the modification date only.
  virtual void LoadLieu(KLibLieu& lieu) = 0;
  // Writes the record (a record without row takes the new row's CodeID). False when the write
  // failed.
  [[nodiscard]] virtual bool Save(KLibLieu& lieu) = 0;
  // A new empty place (town "?"); its id, 0 on failure.
  [[nodiscard]] virtual int CreateLieu() = 0;
  virtual bool IsLieuUtilise(int codeId) = 0;
};
