#include "session/KLibExactWord.h"

#include "session/KLibComApplication.h"
#include "session/KLibLog.h"
#include "session/KLibStringUTF8.h"

#include "KLibRTF.h"
#include "KLibTestApplicationCallback.h"
#include "KLibTestSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The test callback (its rich text answered by the platform RTF layer), recording the
// ranges handed to ReplaceInRTF.
class KLibExactWordRTFCallback : public KLibTestApplicationCallback {
 public:
  std::string ReplaceInRTF(const std::string& rtf, const std::string& newText, uint64_t position,
                           uint64_t length) override {
    replaced.emplace_back(position, length);
    return KLibTestApplicationCallback::ReplaceInRTF(rtf, newText, position, length);
  }
  std::vector<std::pair<uint64_t, uint64_t>> replaced;
};

// The test callback with the base class's rich-text defaults.
class KLibExactWordDefaultCallback : public KLibTestApplicationCallback {
 public:
  std::string GetPlainTextFromRTF(const std::string& rtf) override {
    return KLibApplicationCallback::GetPlainTextFromRTF(rtf);
  }
  std::string ReplaceInRTF(const std::string& rtf, const std::string& newText, uint64_t position,
                           uint64_t length) override {
    return KLibApplicationCallback::ReplaceInRTF(rtf, newText, position, length);
  }
};

// Installs a callback for the test and the test callback again afterwards.
class KLibExactWordRTFTest : public ::testing::Test {
 protected:
  void Install(KLibApplicationCallback* callback) {
    KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(callback));
  }
  void SetUp() override { Install(&rtfCallback); }
  void TearDown() override { KLibTestInstallCallback(); }
  KLibExactWordRTFCallback rtfCallback;
};

namespace {

const std::pair<uint64_t, uint64_t> kExactWordNone{kUTF8NotFound, 0};

std::string ExactWordRepeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

}  // namespace

TEST(KLibExactWordTest, FindsWholeWordsOnly) {
  struct Case {
    const char* text;
    const char* word;
    uint64_t start;
    const char* separators;
    std::pair<uint64_t, uint64_t> expected;
  };
  const Case cases[] = {
      {"Jean Pierre", "Jean", 0, " ", {0, 4}},
      {"Jeanne", "Jean", 0, " ", kExactWordNone},
      {"Pierre Jean", "Jean", 0, " ", {7, 4}},
      {"Jean", "Jean", 0, " ", {0, 4}},
      {"jean Pierre", "Jean", 0, " ", kExactWordNone},
      {"Jean Jean", "Jean", 1, " ", {5, 4}},
      {"Jean Jean", "Jean", 6, " ", kExactWordNone},
      // An apostrophe before the word always counts, after it only as a separator.
      {"l'Abbé", "Abbé", 0, " ", {2, 4}},
      {"Abbé's", "Abbé", 0, " ", kExactWordNone},
      {"Abbé's", "Abbé", 0, " '", {0, 4}},
      {"l\xE2\x80\x99" "Abbé", "Abbé", 0, " ", kExactWordNone},
      // Nothing is required after an elided word.
      {"d'Artagnan", "d'", 0, " ", {0, 2}},
      {"Jean-Pierre Jean", "Jean", 0, " ", {12, 4}},
      {"Jean-Pierre Jean", "Jean", 0, " ,;-()", {0, 4}},
      {"(Jean)", "Jean", 0, " ,;-()", {1, 4}},
      {"Jean, Paul", "Jean", 0, " ", kExactWordNone},
      {"\xE2\x80\x9CMarie\xE2\x80\x9D Anne", "Marie", 0, " ,(){}[]\xE2\x80\x9C\xE2\x80\x9D", {1, 5}},
      {"ÀMarie", "Marie", 0, " ,(){}[]\xE2\x80\x9C\xE2\x80\x9D", kExactWordNone},
      // Positions count characters, not bytes.
      {"Élise Éloïse", "Éloïse", 0, " ", {6, 6}},
      {"Éloise", "Eloise", 0, " ", kExactWordNone},
      {"", "Jean", 0, " ", kExactWordNone},
      {"Jean", "", 0, " ", kExactWordNone},
      {"Je", "Jean", 0, " ", kExactWordNone},
      {"\x80Jean", "Jean", 0, " ", kExactWordNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindExactWordUTF8(c.text, c.word, {c.start, 0}, c.separators), c.expected)
        << c.text << " / " << c.word << " from " << c.start;
  }
}

