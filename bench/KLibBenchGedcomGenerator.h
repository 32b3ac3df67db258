#pragma once
// A GEDCOM 5.5.1 file (UTF-8, lineage-linked) of a given number of persons, for the import
// benchmark and the importer's tests: families over generations (each person of the file may
// marry a spouse from outside and have children), events with dates and places, sources held
// by repositories and cited by events, shared note records and inline notes continued with
// CONC and CONT, and names with accents and in non-Latin scripts. The same person count and
// seed always give the same bytes (its own random generator, no standard distribution).
// No line is longer than 255 bytes.
//
// Header-only and independent of the core library.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct KLibBenchGedcomCounts {
  int persons = 0;
  int families = 0;
  int sources = 0;
  int repositories = 0;
  int notes = 0;          // note records
  int citations = 0;      // source citations under events
  int events = 0;         // events of persons and families
};

class KLibBenchGedcomGenerator {
 public:
  static constexpr size_t kMaxLineBytes = 255;

  KLibBenchGedcomGenerator(int persons, uint64_t seed) : mWanted(persons < 0 ? 0 : persons), mSeed(seed) {}

  // The whole file; the counts describe it afterwards.
  std::string Generate() {
    mState = mSeed;
    Build();
    std::string out;
    out.reserve(static_cast<size_t>(mWanted) * 420 + 4096);
    WriteHeader(out);
    for (size_t i = 0; i < mPersons.size(); ++i) WritePerson(out, i);
    for (size_t i = 0; i < mFamilies.size(); ++i) WriteFamily(out, i);
    for (int i = 0; i < mCounts.notes; ++i) {
      Line(out, 0, "@N" + std::to_string(i + 1) + "@ NOTE", "");
      WriteText(out, 0, "CONC", NoteText(i), true);
    }
    for (int i = 0; i < mCounts.sources; ++i) WriteSource(out, i);
    for (int i = 0; i < mCounts.repositories; ++i) {
      Line(out, 0, "@R" + std::to_string(i + 1) + "@ REPO", "");
      Line(out, 1, "NAME", std::string(kRepositories[i % kNbRepositories]) + (i >= kNbRepositories ? " " + std::to_string(i + 1) : ""));
      Line(out, 1, "ADDR", kPlaces[i % kNbPlaces]);
    }
    Line(out, 0, "TRLR", "");
    return out;
  }

  // Writes Generate() to the path; false when the file cannot be written.
  bool WriteFile(const std::string& path) {
    const std::string text = Generate();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
  }

  const KLibBenchGedcomCounts& GetCounts() const { return mCounts; }

 private:
  struct Person {
    bool male = true;
    int given = 0, surname = 0;
    int birthYear = 0, deathYear = 0;  // 0: no death event
    int famc = -1;
    std::vector<int> fams;
  };
  struct Family {
    int husband = -1, wife = -1;
    int year = 0;
    std::vector<int> children;
  };

  static constexpr int kNbMale = 12, kNbFemale = 12, kNbSurnames = 16, kNbPlaces = 10, kNbRepositories = 4;
  static constexpr const char* kMale[kNbMale] = {
      "Jean-Baptiste", "François", "José", "Björn", "Łukasz", "Søren", "Dmitri Дмитрий", "Νικόλαος",
      "Jürgen", "Ángel", "Hiroshi 浩", "Pierre"};
  static constexpr const char* kFemale[kNbFemale] = {
      "Marie-Thérèse", "Zoë", "Ángela", "Maëlle", "Małgorzata", "Ingrid", "Ελένη", "Анна",
      "Françoise", "Chloé", "Mei 美", "Jeanne"};
  static constexpr const char* kSurnames[kNbSurnames] = {
      "Lefèvre", "Müller", "Núñez", "Kowalczyk", "Иванов", "Παπαδόπουλος", "王", "O'Brien",
      "Dubois", "Ødegård", "Çelik", "Dvořák", "Martin", "García", "Nguyễn", "Bernard"};
  static constexpr const char* kPlaces[kNbPlaces] = {
      "Besançon, Doubs, Bourgogne-Franche-Comté, France",
      "Saint-Étienne, Loire, Auvergne-Rhône-Alpes, France",
      "Kraków, Małopolskie, Polska",
      "Zürich, Zürich, Schweiz",
      "Göteborg, Västra Götaland, Sverige",
      "Москва, Россия",
      "Θεσσαλονίκη, Ελλάδα",
      "Córdoba, Andalucía, España",
      "Québec, Québec, Canada",
      "Paris, Paris, Île-de-France, France"};
  static constexpr const char* kRepositories[kNbRepositories] = {
      "Archives départementales du Doubs", "Stadtarchiv Zürich", "Archiwum Narodowe w Krakowie",
      "Bibliothèque et Archives nationales du Québec"};
  static constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

