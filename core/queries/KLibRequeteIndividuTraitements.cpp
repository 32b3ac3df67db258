// Marks and status columns of persons, the batch treatments of the batch-processing menu, the
// parents and main events written by imports, and find-and-replace in person fields.
//
// Identifier lists reach SQL as decimal integers; every text is bound. A batch treatment or a
// find-and-replace runs in one savepoint: when one of its statements fails nothing of the list
// stays changed.

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "session/KLibComparisonForms.h"
#include "model/KLibIndividu.h"
#include "model/KLibNote.h"
#include "queries/KLibRequeteIndividu.h"
#include "queries/KLibRequeteNote.h"
#include "session/KLibSession.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// Column of a flag code: 1 Marque, 2 Secondaire, 3 Confidentiel; nullptr for another code.
const char* RequeteIndividuTraitementFlagColumn(int flag) {
  switch (flag) {
    case 1:
      return "Marque";
    case 2:
      return "Secondaire";
    case 3:
      return "Confidentiel";
    default:
      return nullptr;
  }
}

// The replaceable person fields: field code, column, accent-free column ("" for none).
struct RequeteIndividuTraitementChamp {
  int code;
  const char* column;
  const char* columnUCD;
};

const RequeteIndividuTraitementChamp* RequeteIndividuTraitementChampOf(int code) {
  static const RequeteIndividuTraitementChamp kChamps[] = {
      {12, "Numero", ""},         {14, "Prefixe", "PrefixeUCD"}, {15, "Suffixe", "SuffixeUCD"},
      {16, "Surnom", "SurnomUCD"}, {18, "Titre", "TitreUCD"},
  };
  for (const RequeteIndividuTraitementChamp& champ : kChamps)
    if (champ.code == code) return &champ;
  return nullptr;
}

std::string RequeteIndividuTraitementValeur(const KLibIndividu& person, int code) {
  switch (code) {
    case 12:
      return person.GetNumero();
    case 14:
      return person.GetPrefixe();
    case 15:
      return person.GetSuffixe();
    case 16:
      return person.GetSurnom();
    case 18:
      return person.GetTitre();
    default:
      return std::string();
  }
}

