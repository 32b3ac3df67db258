#include "session/KLibAnyObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "session/KLibAnyObjectJson.h"

namespace KLibAnyObjectTestSupport {

KLib::KLibAnyObject Make(EKLibAnyObjectType type, const std::string& text) {
  KLib::KLibAnyObjectAccessor accessor;
  const char* const names[] = {"EKLibInteger", "EKLibLongInteger", "EKLibString", "EKLibChar",
                               "EKLibDouble",  "EKLibBool",        "EKLibColor",  "EKLibNull"};
  accessor.TypeFromString(names[type]);
  accessor.SetValue(text);
  return accessor();
}

std::string TypeOf(const KLib::KLibAnyObject& value) { return KLib::KLibAnyObjectAccessor(value).GetTypeString(); }
std::string TextOf(const KLib::KLibAnyObject& value) { return KLib::KLibAnyObjectAccessor(value).Value(); }

// Serialises compactly, keeping UTF-8 as it is; releases the value.
std::string Dump(json_t* value) {
  char* text = json_dumps(value, JSON_COMPACT | JSON_ENCODE_ANY);
  std::string result = text != nullptr ? text : "<null>";
  std::free(text);
  json_decref(value);
  return result;
}

}  // namespace KLibAnyObjectTestSupport

// ---------------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------------

TEST(KLibAnyObject, ConstructionAndAssignmentSetKindAndText) {
  using namespace KLibAnyObjectTestSupport;
  KLib::KLibAnyObject fromDouble;
  fromDouble = 3.5;
  KLib::KLibAnyObject fromNegativeDouble;
  fromNegativeDouble = -0.125;
  KLib::KLibAnyObject fromInt;
  fromInt = -42;
  KLib::KLibAnyObject fromString;
  fromString = std::string("Élodie");
  KLib::KLibAnyObject fromChars;
  fromChars = "Zoé";
  KLib::KLibAnyObject fromBool;
  fromBool = false;
  KLib::KLibAnyObject replaced(7);
  replaced = KLib::KLibAnyObject("text");

  struct Case {
    KLib::KLibAnyObject value;
    EKLibAnyObjectType type;
    std::string text;
  };
  const std::vector<Case> cases = {
      {KLib::KLibAnyObject(), EKLibNull, "NULL"},
      {KLib::KLibAnyObject(int32_t{-17}), EKLibInteger, "-17"},
      {KLib::KLibAnyObject(int32_t{INT32_MIN}), EKLibInteger, "-2147483648"},
      {KLib::KLibAnyObject(int64_t{4294967301}), EKLibInteger, "4294967301"},  // not the long kind
      {KLib::KLibAnyObject(int64_t{INT64_MIN}), EKLibInteger, "-9223372036854775808"},
      {KLib::KLibAnyObject(std::string("Ærø ß 中文")), EKLibString, "Ærø ß 中文"},
      {KLib::KLibAnyObject("abc"), EKLibString, "abc"},
      {KLib::KLibAnyObject(true), EKLibBool, "1"},
      {KLib::KLibAnyObject(false), EKLibBool, "0"},
      {fromDouble, EKLibDouble, "3.500000"},
      {fromNegativeDouble, EKLibDouble, "-0.125000"},
      {fromInt, EKLibInteger, "-42"},
      {fromString, EKLibString, "Élodie"},
      {fromChars, EKLibString, "Zoé"},
      {fromBool, EKLibBool, "0"},
      {replaced, EKLibString, "text"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].value.GetType(), cases[i].type) << "case " << i;
    EXPECT_EQ(TextOf(cases[i].value), cases[i].text) << "case " << i;
  }
}