TEST(KLibExactWordTest, GivesUpAfterAThousandRejections) {
  const std::string found = ExactWordRepeat("Jeanne ", 1000) + "Jean";
  const std::pair<uint64_t, uint64_t> last{7000, 4};
  EXPECT_EQ(FindExactWordUTF8(found, "Jean", {0, 0}, " "), last);
  std::string lost = ExactWordRepeat("Jeanne ", 1001) + "Jean";
  EXPECT_EQ(FindExactWordUTF8(lost, "Jean", {0, 0}, " "), kExactWordNone);
  EXPECT_EQ(ReplaceOccurencesOfExactWord(lost, "Jean", "Paul", {0, 0}, " "), 0);
}

TEST(KLibExactWordTest, ReplacesInPlainText) {
  struct Case {
    const char* text;
    const char* word;
    const char* replacement;
    uint64_t start;
    const char* separators;
    const char* expected;
    int32_t count;
  };
  const Case cases[] = {
      {"Jean Pierre", "Jean", "Paul", 0, " ", "Paul Pierre", 1},
      {"Jeanne", "Jean", "Paul", 0, " ", "Jeanne", 0},
      {"Jean-Pierre Jean", "Jean", "Paul", 0, " ", "Jean-Pierre Paul", 1},
      {"Jean-Pierre Jean", "Jean", "Paul", 0, " ,;-()", "Paul-Pierre Paul", 2},
      {"jean Pierre", "Jean", "Paul", 0, " ", "jean Pierre", 0},
      {"l'Abbé", "Abbé", "Curé", 0, " ", "l'Curé", 1},
      {"Abbé's", "Abbé", "Curé", 0, " ", "Abbé's", 0},
      {"d'Artagnan", "d'", "de ", 0, " ", "de Artagnan", 1},
      // The search resumes after the replacement, which is not searched again.
      {"Marie Louise", "Marie", "Anne Marie", 0, " ", "Anne Marie Louise", 1},
      {"Jean Jean Jean", "Jean", "J", 0, " ", "J J J", 3},
      {"Élise et Élise", "Élise", "Lise", 0, " ", "Lise et Lise", 2},
      // Only the end of the text: the search starts at the space before the last word.
      {"Marie de Jean de", "de", "d'", 13, " ", "Marie de Jean d'", 1},
      {"Jean Pierre", "", "Paul", 0, " ", "Jean Pierre", 0},
      {"", "Jean", "Paul", 0, " ", "", 0},
      {"Jean", "Jean Pierre", "Paul", 0, " ", "Jean", 0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ReplaceOccurencesOfExactWord(text, c.word, c.replacement, {c.start, 0}, c.separators), c.count)
        << c.text << " / " << c.word;
    EXPECT_EQ(text, c.expected) << c.text << " / " << c.word;
  }
}

TEST(KLibExactWordTest, OccurrencePastTheCountedTextStopsAndLogs) {
  // The character count stops at a NUL byte; the byte search does not, and it answers the
  // occurrence after the NUL first.
  std::string text("Jean Jean\0 Jean", 15);
  FILE* trace = std::tmpfile();
  ASSERT_NE(trace, nullptr);
  SetLogCategoryFile("KV_string_utils", trace);
  const int32_t count = ReplaceOccurencesOfExactWord(text, "Jean", "Paul", {0, 0}, " ");
  RemoveLogCategoryFile("KV_string_utils");
  EXPECT_EQ(count, 0);
  EXPECT_EQ(text, std::string("Jean Jean\0 Jean", 15));
  std::rewind(trace);
  std::string logged;
  char buffer[256];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, trace)) > 0;) logged.append(buffer, n);
  std::fclose(trace);
  EXPECT_NE(logged.find("out of bounds sur le range !!!\nrange : 11 - 4\nsource : Jean Jean  -  longueur : 15\n"), std::string::npos)
      << logged;
}