  // splitmix64: the same sequence on every platform.
  uint64_t Next() {
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

  int AddPerson(bool male, int surname, int birthYear) {
    Person person;
    person.male = male;
    person.given = Below(male ? kNbMale : kNbFemale);
    person.surname = surname;
    person.birthYear = birthYear;
    person.deathYear = Chance(70) ? birthYear + 1 + Below(90) : 0;
    mPersons.push_back(person);
    return static_cast<int>(mPersons.size()) - 1;
  }

  // Founder couples, then breadth-first: each person in turn may marry someone from outside
  // the family and have one to five children, until the count is reached.
  void Build() {
    mPersons.clear();
    mFamilies.clear();
    mCounts = KLibBenchGedcomCounts();
    std::vector<int> queue;
    size_t next = 0;
    while (static_cast<int>(mPersons.size()) < mWanted) {
      if (next == queue.size()) {
        const int founder = AddPerson(true, Below(kNbSurnames), 1650 + Below(50));
        queue.push_back(founder);
        continue;
      }
      const int person = queue[next++];
      if (!Chance(85)) continue;
      const bool male = mPersons[static_cast<size_t>(person)].male;
      const int birth = mPersons[static_cast<size_t>(person)].birthYear;
      const int spouse = AddPerson(!male, Below(kNbSurnames), birth - 5 + Below(11));
      Family family;
      family.husband = male ? person : spouse;
      family.wife = male ? spouse : person;
      family.year = birth + 18 + Below(15);
      const int familyIndex = static_cast<int>(mFamilies.size());
      mPersons[static_cast<size_t>(person)].fams.push_back(familyIndex);
      mPersons[static_cast<size_t>(spouse)].fams.push_back(familyIndex);
      const int surname = mPersons[static_cast<size_t>(family.husband)].surname;
      const int children = 1 + Below(5);
      for (int c = 0; c < children && static_cast<int>(mPersons.size()) < mWanted; ++c) {
        const int child = AddPerson(Chance(50), surname, family.year + 1 + 2 * c + Below(2));
        mPersons[static_cast<size_t>(child)].famc = familyIndex;
        family.children.push_back(child);
        queue.push_back(child);
      }
      mFamilies.push_back(family);
    }
    mCounts.persons = static_cast<int>(mPersons.size());
    mCounts.families = static_cast<int>(mFamilies.size());
    mCounts.sources = mWanted == 0 ? 0 : 1 + mWanted / 40;
    mCounts.repositories = mCounts.sources == 0 ? 0 : 1 + mCounts.sources / 5;
    mCounts.notes = mWanted == 0 ? 0 : 1 + mWanted / 25;
  }

  static void Line(std::string& out, int level, const std::string& tagPart, const std::string& value) {
    out += std::to_string(level);
    out += ' ';
    out += tagPart;
    if (!value.empty()) {
      out += ' ';
      out += value;
    }
    out += '\n';
  }

  std::string Date(int year) {
    switch (Below(10)) {
      case 0: return "ABT " + std::to_string(year);
      case 1: return "BEF " + std::to_string(year);
      case 2: return "BET " + std::to_string(year) + " AND " + std::to_string(year + 1 + Below(4));
      case 3: return std::string(kMonths[Below(12)]) + " " + std::to_string(year);
      default: return std::to_string(1 + Below(28)) + " " + kMonths[Below(12)] + " " + std::to_string(year);
    }
  }

  // An event line with its date, place and, now and then, a citation of a source.
  void WriteEvent(std::string& out, const char* tag, int year) {
    ++mCounts.events;
    Line(out, 1, tag, "");
    Line(out, 2, "DATE", Date(year));
    Line(out, 2, "PLAC", kPlaces[Below(kNbPlaces)]);
    if (mCounts.sources > 0 && Chance(40)) {
      ++mCounts.citations;
      Line(out, 2, "SOUR", "@S" + std::to_string(1 + Below(mCounts.sources)) + "@");
      Line(out, 3, "PAGE", "f° " + std::to_string(1 + Below(400)) + ", acte n° " + std::to_string(1 + Below(90)));
      Line(out, 3, "QUAY", std::to_string(Below(4)));
    }
  }

  // A text written as a value of a line of the given level: its line breaks become CONT lines,
  // and the pieces longer than a line allows are cut into CONC lines, never inside a UTF-8
  // character nor next to a blank. The continuation lines are one level below the text's line.
  static void WriteText(std::string& out, int level, const char* firstTag, const std::string& text, bool onRecordLine) {
    std::vector<std::string> paragraphs;
    size_t start = 0;
    while (true) {
      const size_t end = text.find('\n', start);
      paragraphs.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    bool first = true;
    for (const std::string& paragraph : paragraphs) {
      size_t position = 0;
      bool firstPiece = true;
      do {
        const char* tag = firstPiece ? (first ? firstTag : "CONT") : "CONC";
        // On the record line itself the text follows "0 @Nn@ NOTE"; it is written there.
        const size_t room = kMaxLineBytes - 32;
        size_t cut = position + room < paragraph.size() ? position + room : paragraph.size();
        while (cut < paragraph.size() && cut > position + 1 &&
               ((static_cast<unsigned char>(paragraph[cut]) & 0xC0) == 0x80 || paragraph[cut] == ' ' ||
                paragraph[cut - 1] == ' ')) {
          --cut;
        }
        const std::string piece = paragraph.substr(position, cut - position);
        if (first && firstPiece && onRecordLine) {
          out.pop_back();  // the record line "0 @Nn@ NOTE" takes the first piece
          out += piece.empty() ? "" : " " + piece;
          out += '\n';
        } else {
          Line(out, first && firstPiece ? level : level + 1, tag, piece);
        }
        position = cut;
        firstPiece = false;
        first = false;
      } while (position < paragraph.size());
    }
  }

  std::string NoteText(int index) {
    std::string text = "Note " + std::to_string(index + 1) + " : d'après les registres paroissiaux, ";
    const int sentences = 1 + Below(12);
    for (int i = 0; i < sentences; ++i) {
      text += "la famille ";
      text += kSurnames[Below(kNbSurnames)];
      text += " demeurait à ";
      text += kPlaces[Below(kNbPlaces)];
      text += (i % 3 == 2) ? ".\n" : "; ";
    }
    text += "Fin de la note.";
    return text;
  }

  void WritePerson(std::string& out, size_t index) {
    const Person& person = mPersons[index];
    Line(out, 0, "@I" + std::to_string(index + 1) + "@ INDI", "");
    const std::string given = person.male ? kMale[person.given] : kFemale[person.given];
    Line(out, 1, "NAME", given + " /" + kSurnames[person.surname] + "/");
    Line(out, 2, "GIVN", given);
    Line(out, 2, "SURN", kSurnames[person.surname]);
    Line(out, 1, "SEX", person.male ? "M" : "F");
    WriteEvent(out, "BIRT", person.birthYear);
    if (Chance(30)) WriteEvent(out, "BAPM", person.birthYear);
    if (Chance(25)) {
      Line(out, 1, "OCCU", person.male ? "laboureur" : "tisserande");
      Line(out, 2, "DATE", Date(person.birthYear + 25));
      ++mCounts.events;
    }
    if (person.deathYear != 0) WriteEvent(out, "DEAT", person.deathYear);
    if (person.famc >= 0) Line(out, 1, "FAMC", "@F" + std::to_string(person.famc + 1) + "@");
    for (int family : person.fams) Line(out, 1, "FAMS", "@F" + std::to_string(family + 1) + "@");
    // Every note record is referred to at least once.
    if (static_cast<int>(index) < mCounts.notes) {
      Line(out, 1, "NOTE", "@N" + std::to_string(index + 1) + "@");
    } else if (mCounts.notes > 0 && Chance(10)) {
      Line(out, 1, "NOTE", "@N" + std::to_string(1 + Below(mCounts.notes)) + "@");
    }
    if (Chance(10)) {
      WriteText(out, 1, "NOTE", "Souvenir de famille : « " + given + " » était connu(e) dans tout le village.\n" +
                                    "Ligne suivante de la note, écrite par un descendant.", false);
    }
  }

  void WriteFamily(std::string& out, size_t index) {
    const Family& family = mFamilies[index];
    Line(out, 0, "@F" + std::to_string(index + 1) + "@ FAM", "");
    Line(out, 1, "HUSB", "@I" + std::to_string(family.husband + 1) + "@");
    Line(out, 1, "WIFE", "@I" + std::to_string(family.wife + 1) + "@");
    WriteEvent(out, "MARR", family.year);
    for (int child : family.children) Line(out, 1, "CHIL", "@I" + std::to_string(child + 1) + "@");
  }

  void WriteSource(std::string& out, int index) {
    Line(out, 0, "@S" + std::to_string(index + 1) + "@ SOUR", "");
    Line(out, 1, "TITL", "Registres paroissiaux de " + std::string(kPlaces[index % kNbPlaces]) + ", volume " +
                             std::to_string(index + 1));
    Line(out, 1, "AUTH", "Curé " + std::string(kSurnames[index % kNbSurnames]));
    Line(out, 1, "PUBL", "Archives, série E-dépôt");
    Line(out, 1, "REPO", "@R" + std::to_string(1 + index % mCounts.repositories) + "@");
    Line(out, 2, "CALN", "3 E " + std::to_string(100 + index));
  }

  void WriteHeader(std::string& out) {
    Line(out, 0, "HEAD", "");
    Line(out, 1, "SOUR", "BENCHGEN");
    Line(out, 2, "VERS", "1.0");
    Line(out, 2, "NAME", "Générateur de fichiers d'essai");
    Line(out, 1, "DEST", "ANY");
    Line(out, 1, "DATE", "1 JAN 2026");
    Line(out, 1, "SUBM", "@U1@");
    Line(out, 1, "GEDC", "");
    Line(out, 2, "VERS", "5.5.1");
    Line(out, 2, "FORM", "LINEAGE-LINKED");
    Line(out, 1, "CHAR", "UTF-8");
    Line(out, 0, "@U1@ SUBM", "");
    Line(out, 1, "NAME", "Benchmark Émetteur");
  }

  int mWanted;
  uint64_t mSeed;
  uint64_t mState = 0;
  std::vector<Person> mPersons;
  std::vector<Family> mFamilies;
  KLibBenchGedcomCounts mCounts;
};