TEST(KLibAnyObject, ReadersFollowTheKind) {
  using namespace KLibAnyObjectTestSupport;
  KLib::KLibAnyObject real;
  real = 3.5;
  KLib::KLibAnyObject zeroReal;
  zeroReal = 0.0;

  // std::nullopt: the reader throws std::bad_cast.
  struct Case {
    KLib::KLibAnyObject value;
    std::optional<std::string> string;
    std::optional<int32_t> integer;
    std::optional<double> real;
    bool boolean;
    std::string sql;
  };
  const std::vector<Case> cases = {
      {KLib::KLibAnyObject(), "", 0, 0.0, false, "NULL"},
      {KLib::KLibAnyObject(42), std::nullopt, 42, std::nullopt, true, "42"},
      {KLib::KLibAnyObject(0), std::nullopt, 0, std::nullopt, false, "0"},
      {KLib::KLibAnyObject(int64_t{4294967301}), std::nullopt, 5, std::nullopt, true, "4294967301"},
      {KLib::KLibAnyObject(int64_t{-1}), std::nullopt, -1, std::nullopt, true, "-1"},
      {KLib::KLibAnyObject("12"), "12", 12, 12.0, true, "'12'"},
      {KLib::KLibAnyObject("012"), "012", 10, 12.0, true, "'012'"},
      {KLib::KLibAnyObject("0x1A"), "0x1A", 26, 26.0, true, "'0x1A'"},
      {KLib::KLibAnyObject("12a"), "12a", std::nullopt, 12.0, true, "'12a'"},
      {KLib::KLibAnyObject("3.500000"), "3.500000", std::nullopt, 3.5, true, "'3.500000'"},
      {KLib::KLibAnyObject(""), "", 0, 0.0, true, "''"},
      {KLib::KLibAnyObject("TRUE"), "TRUE", std::nullopt, 0.0, true, "'TRUE'"},
      {KLib::KLibAnyObject("False"), "False", std::nullopt, 0.0, false, "'False'"},
      {KLib::KLibAnyObject("yes"), "yes", std::nullopt, 0.0, true, "'yes'"},
      {KLib::KLibAnyObject("no"), "no", std::nullopt, 0.0, true, "'no'"},
      {KLib::KLibAnyObject("l'abbé"), "l'abbé", std::nullopt, 0.0, true, "'l''abbé'"},
      {KLib::KLibAnyObject("0"), "0", 0, 0.0, false, "'0'"},
      {KLib::KLibAnyObject(" 0"), " 0", 0, 0.0, true, "' 0'"},
      {KLib::KLibAnyObject("0.000000"), "0.000000", std::nullopt, 0.0, true, "'0.000000'"},
      {KLib::KLibAnyObject("l''été"), "l''été", std::nullopt, 0.0, true, "'l''''été'"},
      // A text is never SQL, whatever it begins with.
      {KLib::KLibAnyObject("datetime('now')"), "datetime('now')", std::nullopt, 0.0, true, "'datetime(''now'')'"},
      {KLib::KLibAnyObject("ÉTÉ 2024"), "ÉTÉ 2024", std::nullopt, 0.0, true, "'ÉTÉ 2024'"},
      {KLib::KLibAnyObject("-7.25e2 m"), "-7.25e2 m", std::nullopt, -725.0, true, "'-7.25e2 m'"},
      {real, std::nullopt, std::nullopt, 3.5, true, "3.500000"},
      {zeroReal, std::nullopt, std::nullopt, 0.0, true, "0.000000"},
      {KLib::KLibAnyObject(true), std::nullopt, 1, std::nullopt, true, "1"},
      {KLib::KLibAnyObject(false), std::nullopt, 0, std::nullopt, false, "0"},
      {Make(EKLibChar, "A"), std::nullopt, 65, std::nullopt, true, "A"},
      {Make(EKLibChar, "\xE9"), std::nullopt, -23, std::nullopt, true, "\xE9"},
      {Make(EKLibChar, ""), std::nullopt, 0, std::nullopt, true, ""},
      {Make(EKLibLongInteger, "123"), std::nullopt, 123, std::nullopt, true, "123"},
      {Make(EKLibLongInteger, "123 "), std::nullopt, std::nullopt, std::nullopt, true, "123 "},
      {Make(EKLibColor, "7"), std::nullopt, 7, std::nullopt, true, "7"},
      {Make(EKLibColor, "0 0 0 255"), std::nullopt, std::nullopt, std::nullopt, true, "0 0 0 255"},
      {Make(EKLibInteger, "15abc"), std::nullopt, 15, std::nullopt, true, "15abc"},
      {Make(EKLibInteger, "abc"), std::nullopt, 0, std::nullopt, true, "abc"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string label = "case " + std::to_string(i) + " (" + TypeOf(c.value) + " " + TextOf(c.value) + ")";
    if (c.string) {
      EXPECT_EQ(c.value.StringValue(), *c.string) << label;
    } else {
      EXPECT_THROW(c.value.StringValue(), std::bad_cast) << label;
    }
    if (c.integer) {
      EXPECT_EQ(c.value.IntValue(), *c.integer) << label;
    } else {
      EXPECT_THROW(c.value.IntValue(), std::bad_cast) << label;
    }
    if (c.real) {
      EXPECT_DOUBLE_EQ(c.value.DoubleValue(), *c.real) << label;
    } else {
      EXPECT_THROW(c.value.DoubleValue(), std::bad_cast) << label;
    }
    EXPECT_EQ(c.value.BoolValue(), c.boolean) << label;
    EXPECT_EQ(c.value.SqlStringValue(), c.sql) << label;
  }
}

TEST(KLibAnyObject, AccessorNamesKindsAndCopiesValues) {
  using namespace KLibAnyObjectTestSupport;
  struct Case {
    std::string name;
    EKLibAnyObjectType type;
  };
  const std::vector<Case> cases = {
      {"EKLibInteger", EKLibInteger}, {"EKLibLongInteger", EKLibLongInteger}, {"EKLibString", EKLibString},
      {"EKLibChar", EKLibChar},       {"EKLibDouble", EKLibDouble},           {"EKLibBool", EKLibBool},
      {"EKLibColor", EKLibColor},     {"EKLibNull", EKLibNull},               {"integer", EKLibNull},
      {"", EKLibNull},                {"eklibdouble", EKLibNull},             {"EKLibDouble ", EKLibNull},
  };
  for (const Case& c : cases) {
    KLib::KLibAnyObjectAccessor accessor(KLib::KLibAnyObject(5));
    accessor.TypeFromString(c.name);
    EXPECT_EQ(accessor.GetType(), c.type) << c.name;
    EXPECT_EQ(accessor.Value(), "5") << c.name;  // the text stays
    if (c.type != EKLibNull) {
      EXPECT_EQ(accessor.GetTypeString(), c.name);
    } else {
      EXPECT_EQ(accessor.GetTypeString(), "EKLibNull");
    }
  }

  KLib::KLibAnyObjectAccessor empty;
  EXPECT_EQ(empty.GetType(), EKLibNull);
  EXPECT_EQ(empty.Value(), "NULL");

  KLib::KLibAnyObjectAccessor accessor(KLib::KLibAnyObject(true));
  accessor.SetValue("not a boolean");
  const KLib::KLibAnyObject plain = accessor();
  EXPECT_EQ(plain.GetType(), EKLibBool);
  EXPECT_EQ(TextOf(plain), "not a boolean");
  EXPECT_TRUE(plain.BoolValue());

  KLib::KLibAnyObject copy = plain;
  KLib::KLibAnyObject assigned;
  assigned = copy;
  EXPECT_EQ(assigned.GetType(), EKLibBool);
  EXPECT_EQ(TextOf(assigned), "not a boolean");
}

// ---------------------------------------------------------------------------------------------
// JSON forms
// ---------------------------------------------------------------------------------------------

TEST(KLibAnyObjectJson, IdentifierVectorsToJson) {
  using namespace KLibAnyObjectTestSupport;
  EXPECT_EQ(Dump(JsonObjectFromIntVector({12, 7})), R"({"0":12,"1":7})");
  EXPECT_EQ(Dump(JsonObjectFromIntVector({})), "{}");
  EXPECT_EQ(Dump(JsonArrayFromIntVector({12, 7})), "[12,7]");
  EXPECT_EQ(Dump(JsonArrayFromIntVector({})), "[]");
  EXPECT_EQ(Dump(JsonArrayFromIntVector({INT32_MIN, -1, 0, INT32_MAX})), "[-2147483648,-1,0,2147483647]");

  std::vector<int32_t> many;
  for (int32_t i = 0; i < 12; ++i) many.push_back(i * 100);
  json_t* object = JsonObjectFromIntVector(many);
  EXPECT_EQ(json_integer_value(json_object_get(object, "11")), 1100);
  EXPECT_EQ(json_object_size(object), 12u);
  json_decref(object);
}

TEST(KLibAnyObjectJson, IdentifierVectorsFromJson) {
  struct Case {
    std::string json;
    std::vector<int32_t> appended;
  };
  const std::vector<Case> cases = {
      {"[12, 7]", {12, 7}},
      {R"([{"codeId": 12}, {"codeId": 7}])", {12, 7}},
      {R"([3, {"codeId": 9}, "x", {}])", {3, 9, 0, 0}},
      {R"([0, {"codeId": "5"}, {"CodeId": 5}, null, true, [4]])", {0, 0, 0, 0, 0, 0}},
      {R"([{"codeId": 4, "other": 1}, 2.5, -8])", {4, 0, -8}},
      {"[4294967301, -2147483649]", {5, 2147483647}},  // the low 32 bits
      {"[]", {}},
      {R"({"0": 12})", {}},                            // the top value is no array
      {"5", {}},
      {R"("text")", {}},
      {"[1, 2", {}},                                   // malformed
      {"", {}},
      {"[99999999999999999999999]", {}},               // beyond the library's integers: no parse
      {"[1] trailing", {}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> values = {-1};  // not cleared first
    IntVectorFromJsonArray(values, c.json);
    std::vector<int32_t> expected = {-1};
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(values, expected) << c.json;
  }
}

TEST(KLibAnyObjectJson, MapsToJson) {
  using namespace KLibAnyObjectTestSupport;
  KLib::KLibAnyObjectMap single = {{"CodeID", KLib::KLibAnyObject(5)}};
  EXPECT_EQ(Dump(JsonArrayFromAnyObjectMap(single)), R"([{"key":"CodeID","type":"EKLibInteger","value":"5"}])");

  KLib::KLibAnyObjectMap nullValue = {{"X", KLib::KLibAnyObject()}};
  EXPECT_EQ(Dump(JsonArrayFromAnyObjectMap(nullValue)), R"([{"key":"X","type":"EKLibNull","value":"NULL"}])");

  // Keys in byte order; non-ASCII text kept as UTF-8; quotes and control characters escaped.
  KLib::KLibAnyObjectMap texts = {{"b", KLib::KLibAnyObject("Zoé \"la\"\n")},
                                  {"É", KLib::KLibAnyObject("中")},
                                  {"a", KLib::KLibAnyObject(true)},
                                  {"Z", KLib::KLibAnyObject(int64_t{-9000000000})}};
  EXPECT_EQ(Dump(JsonArrayFromAnyObjectMap(texts)),
            R"([{"key":"Z","type":"EKLibInteger","value":"-9000000000"},)"
            R"({"key":"a","type":"EKLibBool","value":"1"},)"
            R"({"key":"b","type":"EKLibString","value":"Zoé \"la\"\n"},)"
            R"({"key":"É","type":"EKLibString","value":"中"}])");

  // Text that is not valid UTF-8 leaves its member out.
  KLib::KLibAnyObjectMap invalid = {{"k", KLib::KLibAnyObject("\xFF\xFE")}, {"\xC3", KLib::KLibAnyObject(1)}};
  EXPECT_EQ(Dump(JsonArrayFromAnyObjectMap(invalid)),
            R"([{"key":"k","type":"EKLibString"},{"type":"EKLibInteger","value":"1"}])");

  EXPECT_EQ(Dump(JsonArrayFromAnyObjectMap({})), "[]");

  KLib::KLibAnyObjectMapList list = {std::make_shared<KLib::KLibAnyObjectMap>(single),
                                     std::make_shared<KLib::KLibAnyObjectMap>(),
                                     std::make_shared<KLib::KLibAnyObjectMap>(nullValue)};
  EXPECT_EQ(Dump(JsonArrayFromAnyObjectMapList(list)),
            R"([[{"key":"CodeID","type":"EKLibInteger","value":"5"}],[],)"
            R"([{"key":"X","type":"EKLibNull","value":"NULL"}]])");
  EXPECT_EQ(Dump(JsonArrayFromAnyObjectMapList({})), "[]");
}

