#pragma once
// Colour value of four 8-bit channels (red, green, blue, alpha; alpha 255 is opaque) and
// its text, number and JSON forms.

#include <cstdint>
#include <exception>
#include <string>

struct json_t;

// Raised (as a heap-allocated pointer, which the handler deletes) by the twelve-digit
// constructor when its text does not have 12 characters.
class KLibInvalidColorException : public std::exception {
 public:
  ~KLibInvalidColorException() override = default;
};

class KLibColor {
 public:
  // Opaque white.
  KLibColor();
  KLibColor(const KLibColor& other) = default;
  KLibColor& operator=(const KLibColor& other) = default;
  // Each value keeps its low 8 bits.
  KLibColor(int red, int green, int blue, int alpha);
  // Each text read as a base-10 integer (leading blanks and sign allowed, reading stops at
  // the first non-digit, no digit reads 0), then kept in 8 bits: "300" gives 44, "-1" 255.
  KLibColor(const std::string& red, const std::string& green, const std::string& blue,
            const std::string& alpha);
  // Red in bits 31-24, green 23-16, blue 15-8, alpha 7-0.
  explicit KLibColor(uint32_t rgba);
  // Twelve decimal digits, three per channel; any other length throws
  // KLibInvalidColorException (by value).
  explicit KLibColor(const std::string& digits);
  // Members "r", "g", "b" (integers) and "a" (real, 0 to 1); missing or mistyped ones count 0.
  explicit KLibColor(const json_t* object);

  static KLibColor Black();
  // One of 24 hues 15 degrees apart, drawn evenly with std::rand, at full saturation and
  // value, opaque (the colour of a new label).
  static KLibColor RandomHue();

  unsigned char Red() const { return mRed; }
  unsigned char Green() const { return mGreen; }
  unsigned char Blue() const { return mBlue; }
  unsigned char Alpha() const { return mAlpha; }
  void SetRed(unsigned char value) { mRed = value; }
  void SetGreen(unsigned char value) { mGreen = value; }
  void SetBlue(unsigned char value) { mBlue = value; }
  void SetAlpha(unsigned char value) { mAlpha = value; }

  bool operator==(const KLibColor& other) const;
  bool operator!=(const KLibColor& other) const { return !(*this == other); }

  // "#RRGGBB" (alpha kept) or "#RRGGBBAA"; any other length leaves the colour unchanged.
  void SetFromHexa(const std::string& text);
  // "#%02X%02X%02X%02X".
  std::string StrHexa() const;
  // "rgba(%d, %d, %d, %f)", alpha / 255 in single precision.
  std::string StrRGBA() const;
  // The same text as StrRGBA (the name the display themes use).
  std::string ToRgbaString() const { return StrRGBA(); }
  // "%03d%03d%03d%03d".
  std::string StrDigits() const;
  uint32_t GetRGBA() const;
  uint32_t GetRGB() const;
  // New JSON object owned by the caller: "r", "g", "b" integers, "a" real.
  json_t* ToJson() const;
  std::string StrJson() const;

 private:
  unsigned char mRed = 255;
  unsigned char mGreen = 255;
  unsigned char mBlue = 255;
  unsigned char mAlpha = 255;
};

// HSV to RGB: hue in degrees, saturation and value in percent; each channel is 255 times its
// fraction, truncated toward zero.
void HsvToRgb(int& red, int& green, int& blue, float hue, float saturation, float value);
