#include "model/KLibSubdivisionPaste.h"

#include <jansson.h>

#include <charconv>

#include "session/KLibStringTrim.h"
#include "session/KLibStringURL.h"

namespace {

// A coordinate given as a JSON string; the field is left alone when the text is no number.
void SubdivisionPasteCoordinate(json_t* member, double& field) {
  if (!json_is_string(member)) return;
  const std::string text = StrTrim(json_string_value(member));
  double value = 0.0;
  const char* begin = text.data();
  const auto [end, error] = std::from_chars(begin, begin + text.size(), value, std::chars_format::general);
  if (error == std::errc() && end != begin) field = value;
}

}  // namespace

KLibSubdivisionPaste::KLibSubdivisionPaste(const std::string& copie) {
  const std::string text = UrlDecode(copie);
  json_error_t error;
  json_t* root = json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &error);
  if (root != nullptr) {
    if (json_is_object(root)) {
      json_t* lieu = json_object_get(root, "codeidlieu");
      if (json_is_integer(lieu)) codeIdLieu = static_cast<int>(json_integer_value(lieu));
      json_t* nom = json_object_get(root, "localname");
      if (json_is_string(nom)) titreSubdivision.assign(json_string_value(nom), json_string_length(nom));
      SubdivisionPasteCoordinate(json_object_get(root, "latitude"), latitudeSubdivision);
      SubdivisionPasteCoordinate(json_object_get(root, "longitude"), longitudeSubdivision);
    }
    json_decref(root);
  }
  loaded = true;
}