TEST(KLibAnyObjectJson, MapsRoundTrip) {
  using namespace KLibAnyObjectTestSupport;
  KLib::KLibAnyObject real;
  real = 1e15 + 0.5;
  const KLib::KLibAnyObjectMap original = {
      {"int", KLib::KLibAnyObject(-12)},
      {"big", KLib::KLibAnyObject(int64_t{9223372036854775807})},
      {"text", KLib::KLibAnyObject(std::string("Ærø \"q\" \\ \t ǅ 𝄞 \0 end", 27))},
      {"real", real},
      {"bool", KLib::KLibAnyObject(false)},
      {"null", KLib::KLibAnyObject()},
      {"char", Make(EKLibChar, "x")},
      {"long", Make(EKLibLongInteger, "77")},
      {"color", Make(EKLibColor, "255 0 0 128")},
      {"", KLib::KLibAnyObject("empty key")},
  };
  const std::string json = Dump(JsonArrayFromAnyObjectMap(original));
  KLib::KLibAnyObjectMap read;
  EXPECT_TRUE(AnyObjectMapFromJsonArray(read, json));
  ASSERT_EQ(read.size(), original.size()) << json;
  for (const auto& [key, value] : original) {
    ASSERT_TRUE(read.count(key)) << key;
    EXPECT_EQ(read[key].GetType(), value.GetType()) << key;
    EXPECT_EQ(TextOf(read[key]), TextOf(value)) << key;
  }
  EXPECT_EQ(TextOf(read["text"]).size(), 27u);
  EXPECT_EQ(TextOf(read["real"]), "1000000000000000.500000");
}

