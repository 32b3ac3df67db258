#include "session/KLibAnyObjectJson.h"

namespace {

int32_t AnyObjectJsonLow32(json_int_t number) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(number)));
}

// Parses a text in which any value may stand at the top level; null when it does not parse. Texts
// may hold NUL characters ("\u0000"), which the writers produce for such texts.
json_t* AnyObjectJsonParse(const std::string& json) {
  json_error_t error;
  return json_loadb(json.data(), json.size(), JSON_DECODE_ANY | JSON_ALLOW_NUL, &error);
}

// The text of a JSON string member, false when the member is missing or not a string.
bool AnyObjectJsonStringMember(json_t* object, const char* name, std::string& text) {
  json_t* member = json_object_get(object, name);
  if (!json_is_string(member)) return false;
  text.assign(json_string_value(member), json_string_length(member));
  return true;
}

// Sets a string member; a text that the JSON library refuses (not valid UTF-8) leaves it out.
void AnyObjectJsonSetString(json_t* object, const char* name, const std::string& text) {
  json_object_set_new(object, name, json_stringn(text.data(), text.size()));
}

}  // namespace

json_t* JsonObjectFromIntVector(const std::vector<int32_t>& values) {
  json_t* object = json_object();
  for (size_t i = 0; i < values.size(); ++i) {
    json_object_set_new(object, std::to_string(i).c_str(), json_integer(values[i]));
  }
  return object;
}

json_t* JsonArrayFromIntVector(const std::vector<int32_t>& values) {
  json_t* array = json_array();
  for (int32_t value : values) json_array_append_new(array, json_integer(value));
  return array;
}

void IntVectorFromJsonArray(std::vector<int32_t>& values, const std::string& json) {
  json_t* root = AnyObjectJsonParse(json);
  if (root == nullptr) return;
  if (json_is_array(root)) {
    size_t index;
    json_t* element;
    json_array_foreach(root, index, element) {
      json_int_t number = json_integer_value(element);
      if (number == 0 && json_is_object(element)) number = json_integer_value(json_object_get(element, "codeId"));
      values.push_back(AnyObjectJsonLow32(number));
    }
  }
  json_decref(root);
}

json_t* JsonArrayFromAnyObjectMap(const KLib::KLibAnyObjectMap& map) {
  json_t* array = json_array();
  for (const auto& [key, value] : map) {
    const KLib::KLibAnyObjectAccessor accessor(value);
    json_t* entry = json_object();
    AnyObjectJsonSetString(entry, "key", key);
    AnyObjectJsonSetString(entry, "type", accessor.GetTypeString());
    AnyObjectJsonSetString(entry, "value", accessor.Value());
    json_array_append_new(array, entry);
  }
  return array;
}

json_t* JsonArrayFromAnyObjectMapList(const KLib::KLibAnyObjectMapList& list) {
  json_t* array = json_array();
  for (const auto& map : list) {
    json_array_append_new(array, map ? JsonArrayFromAnyObjectMap(*map) : json_array());
  }
  return array;
}

bool AnyObjectMapFromJsonArray(KLib::KLibAnyObjectMap& map, const std::string& json) {
  json_t* root = AnyObjectJsonParse(json);
  if (root == nullptr) return true;
  bool complete = true;
  if (json_is_array(root)) {
    size_t index;
    json_t* element;
    json_array_foreach(root, index, element) {
      std::string key;
      std::string type;
      std::string value;
      if (!AnyObjectJsonStringMember(element, "key", key) || !AnyObjectJsonStringMember(element, "type", type) ||
          !AnyObjectJsonStringMember(element, "value", value)) {
        complete = false;
        break;
      }
      KLib::KLibAnyObjectAccessor accessor;
      accessor.TypeFromString(type);
      accessor.SetValue(value);
      map[key] = accessor();
    }
  }
  json_decref(root);
  return complete;
}
