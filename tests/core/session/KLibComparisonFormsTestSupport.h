#pragma once
// The cases of the comparison-form tables.

#include <gtest/gtest.h>

#include <string>

#include "session/KLibComparisonForms.h"

// One text, its kind and its expected form.
struct KLibComparisonFormsCase {
  std::string text;
  int kind;
  std::string expected;
};

// Checks the comparison form (StrToUCD) of every case.
template <size_t N>
void ExpectComparisonForms(const KLibComparisonFormsCase (&cases)[N]) {
  for (const KLibComparisonFormsCase& c : cases)
    EXPECT_EQ(StrToUCD(c.text, c.kind), c.expected) << "«" << c.text << "» kind " << c.kind;
}

// One text, its kind, strict or not, and its expected word form.
struct KLibComparisonWordsCase {
  std::string text;
  int kind;
  bool strict;
  std::string expected;
};

// Checks the word form of every case.
template <size_t N>
void ExpectComparisonWords(const KLibComparisonWordsCase (&cases)[N]) {
  for (const KLibComparisonWordsCase& c : cases)
    EXPECT_EQ(StrToUCDWords(c.text, c.kind, c.strict), c.expected)
        << "«" << c.text << "» kind " << c.kind << (c.strict ? " strict" : "");
}
