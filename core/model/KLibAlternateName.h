#pragma once
// An alternate name of a person (table AlternateNames): an alias, a birth name, an immigrant
// name, a maiden name, a married name or a name of a kind the user words freely (TypeString).
// It holds the first names, prefix, suffix and nickname as texts; its surnames are surname
// records (KLibNom) linked in order through LiensAlternateNameNom, written at once by SetNoms
// (the alternate name must have its CodeID, so a new one is saved first). Its first names are
// linked to first-name records (LiensAlternateNamesPrenoms) again at each Save.
//
// The record dates are carried in local time like every record; a load then a save keeps
// them (the query converts them back to UTC).

#include <cstdint>
#include <string>
#include <vector>

#include "model/KLibObjetDb.h"
#include "session/KLibPrefsKeys.h"

// Kind of alternate name (column Type). Any other value shows as "other".
enum EKLibAlternateNameType : int32_t {
  eAlternateNameAlias = 0,
  eAlternateNameBirth = 1,
  eAlternateNameImmigrant = 2,
  eAlternateNameMaiden = 3,
  eAlternateNameMarriage = 4,
  eAlternateNameOther = 5,  // worded by TypeString
};

class KLibAlternateName : public KLibObjetDb {
 public:
  // Clear, then Load(codeId) when codeId is not 0.
  KLibAlternateName(KLibDatabaseFiler* connexion, int codeId);
  KLibAlternateName(const KLibAlternateName& other) = default;
  KLibAlternateName& operator=(const KLibAlternateName& other) = default;
  ~KLibAlternateName() override;

  // Reads the row of codeId into the record (not cleared first: without a row the record keeps
  // its values). An empty TypeString becomes StrType(), the localised name of the type.
  void Load(int codeId) override;
  // Writes the row (updated when CodeID names one, else inserted and the record takes the new
  // CodeID; TypeString stored for type 5 only), then relinks the first names from Prenoms.
  // False when the row could not be written (the first names are then not touched).
  [[nodiscard]] bool Save() override;
  // Every field emptied, type alias, dates emptied, CodeID 0.
  void Clear() override;

  int GetXRefIndividu() const { return mXRefIndividu; }
  void SetXRefIndividu(int xrefIndividu) { mXRefIndividu = xrefIndividu; }
  EKLibAlternateNameType GetType() const { return mType; }
  void SetType(EKLibAlternateNameType type) { mType = type; }
  const std::string& GetPrenoms() const { return mPrenoms; }
  void SetPrenoms(const std::string& prenoms) { mPrenoms = prenoms; }
  const std::string& GetPrefixe() const { return mPrefixe; }
  void SetPrefixe(const std::string& prefixe) { mPrefixe = prefixe; }
  const std::string& GetSuffixe() const { return mSuffixe; }
  void SetSuffixe(const std::string& suffixe) { mSuffixe = suffixe; }
  const std::string& GetSurnom() const { return mSurnom; }
  void SetSurnom(const std::string& surnom) { mSurnom = surnom; }
  const std::string& GetTypeString() const { return mTypeString; }
  void SetTypeString(const std::string& typeString) { mTypeString = typeString; }

  // ---- Surnames ----
  // The surname ids of the alternate name in their order.
  std::vector<int> GetNomsIds() const;
  bool HasNom(int codeId) const;
  // The surnames of a "/"-separated text (pieces trimmed, empty ones skipped), each found by
  // its sort key or saved as a new surname, replace the alternate name's surname links at once.
  // An empty text removes every surname link.
  void SetNoms(const std::string& text);

  // ---- Display texts ----
  // The display forms (with particle) of the surnames joined by " " or, withSlash, " / ".
  std::string StrNom(bool withSlash) const;
  // Every first name with the user's casing.
  std::string StrPrenoms() const;
  // StrNomPrenomsOrdre of StrNom(false) and StrPrenoms().
  std::string StrNomPrenoms(EKLibOrdreNom order) const;
  // Surnames then first names or first names then surnames, as the order says;
  // kOrdreNomPreference: the preference of the connexion's session (surnames first without
  // one). The first names and their space are left out when empty.
  static std::string StrNomPrenomsOrdre(KLibDatabaseFiler* connexion, const std::string& noms,
                                        const std::string& prenoms, EKLibOrdreNom order);
  // The alternate name in a name layout (1 "N, F P", 2 "N (F P)", 3 "PN F", other "F PN"; N
  // the surnames without the first particle, P that particle, F the first names in form),
  // with the options 0x01 prefix, 0x02 suffix, 0x04 nickname (worded by sex), 0x40 main
  // surname of a single variant surname.
  std::string StrAlternateName(int layout, int form, int options, int sex) const;

  // ---- Types ----
  // TypeString for type 5 when not empty, else StrTypeName of the type.
  std::string StrType() const;
  // The localised name of a type; every value outside 0 to 4 names "other".
  static std::string StrTypeName(KLibDatabaseFiler* connexion, int type);
  // The type 0 to 4 whose localised name is exactly the text; 5 for any other text.
  static int TypeFromString(KLibDatabaseFiler* connexion, const std::string& text);
  int GetTypeFromTypeString() const;
  // Appends the names of the six types (0 to 5), then the file's free type texts not yet in
  // the list; returns the size of the list.
  static int FillTypes(std::vector<std::string>& list, KLibDatabaseFiler* connexion);

 private:
  int mXRefIndividu = 0;
  EKLibAlternateNameType mType = eAlternateNameAlias;
  std::string mPrenoms;
  std::string mPrefixe;
  std::string mSuffixe;
  std::string mSurnom;
  std::string mTypeString;
};
