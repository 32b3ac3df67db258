#pragma once
// One line of a report text: the text and its style, 0 for an ordinary line and 1 for a
// heading line. The text summaries of transcribed records are lists of such lines.

#include <string>
#include <utility>

// Styles of a report line.
enum EKLibRtfLineStyle : int {
  eRtfLineNormal = 0,
  eRtfLineTitre = 1,
};

class KLibRtfLine {
 public:
  KLibRtfLine(std::string texte, int style);

  const std::string& GetTexte() const { return mTexte; }
  void SetTexte(std::string texte) { mTexte = std::move(texte); }
  int GetStyle() const { return mStyle; }
  void SetStyle(int style) { mStyle = style; }

 private:
  std::string mTexte;
  int mStyle = eRtfLineNormal;
};
