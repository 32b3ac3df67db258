#include "session/KLibColor.h"

#include <jansson.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "session/KLibStringFormat.h"

namespace {

// Base-10 reading as strtol does (leading blanks and sign, stops at the first non-digit,
// no digit gives 0), kept in 8 bits.
unsigned char ColorChannelFromText(const std::string& text) {
  return static_cast<unsigned char>(std::strtol(text.c_str(), nullptr, 10) & 0xFF);
}

unsigned char ColorChannelFromHexPair(const std::string& pair) {
  return static_cast<unsigned char>(std::strtol(pair.c_str(), nullptr, 16) & 0xFF);
}

}  // namespace

KLibColor::KLibColor() = default;

KLibColor::KLibColor(int red, int green, int blue, int alpha)
    : mRed(static_cast<unsigned char>(red & 0xFF)),
      mGreen(static_cast<unsigned char>(green & 0xFF)),
      mBlue(static_cast<unsigned char>(blue & 0xFF)),
      mAlpha(static_cast<unsigned char>(alpha & 0xFF)) {}

KLibColor::KLibColor(const std::string& red, const std::string& green, const std::string& blue,
                     const std::string& alpha)
    : mRed(ColorChannelFromText(red)),
      mGreen(ColorChannelFromText(green)),
      mBlue(ColorChannelFromText(blue)),
      mAlpha(ColorChannelFromText(alpha)) {}

KLibColor::KLibColor(uint32_t rgba)
    : mRed(static_cast<unsigned char>((rgba >> 24) & 0xFF)),
      mGreen(static_cast<unsigned char>((rgba >> 16) & 0xFF)),
      mBlue(static_cast<unsigned char>((rgba >> 8) & 0xFF)),
      mAlpha(static_cast<unsigned char>(rgba & 0xFF)) {}

KLibColor::KLibColor(const std::string& digits) {
  if (digits.size() != 12) throw KLibInvalidColorException();
  mRed = ColorChannelFromText(digits.substr(0, 3));
  mGreen = ColorChannelFromText(digits.substr(3, 3));
  mBlue = ColorChannelFromText(digits.substr(6, 3));
  mAlpha = ColorChannelFromText(digits.substr(9, 3));
}

KLibColor::KLibColor(const json_t* object) {
  auto integerMember = [object](const char* name) -> unsigned char {
    const json_t* member = object != nullptr ? json_object_get(object, name) : nullptr;
    if (member == nullptr || !json_is_integer(member)) return 0;
    return static_cast<unsigned char>(json_integer_value(member) & 0xFF);
  };
  mRed = integerMember("r");
  mGreen = integerMember("g");
  mBlue = integerMember("b");
  const json_t* alpha = object != nullptr ? json_object_get(object, "a") : nullptr;
  mAlpha = (alpha != nullptr && json_is_real(alpha))
               ? static_cast<unsigned char>(static_cast<int>(json_real_value(alpha) * 255.0) & 0xFF)
               : 0;
}

KLibColor KLibColor::Black() { return KLibColor(0, 0, 0, 255); }

KLibColor KLibColor::RandomHue() {
  const int step = static_cast<int>(static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0) * 24.0);
  int red = 0, green = 0, blue = 0;
  HsvToRgb(red, green, blue, static_cast<float>(15 * step), 100.0f, 100.0f);
  return KLibColor(red, green, blue, 255);
}

bool KLibColor::operator==(const KLibColor& other) const {
  return mRed == other.mRed && mGreen == other.mGreen && mBlue == other.mBlue && mAlpha == other.mAlpha;
}

void KLibColor::SetFromHexa(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return;
  mRed = ColorChannelFromHexPair(text.substr(1, 2));
  mGreen = ColorChannelFromHexPair(text.substr(3, 2));
  mBlue = ColorChannelFromHexPair(text.substr(5, 2));
  if (text.size() == 9) mAlpha = ColorChannelFromHexPair(text.substr(7, 2));
}

std::string KLibColor::StrHexa() const { return StringWithFormat("#%02X%02X%02X%02X", mRed, mGreen, mBlue, mAlpha); }

std::string KLibColor::StrRGBA() const {
  const float alpha = static_cast<float>(mAlpha) / 255.0f;
  return StringWithFormat("rgba(%d, %d, %d, %f)", mRed, mGreen, mBlue, static_cast<double>(alpha));
}

std::string KLibColor::StrDigits() const { return StringWithFormat("%03d%03d%03d%03d", mRed, mGreen, mBlue, mAlpha); }

uint32_t KLibColor::GetRGBA() const {
  return (static_cast<uint32_t>(mRed) << 24) | (static_cast<uint32_t>(mGreen) << 16) |
         (static_cast<uint32_t>(mBlue) << 8) | static_cast<uint32_t>(mAlpha);
}

uint32_t KLibColor::GetRGB() const {
  return (static_cast<uint32_t>(mRed) << 16) | (static_cast<uint32_t>(mGreen) << 8) | static_cast<uint32_t>(mBlue);
}

json_t* KLibColor::ToJson() const {
  json_t* object = json_object();
  json_object_set_new(object, "r", json_integer(mRed));
  json_object_set_new(object, "g", json_integer(mGreen));
  json_object_set_new(object, "b", json_integer(mBlue));
  const float alpha = static_cast<float>(mAlpha) / 255.0f;
  json_object_set_new(object, "a", json_real(static_cast<double>(alpha)));
  return object;
}

std::string KLibColor::StrJson() const {
  json_t* object = ToJson();
  char* text = json_dumps(object, JSON_COMPACT);
  std::string result = text != nullptr ? text : "";
  std::free(text);
  json_decref(object);
  return result;
}

void HsvToRgb(int& red, int& green, int& blue, float hue, float saturation, float value) {
  const double s = saturation / 100.0;
  const double v = value / 100.0;
  double sector = std::fmod(hue / 60.0, 6.0);
  if (sector < 0.0) sector += 6.0;
  const double chroma = v * s;
  const double x = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
  const double m = v - chroma;
  double r = 0.0, g = 0.0, b = 0.0;
  switch (static_cast<int>(sector)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
  }
  red = static_cast<int>(255.0 * (r + m));
  green = static_cast<int>(255.0 * (g + m));
  blue = static_cast<int>(255.0 * (b + m));
}