TEST(KLibAnyObjectJson, MapsFromJson) {
  using namespace KLibAnyObjectTestSupport;
  // A later element wins over an earlier one and over what the map held; other entries stay.
  KLib::KLibAnyObjectMap map = {{"k", KLib::KLibAnyObject(1)}, {"other", KLib::KLibAnyObject("kept")}};
  EXPECT_TRUE(AnyObjectMapFromJsonArray(
      map, R"([{"key":"k","type":"EKLibBool","value":"1"},{"key":"k","type":"EKLibString","value":"z"}])"));
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map["k"].GetType(), EKLibString);
  EXPECT_EQ(TextOf(map["k"]), "z");
  EXPECT_EQ(TextOf(map["other"]), "kept");

  // Unknown kinds read as the NULL kind, with the text given.
  KLib::KLibAnyObjectMap unknown;
  EXPECT_TRUE(AnyObjectMapFromJsonArray(unknown, R"([{"key":"u","type":"Integer","value":"3"}])"));
  EXPECT_EQ(unknown["u"].GetType(), EKLibNull);
  EXPECT_EQ(TextOf(unknown["u"]), "3");

  struct Case {
    std::string json;
    bool result;
    size_t stored;  // entries in the map afterwards
  };
  const std::vector<Case> cases = {
      {"[1, 2", true, 0},  // malformed: nothing stored
      {"", true, 0},
      {R"({"key":"a","type":"EKLibInteger","value":"1"})", true, 0},  // top value no array
      {"[]", true, 0},
      {R"([{"key":"a","type":"EKLibInteger","value":"1"},{"key":"b","type":"EKLibInteger"}])", false, 1},
      {R"([{"key":"a","type":"EKLibInteger","value":1}])", false, 0},  // the value must be a string
      {R"([{"type":"EKLibInteger","value":"1"}])", false, 0},
      {R"([{"key":"a","type":null,"value":"1"}])", false, 0},
      {R"([{"key":"a","type":"EKLibInteger","value":"1"}, "x", {"key":"c","type":"EKLibInteger","value":"3"}])",
       false, 1},
      {R"([{"key":"a","type":"EKLibInteger","value":"1","extra":true}])", true, 1},
  };
  for (const Case& c : cases) {
    KLib::KLibAnyObjectMap target;
    EXPECT_EQ(AnyObjectMapFromJsonArray(target, c.json), c.result) << c.json;
    EXPECT_EQ(target.size(), c.stored) << c.json;
  }
}