// The value read as an integer; 0 for a value that is no number.
int RequeteIndividuTraitementInt(const KLib::KLibAnyObject& value) {
  try {
    return value.IntValue();
  } catch (const std::bad_cast&) {
    return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Flags

bool KLibRequeteIndividu::HasFlag(int flag) {
  const char* column = RequeteIndividuTraitementFlagColumn(flag);
  if (column == nullptr) return false;
  return Guard(false, [&] {
    return Select(std::string("SELECT CodeID FROM Individus WHERE ") + column + " = 1 LIMIT 1").Next();
  });
}

bool KLibRequeteIndividu::GetFlag(int xrefIndividu, int flag) {
  const char* column = RequeteIndividuTraitementFlagColumn(flag);
  if (column == nullptr) return false;
  return Guard(false, [&] {
    return Select(std::string("SELECT ") + column + " FROM Individus WHERE " + column + " = 1 AND CodeID = ?",
                  xrefIndividu)
        .Next();
  });
}

bool KLibRequeteIndividu::IsConfidentiel(int xrefIndividu) {
  return Guard(false,
               [&] { return QueryInt("SELECT Confidentiel FROM Individus WHERE CodeID = ?", xrefIndividu) != 0; });
}

bool KLibRequeteIndividu::SetFlagOfIndividus(int flag, bool value, const std::vector<int>& ids) {
  const char* column = RequeteIndividuTraitementFlagColumn(flag);
  if (column == nullptr || ids.empty()) return true;
  std::string sql = "UPDATE Individus SET ";
  // Marking is the user's working selection: it does not count as a change of the person.
  if (flag != 1) sql += "DateModification = datetime('now'), ";
  sql += std::string(column) + " = " + (value ? "1" : "0") + " WHERE CodeID " + kSqlInIdList;
  return Guard([&] { Execute(sql, KLibIdList{ids}); });
}

bool KLibRequeteIndividu::SetColumnOfAll(const char* sql, bool value) {
  return Guard([&] { Execute(sql, value); });
}

bool KLibRequeteIndividu::SetMarqueAll(bool value) { return SetColumnOfAll("UPDATE Individus SET Marque = ?", value); }

bool KLibRequeteIndividu::SetConfidentielAll(bool value) { return SetColumnOfAll("UPDATE Individus SET Confidentiel = ?, DateModification = datetime('now')", value); }

bool KLibRequeteIndividu::SetSecondaireAll(bool value) { return SetColumnOfAll("UPDATE Individus SET Secondaire = ?, DateModification = datetime('now')", value); }

// ---------------------------------------------------------------------------------------------
// Batch treatments

std::string KLibRequeteIndividu::SetFlag(int code, const KLib::KLibAnyObject& value, const std::vector<int>& ids) {
  const bool tousIndividus = RequeteIndividuTraitementInt(value) == 2 && (code == 8 || code == 10 || code == 11);
  if (!tousIndividus && ids.empty()) return std::string();

  switch (code) {
    case 8:
    case 10:
    case 11: {
      bool ok = true;
      if (tousIndividus) {
        if (code == 8) ok = SetMarqueAll(false);
        if (code == 11) ok = SetSecondaireAll(false);
        if (code == 10) ok = SetConfidentielAll(false);
      } else {
        ok = SetFlagOfIndividus(code == 8 ? 1 : (code == 11 ? 2 : 3), value.BoolValue(), ids);
      }
      // One statement each: a failure left every person as it was.
      return ok ? std::string() : TraitementErreurMessage();
    }
    case 19:
    case 20:
    case 94:
    case 99: {
      const char* column = code == 19   ? "Filiation"
                           : code == 20 ? "Signature"
                           : code == 94 ? "FicheCoherente"
                                        : "FicheComplete";
      const int valeur = (code == 19 || code == 20) ? RequeteIndividuTraitementInt(value) : (value.BoolValue() ? 1 : 0);
      const bool written = Guard([&] {
        Execute(std::string("UPDATE Individus SET ") + column +
                    " = ?, DateModification = datetime('now') WHERE CodeID " + kSqlInIdList,
                valeur, KLibIdList{ids});
      });
      return written ? std::string() : TraitementErreurMessage();
    }
    case 24:
      return TraitementSansPosterite(value, ids);
    case 25:
      return TraitementSansAlliance(value, ids);
    case 84:
    case 85: {
      KLibRequeteNote requeteNote(mConnexion);
      std::vector<int> liste(ids);
      const bool ok = requeteNote.SetPrivate(code == 84 ? eNoteOwnerIndividu : eNoteOwnerIndividuRecherche,
                                             value.BoolValue(), liste);
      return ok ? std::string() : TraitementErreurMessage();
    }
    default:
      return std::string();
  }
}

std::string KLibRequeteIndividu::TraitementErreurMessage() const {
  KLibSession* session = GetSession();
  return session != nullptr ? session->GetLocalizedString("KVLOC_TRAITEMENT_INDIVIDU_ERREUR") : std::string();
}

std::string KLibRequeteIndividu::TraitementSansAlliance(const KLib::KLibAnyObject& value, const std::vector<int>& ids) {
  return TraitementSansLien(value, ids, false);
}

std::string KLibRequeteIndividu::TraitementSansPosterite(const KLib::KLibAnyObject& value,
                                                         const std::vector<int>& ids) {
  return TraitementSansLien(value, ids, true);
}

std::string KLibRequeteIndividu::TraitementSansLien(const KLib::KLibAnyObject& value, const std::vector<int>& ids,
                                                    bool posterite) {
  const bool declare = value.BoolValue();
  const char* column = posterite ? "SansPosterite" : "SansAlliance";
  // The persons of the list who may take the mark: without union (with both partners) or
  // without child, as the counters of the person's row tell.
  const char* counter = posterite ? "NombreEnfants" : "NombreUnions";
  size_t qualifies = ids.size();
  const bool written = Guard([&] {
    if (declare) {
      const std::vector<int> qualifiants = QueryIds(
          std::string("SELECT CodeID FROM Individus WHERE ifnull(") + counter + ", 0) = 0 AND CodeID " + kSqlInIdList,
          KLibIdList{ids});
      qualifies = qualifiants.size();
      if (!qualifiants.empty())
        Execute(std::string("UPDATE Individus SET ") + column +
                    " = 1, DateModification = datetime('now') WHERE CodeID " + kSqlInIdList,
                KLibIdList{qualifiants});
    } else {
      Execute(std::string("UPDATE Individus SET ") + column + " = 0, DateModification = datetime('now') WHERE CodeID " +
                  kSqlInIdList,
              KLibIdList{ids});
    }
  });
  // One UPDATE: a failure changed nobody.
  if (!written) return TraitementErreurMessage();

  if (!declare || qualifies == ids.size()) return std::string();
  KLibSession* session = GetSession();
  if (session == nullptr) return std::string();
  const std::string prefix =
      posterite ? "KVLOC_TRAITEMENT_SANS_DESCENDANCE_MESSAGE" : "KVLOC_TRAITEMENT_SANS_UNION_MESSAGE";
  const int n = static_cast<int>(ids.size());
  const int refused = n - static_cast<int>(qualifies);
  if (n == 1) return session->GetLocalizedString(prefix);
  if (refused == n) return session->GetLocalizedString(prefix + "_PL");
  if (refused == 1) return StringWithFormat(session->GetLocalizedString(prefix + "_UN_DES"), n);
  return StringWithFormat(session->GetLocalizedString(prefix + "_X_DES"), refused, n);
}

// ---------------------------------------------------------------------------------------------
// Counts, parents and main events

void KLibRequeteIndividu::GetNombreParSexe(int& hommes, int& femmes, int& inconnus) {
  hommes = 0;
  femmes = 0;
  inconnus = 0;
  Guard([&] {
    KLibRequeteRows rows = Select("SELECT Sexe, Count() AS nombre FROM Individus GROUP BY Sexe");
    while (rows.Next()) {
      const int sexe = rows->GetColumnInt("Sexe");
      const int nombre = rows->GetColumnInt("nombre");
      if (sexe == 'm')
        hommes = nombre;
      else if (sexe == 'f')
        femmes = nombre;
      else if (sexe == '?')
        inconnus = nombre;
    }
  });
}

std::pair<int, int> KLibRequeteIndividu::GetParents(int xrefIndividu) {
  std::pair<int, int> parents(0, 0);
  GetParents(xrefIndividu, parents.second, parents.first);
  return parents;
}

void KLibRequeteIndividu::GetParents(int xrefIndividu, int& xrefMere, int& xrefPere) {
  xrefMere = 0;
  xrefPere = 0;
  // Both are set together, once the row is read: a failure leaves them 0.
  Guard([&] {
    KLibRequeteRows rows = Select("SELECT XrefPere, XrefMere FROM Individus WHERE CodeID = ?", xrefIndividu);
    if (rows.Next()) {
      const int pere = rows->GetColumnInt(0);
      const int mere = rows->GetColumnInt(1);
      xrefPere = pere;
      xrefMere = mere;
    }
  });
}

bool KLibRequeteIndividu::SetFamily(int xrefIndividu, int xrefMere, int xrefPere, int xrefUnionParents) {
  return Guard([&] {
    Execute("UPDATE Individus SET XrefPere = ?, XrefMere = ?, XrefUnionParents = ? WHERE CodeID = ?",
            NullIfZero(xrefPere), NullIfZero(xrefMere), NullIfZero(xrefUnionParents), xrefIndividu);
  });
}

// ---------------------------------------------------------------------------------------------
// Find and replace

void KLibRequeteIndividu::Remplacer(const std::string& search, const std::string& replacement, int fieldCode,
                                    bool matchCase, bool wholeWord, std::vector<int>& ids) {
  const RequeteIndividuTraitementChamp* champ = RequeteIndividuTraitementChampOf(fieldCode);
  const bool note = fieldCode == 81 || fieldCode == 82;
  if (champ == nullptr && !note) return;

  GuardTransaction([&] {
    KLibIndividu person(mConnexion, 0);
    for (int xrefIndividu : ids) {
      // A note created for a person without a row would be left behind by nobody.
      if (!IndividuExists(xrefIndividu)) continue;
      person.Load(xrefIndividu);

      if (champ != nullptr) {
        const std::string valeur =
            search.empty() ? replacement
                           : ReplaceInRtf(RequeteIndividuTraitementValeur(person, fieldCode), search, replacement,
                                          matchCase, wholeWord, false);
        // Without an accent-free column the text names no ?2: its value is bound and ignored.
        const bool withUCD = champ->columnUCD[0] != '\0';
        std::string sql = std::string("UPDATE Individus SET ") + champ->column + " = ?1";
        if (withUCD) sql += std::string(", ") + champ->columnUCD + " = ?2";
        sql += ", DateModification = datetime('now') WHERE CodeID = ?3";
        Execute(sql, valeur, withUCD ? StrToUCD(valeur, ucdStandard) : std::string(), xrefIndividu);
        continue;
      }

      const int xrefNote = fieldCode == 81 ? person.GetXrefNote() : person.GetXrefNoteRecherche();
      if (xrefNote > 0) {
        KLibNote existante(mConnexion, xrefNote);
        KLibRequeteNote requeteNote(mConnexion);
        requeteNote.ReplaceInNote(existante, search, replacement, matchCase, wholeWord);
        Execute("UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = ?", xrefIndividu);
        continue;
      }
      KLibNote nouvelle(mConnexion, 0);
      nouvelle.SetNotePlain(replacement);
      if (!nouvelle.Save()) KLIB_SQLITE_THROW("note not saved", "Individus");
      if (nouvelle.GetCodeId() > 0) {
        Execute(std::string("UPDATE Individus SET DateModification = datetime('now'), ") +
                    (fieldCode == 81 ? "XrefNote" : "XrefNoteRecherche") + " = ? WHERE CodeID = ?",
                nouvelle.GetCodeId(), xrefIndividu);
      } else {
        // An empty replacement makes no note (an empty note is never stored).
        Execute("UPDATE Individus SET DateModification = datetime('now') WHERE CodeID = ?", xrefIndividu);
      }
    }
  });
}
