#pragma once
// A case of the comparison-form tables.

#include <string>

// One text, its kind and its expected form.
struct KLibComparisonFormsCase {
  std::string text;
  int kind;
  std::string expected;
};
