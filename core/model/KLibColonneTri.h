#pragma once
// A sort column passed with a search request: the identifier of the column to sort on (the
// numbering of the result columns) and its direction, descending ("DESC") when Desc is set,
// ascending ("ASC") otherwise. Held through shared references.

class KLibColonneTri {
 public:
  KLibColonneTri(int id, bool desc);
  ~KLibColonneTri();

  int GetId() const { return mId; }
  bool GetDesc() const { return mDesc; }
  void SetDesc(bool desc) { mDesc = desc; }

 private:
  int mId;
  bool mDesc;
};
