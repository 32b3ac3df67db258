#include "RefDataSources.h"

#include <jansson.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace refdata {

namespace {

// ---- Protocol buffers (the subset cities.pbf uses) ----

class RefDataPbfReader {
 public:
  RefDataPbfReader(const unsigned char* data, size_t size, const std::string& path)
      : mData(data), mEnd(data + size), mPath(path) {}

  bool AtEnd() const { return mData >= mEnd; }

  uint64_t Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (mData >= mEnd) Fail("varint cut off");
      const unsigned char byte = *mData++;
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    Fail("varint too long");
  }
  int64_t SignedVarint() {
    const uint64_t value = Varint();
    return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
  }
  std::string Bytes() {
    const uint64_t length = Varint();
    if (length > static_cast<uint64_t>(mEnd - mData)) Fail("field runs past the end");
    std::string text(reinterpret_cast<const char*>(mData), static_cast<size_t>(length));
    mData += length;
    return text;
  }
  // A reader on the next length-delimited part, which this reader then skips.
  RefDataPbfReader Message() {
    const uint64_t length = Varint();
    if (length > static_cast<uint64_t>(mEnd - mData)) Fail("message runs past the end");
    RefDataPbfReader part(mData, static_cast<size_t>(length), mPath);
    mData += length;
    return part;
  }
  void Skip(unsigned wireType) {
    switch (wireType) {
      case 0: Varint(); return;
      case 1: Advance(8); return;
      case 2: Bytes(); return;
      case 5: Advance(4); return;
      default: Fail("unknown wire type");
    }
  }

 private:
  void Advance(size_t count) {
    if (count > static_cast<size_t>(mEnd - mData)) Fail("field runs past the end");
    mData += count;
  }
  [[noreturn]] void Fail(const char* what) const { throw std::runtime_error(mPath + ": " + what); }

  const unsigned char* mData;
  const unsigned char* mEnd;
  std::string mPath;
};

// ---- JSON ----

using RefDataJsonRef = std::unique_ptr<json_t, decltype(&json_decref)>;

RefDataJsonRef RefDataLoadJson(const std::string& path) {
  json_error_t error;
  json_t* root = json_load_file(path.c_str(), 0, &error);
  if (root == nullptr) {
    throw std::runtime_error(path + ": " + error.text + " (line " + std::to_string(error.line) + ")");
  }
  return RefDataJsonRef(root, &json_decref);
}

std::string RefDataJsonText(json_t* object, const char* key) {
  json_t* value = json_object_get(object, key);
  return json_is_string(value) ? std::string(json_string_value(value)) : std::string();
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<City> ReadCities(const std::string& pbfPath) {
  const std::string bytes = ReadWholeFile(pbfPath);
  RefDataPbfReader file(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), pbfPath);
  std::vector<City> cities;
  int64_t lastLongitude = 0;
  int64_t lastLatitude = 0;
  while (!file.AtEnd()) {
    RefDataPbfReader message = file.Message();
    City city;
    while (!message.AtEnd()) {
      const uint64_t key = message.Varint();
      const unsigned tag = static_cast<unsigned>(key >> 3);
      const unsigned wireType = static_cast<unsigned>(key & 7);
      switch (tag) {
        case 1: city.id = message.SignedVarint(); break;
        case 2: city.name = message.Bytes(); break;
        case 3: city.country = message.Bytes(); break;
        case 5: city.municipality = message.Bytes(); break;
        case 6: city.subdivision = message.Bytes(); break;
        case 7: city.featureCode = message.Bytes(); break;
        case 8: city.adminCode = message.Bytes(); break;
        case 9: city.population = static_cast<long long>(message.Varint()); break;
        case 10: lastLongitude += message.SignedVarint(); break;
        case 11: lastLatitude += message.SignedVarint(); break;
        default: message.Skip(wireType); break;  // 4: alternative country, not used
      }
    }
    city.longitude = static_cast<double>(lastLongitude) / 1e5;
    city.latitude = static_cast<double>(lastLatitude) / 1e5;
    cities.push_back(std::move(city));
  }
  return cities;
}

