#pragma once
// The surname and first-name texts that person labels read, kept for a list of persons: a
// list that labels many persons builds one cache on its connection and hands it to each
// person it labels (KLibIndividu::SetCacheLibelles), so that a surname or a first name shared
// by many persons is read and cased once instead of once per label.
//
// The cache stays right by itself: before each answer it compares the connection's count of
// written rows (every INSERT, UPDATE and DELETE on the connection, triggers included) and the
// casing preferences ("kPrefsCasseNom", "kPrefsCassePrenom", and whether the surname and
// first-name capitalisation exceptions are on) with those it was filled under, and starts
// again empty when any of them moved. A surname or first name renamed through this connection
// is thus read afresh by the next label. Changes the cache cannot see: rows written by another
// connection to the same file, and edits of the capitalisation exception lists themselves; a
// list that outlives those calls Clear.
//
// One thread at a time, as its connection.

#include <cstdint>
#include <map>
#include <string>

class KLibDatabaseFiler;

// The texts of one surname that labels use.
struct KLibCacheLibellesNom {
  // Display form with the particle (KLibNom::StrNomAffiche).
  std::string affiche;
  // Display form without the particle (KLibNom::StrNom).
  std::string sansParticule;
  // The particle as stored (may end with a space).
  std::string particule;
  // The surname is a variant of another one (KLibPropertyRattachement::IsVariante), and the
  // CodeID of that main surname.
  bool variante = false;
  int xrefRattachement = 0;
};

class KLibCacheLibelles {
 public:
  explicit KLibCacheLibelles(KLibDatabaseFiler* connexion);
  KLibCacheLibelles(const KLibCacheLibelles&) = delete;
  KLibCacheLibelles& operator=(const KLibCacheLibelles&) = delete;
  ~KLibCacheLibelles();

  KLibDatabaseFiler* GetConnexion() const { return mConnexion; }

  // The texts of the surname of that CodeID (all empty when there is no such row).
  KLibCacheLibellesNom GetNom(int xrefNom);
  // A first-name word with the user's casing, as a new first-name record given the word
  // writes it (KLibPrenom::GetPrenomAvecCasse: the stored first name's form and casing flag
  // when the word names one).
  std::string GetPrenomAvecCasse(const std::string& mot);
  // The stored first name of that CodeID with the user's casing ("" when there is no row).
  std::string GetPrenomAvecCasse(int xrefPrenom);
  // The initial that labels write for a first-name word: for a word that is no first name of
  // the file, its first character as written and "."; for a stored first name, its first
  // character, upper-cased unless the user fixed its casing, and "."; a stored first name
  // with an empty text gives "".
  std::string GetInitialePrenom(const std::string& mot);

  // Forgets everything.
  void Clear();
  // How many surname and first-name lookups went to the database since construction.
  int GetNbLectures() const { return mNbLectures; }

 private:
  // Empties the cache when the connection wrote rows or the casing preferences changed since
  // it was filled.
  void Valider();

  KLibDatabaseFiler* mConnexion;
  int64_t mChangements = -1;
  std::string mEtatPreferences;
  int mNbLectures = 0;
  std::map<int, KLibCacheLibellesNom> mNoms;
  std::map<std::string, std::string> mPrenomsAvecCasse;
  std::map<int, std::string> mPrenomsParId;
  std::map<std::string, std::string> mInitiales;
};
