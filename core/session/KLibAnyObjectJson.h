#pragma once
// JSON forms of record-identifier vectors and of maps of variant values, exchanged with the
// built-in web applications and their commands. A JSON value returned is new and belongs to the
// caller (release it with json_decref, or attach it to a larger document with a *_new setter).

#include <jansson.h>

#include <cstdint>
#include <string>
#include <vector>

#include "session/KLibAnyObject.h"

// {"0": v0, "1": v1, ...}: members named by decimal position, JSON integers.
json_t* JsonObjectFromIntVector(const std::vector<int32_t>& values);
// [v0, v1, ...] of JSON integers.
json_t* JsonArrayFromIntVector(const std::vector<int32_t>& values);
// Appends one number per element of a JSON array: the element's integer, or when that is 0 the
// integer member "codeId" of an object element, else 0 (low 32 bits). Text that does not parse or
// whose top value is not an array appends nothing; the vector is not cleared.
void IntVectorFromJsonArray(std::vector<int32_t>& values, const std::string& json);
// One object {"key", "type", "value"} (all JSON strings) per entry, in key order. A key or text
// that is not valid UTF-8 leaves that member out.
json_t* JsonArrayFromAnyObjectMap(const KLib::KLibAnyObjectMap& map);
// One array of the form above per map, in list order.
json_t* JsonArrayFromAnyObjectMapList(const KLib::KLibAnyObjectMapList& list);
// Reads the form of JsonArrayFromAnyObjectMap into map (a later entry replaces an earlier one under
// the same key). Text that does not parse or whose top value is not an array stores nothing and
// gives true; an element lacking a "key", "type" or "value" string stops with false (entries
// stored before it stay).
[[nodiscard]] bool AnyObjectMapFromJsonArray(KLib::KLibAnyObjectMap& map, const std::string& json);
