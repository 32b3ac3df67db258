#pragma once
// One strings resource of the application bundle and the table that receives its texts
// (0 common, 1 mobile, 2 documents).

#include <cstdint>
#include <string>

class KLibLocalisationRessource {
 public:
  KLibLocalisationRessource(const std::string& name, const std::string& extension, int32_t type);
  KLibLocalisationRessource(const KLibLocalisationRessource& other) = default;
  KLibLocalisationRessource& operator=(const KLibLocalisationRessource& other) = default;

  const std::string& GetName() const { return mName; }
  const std::string& GetExtension() const { return mExtension; }
  int32_t GetType() const { return mType; }

 private:
  std::string mName;
  std::string mExtension;
  int32_t mType;
};