std::vector<FrenchArea> ReadFrenchAreas(const std::string& jsonPath) {
  RefDataJsonRef root = RefDataLoadJson(jsonPath);
  if (!json_is_array(root.get())) throw std::runtime_error(jsonPath + ": not a JSON array");
  std::vector<FrenchArea> areas;
  size_t index;
  json_t* item;
  json_array_foreach(root.get(), index, item) {
    FrenchArea area;
    area.code = RefDataJsonText(item, "code");
    area.name = RefDataJsonText(item, "nom");
    area.type = RefDataJsonText(item, "type");
    area.zone = RefDataJsonText(item, "zone");
    area.region = RefDataJsonText(item, "region");
    area.department = RefDataJsonText(item, "departement");
    area.chefLieu = RefDataJsonText(item, "chefLieu");
    json_t* population = json_object_get(item, "population");
    if (json_is_integer(population)) area.population = json_integer_value(population);
    json_t* postalCodes = json_object_get(item, "codesPostaux");
    size_t postalIndex;
    json_t* postalCode;
    json_array_foreach(postalCodes, postalIndex, postalCode) {
      if (json_is_string(postalCode)) area.postalCodes.emplace_back(json_string_value(postalCode));
    }
    if (area.code.empty() || area.name.empty()) throw std::runtime_error(jsonPath + ": entry without code or name");
    areas.push_back(std::move(area));
  }
  return areas;
}

std::map<std::string, std::vector<std::string>> ReadCountryNames(const std::string& jsonPath) {
  RefDataJsonRef root = RefDataLoadJson(jsonPath);
  json_t* countries = json_object_get(root.get(), "countries");
  if (!json_is_object(countries)) throw std::runtime_error(jsonPath + ": no \"countries\" object");
  std::map<std::string, std::vector<std::string>> names;
  const char* code;
  json_t* value;
  json_object_foreach(countries, code, value) {
    std::vector<std::string>& list = names[code];
    if (json_is_string(value)) {
      list.emplace_back(json_string_value(value));
    } else if (json_is_array(value)) {
      size_t index;
      json_t* name;
      json_array_foreach(value, index, name) {
        if (json_is_string(name)) list.emplace_back(json_string_value(name));
      }
    }
    if (list.empty()) throw std::runtime_error(jsonPath + ": country " + code + " without a name");
  }
  return names;
}

std::vector<std::pair<std::string, std::string>> ReadFirstNames(const std::string& jsPath) {
  // Entries are written one a line: ['name', 'male'],
  std::istringstream lines(ReadWholeFile(jsPath));
  std::vector<std::pair<std::string, std::string>> names;
  std::unordered_map<std::string, size_t> positions;
  std::string line;
  size_t lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    const size_t open = line.find("['");
    if (open == std::string::npos) continue;
    const size_t middle = line.find("', '", open + 2);
    const size_t close = middle == std::string::npos ? std::string::npos : line.find("']", middle + 4);
    if (close == std::string::npos) {
      throw std::runtime_error(jsPath + ":" + std::to_string(lineNumber) + ": entry not understood");
    }
    std::string name = line.substr(open + 2, middle - open - 2);
    std::string sex = line.substr(middle + 4, close - middle - 4);
    if (name.find('\\') != std::string::npos || name.find('\'') != std::string::npos) {
      throw std::runtime_error(jsPath + ":" + std::to_string(lineNumber) + ": quoted character in a name");
    }
    if (sex != "male" && sex != "female") {
      throw std::runtime_error(jsPath + ":" + std::to_string(lineNumber) + ": unknown sex " + sex);
    }
    auto found = positions.find(name);
    if (found != positions.end()) {
      std::string& sexes = names[found->second].second;
      if (sexes != sex && sexes != "male,female") sexes = "male,female";
    } else {
      positions.emplace(name, names.size());
      names.emplace_back(std::move(name), std::move(sex));
    }
  }
  if (names.empty()) throw std::runtime_error(jsPath + ": no first name found");
  return names;
}

std::vector<std::vector<std::string>> ReadTabFile(const std::string& path) {
  std::istringstream lines(ReadWholeFile(path));
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
      const size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

}  // namespace refdata