TEST(KLibExactWordTest, LiftsParenthesisedGroups) {
  struct Case {
    const char* text;
    bool withParentheses;
    bool withUnclosedGroup;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Jean (Jacques) Marie (Louis", true, true, {"(Jacques)", "(Louis"}},
      {"Jean (Jacques) Marie (Louis", false, false, {"Jacques"}},
      {"Jean (Jacques) Marie (Louis", true, false, {"(Jacques)"}},
      {"Jean (Jacques) Marie (Louis", false, true, {"Jacques", "Louis"}},
      // Groups do not nest; a stray ")" is ignored; an empty group counts.
      {"((a)b) x () (", false, true, {"(a", ""}},
      {"(", true, true, {"("}},
      {"no group", true, true, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> list = {"kept"};
    StrListeFromStrings(list, c.text, c.withParentheses, c.withUnclosedGroup);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(list, expected) << c.text << " " << c.withParentheses << c.withUnclosedGroup;
  }
}

TEST_F(KLibExactWordRTFTest, ReplacesWholeWordsInRTF) {
  std::string rtf = KLibRTF::GetRTFFromPlainText("Marie Louise");
  EXPECT_EQ(ReplaceOccurencesOfExactWordRTF(rtf, "Marie", "Anne Marie", {0, 0}, " "), 1);
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(rtf), "Anne Marie Louise");

  // Formatting stays around each replacement; a word inside a longer one is left alone.
  rtf = "{\\rtf1 {\\b Jean} Pierre et {\\i Jean-Jacques} Jean}";
  EXPECT_EQ(ReplaceOccurencesOfExactWordRTF(rtf, "Jean", "Paul", {0, 0}, " "), 2);
  EXPECT_EQ(rtf, "{\\rtf1 {\\b Paul} Pierre et {\\i Jean-Jacques} Paul}");

  // Accented text written in the document's code page; case counts.
  rtf = "{\\rtf1\\ansi\\ansicpg1252 l'Abb\\'e9 et l'abb\\'e9, Abb\\'e9}";
  EXPECT_EQ(ReplaceOccurencesOfExactWordRTF(rtf, "Abbé", "Curé", {0, 0}, " ,"), 2);
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(rtf), "l'Curé et l'abbé, Curé");

  // From a start position only; the replacement is not searched again.
  rtf = KLibRTF::GetRTFFromPlainText("de Jean de Marie de");
  EXPECT_EQ(ReplaceOccurencesOfExactWordRTF(rtf, "de", "de la de", {1, 0}, " "), 2);
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(rtf), "de Jean de la de Marie de la de");

  // Removing words.
  rtf = KLibRTF::GetRTFFromPlainText("a x b x c");
  EXPECT_EQ(ReplaceOccurencesOfExactWordRTF(rtf, "x", "", {0, 0}, " "), 2);
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(rtf), "a  b  c");

  // A text that is not RTF has no plain text.
  std::string plain = "Jean Pierre";
  EXPECT_EQ(ReplaceOccurencesOfExactWordRTF(plain, "Jean", "Paul", {0, 0}, " "), 0);
  EXPECT_EQ(plain, "Jean Pierre");
}

TEST_F(KLibExactWordRTFTest, ReplaceAllShiftsLaterPositions) {
  const std::string rtf = "{\\rtf1 Jean et {\\b Jean}}";
  const std::string result = ReplaceAllInRTF(rtf, "Jean", "Jean-Baptiste");
  const std::vector<std::pair<uint64_t, uint64_t>> expectedCalls = {{0, 4}, {17, 4}};
  EXPECT_EQ(rtfCallback.replaced, expectedCalls);
  EXPECT_EQ(result, "{\\rtf1 Jean-Baptiste et {\\b Jean-Baptiste}}");

  // Not only whole words; shorter replacements shift backwards.
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(ReplaceAllInRTF(KLibRTF::GetRTFFromPlainText("Jeanne, Jean"), "Jean", "J")),
            "Jne, J");
  // Occurrences do not overlap.
  EXPECT_EQ(KLibRTF::GetPlainTextFromRTF(ReplaceAllInRTF(KLibRTF::GetRTFFromPlainText("aaa"), "aa", "b")), "ba");
  // No occurrence, or an empty searched text: the text comes back as it was.
  rtfCallback.replaced.clear();
  EXPECT_EQ(ReplaceAllInRTF(rtf, "Paul", "Pierre"), rtf);
  EXPECT_EQ(ReplaceAllInRTF(rtf, "", "Pierre"), rtf);
  EXPECT_TRUE(rtfCallback.replaced.empty());
}

TEST_F(KLibExactWordRTFTest, DefaultCallbackReplacesNothing) {
  KLibExactWordDefaultCallback defaults;
  Install(&defaults);
  const std::string original = KLibRTF::GetRTFFromPlainText("Jean Pierre");
  std::string rtf = original;
  EXPECT_EQ(ReplaceOccurencesOfExactWordRTF(rtf, "Jean", "Paul", {0, 0}, " "), 0);
  EXPECT_EQ(rtf, original);
  EXPECT_EQ(ReplaceAllInRTF(original, "Jean", "Paul"), original);
}
