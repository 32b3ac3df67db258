#pragma once
// What persons ask of the Sosa number queries (KLibRequeteNumerosSosa).

#include <string>
#include <utility>

#include "model/KLibQueryMaker.h"

class KLibNumerosSosaQueries : public KLibQueryMaker<KLibNumerosSosaQueries> {
 public:
  virtual ~KLibNumerosSosaQueries() = default;

  // (Multiple, SosaNumStr) of the person for the root; (false, "0") when there is no row.
  virtual std::pair<bool, std::string> GetSosaOfIndividu(int codeIndividu, int codeDeCujus) = 0;
};
