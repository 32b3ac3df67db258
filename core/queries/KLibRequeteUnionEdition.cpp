// Edits of unions other than the save of one union: the type of many unions, the batch flag of
// their notes, find-and-replace in unions, moving the media and note of one union to another,
// and the swap of the father and the mother of a couple.
//
// Texts are bound; identifier lists reach SQL as decimal integers. The operations that write
// several statements run them in one savepoint: a failure leaves the family as it was.

#include <memory>
#include <string>
#include <vector>

#include "database/KLibSosaCalculator.h"
#include "session/KLibComparisonForms.h"
#include "model/KLibNote.h"
#include "model/KLibUnion.h"
#include "queries/KLibRequeteNote.h"
#include "queries/KLibRequeteUnion.h"
#include "session/KLibSession.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The sort text of a union type as the union's own save writes it: the custom text for type 7
// when it has one, otherwise the localised name of the type.
std::string RequeteUnionEditionTypeUCD(KLibSession* session, int type, const std::string& typeSurcharge) {
  const std::string libelle = (type == eTypeUnionAutre && !typeSurcharge.empty())
                                  ? typeSurcharge
                                  : KLibUnion::StrTypeUnionLibelle(session, type);
  return StrToUCD(libelle, ucdStandard);
}

}  // namespace

bool KLibRequeteUnion::UpdateTypeUnion(int type, const std::string& typeSurcharge, const std::vector<int>& ids) {
  if (ids.empty()) return true;
  return Guard([&] {
    static const std::string sql = std::string(
                                       "UPDATE Unions SET DateModification = datetime('now'), TypeUnion = ?, "
                                       "TypeSurcharge = ?, TypeUnionUCD = ? WHERE CodeID ") +
                                   kSqlInIdList;
    Execute(sql, type, typeSurcharge, RequeteUnionEditionTypeUCD(GetSession(), type, typeSurcharge), KLibIdList{ids});
  });
}

std::string KLibRequeteUnion::SetFlag(int fieldCode, const KLib::KLibAnyObject& value, const std::vector<int>& ids) {
  if (ids.empty() || fieldCode != 2511) return std::string();
  KLibRequeteNote requeteNote(mConnexion);
  std::vector<int> liste(ids);
  if (requeteNote.SetPrivate(eNoteOwnerUnion, value.BoolValue(), liste)) return std::string();
  // One UPDATE: a failure changed no note.
  KLibSession* session = GetSession();
  return session != nullptr ? session->GetLocalizedString("KVLOC_TRAITEMENT_UNION_ERREUR") : std::string();
}

void KLibRequeteUnion::Remplacer(const std::string& search, const std::string& replacement, int fieldCode,
                                 bool matchCase, bool wholeWord, std::vector<int>& ids) {
  if (fieldCode != 2510 && fieldCode != 2515) return;
  GuardTransaction([&] {
    KLibUnion record(mConnexion, 0);
    for (int xrefUnion : ids) {
      // A note created for a union without a row would belong to nobody.
      if (!UnionExists(xrefUnion)) continue;
      record.Load(xrefUnion);
      if (fieldCode == 2510) {
        const int xrefNote = record.GetXrefNote();
        int nouvelleNote = 0;
        if (xrefNote > 0) {
          KLibNote note(mConnexion, xrefNote);
          KLibRequeteNote requeteNote(mConnexion);
          requeteNote.ReplaceInNote(note, search, replacement, matchCase, wholeWord);
        } else {
          KLibNote note(mConnexion, 0);
          note.SetNotePlain(replacement);
          if (!note.Save()) KLIB_SQLITE_THROW("note not saved", "Unions");
          // An empty replacement makes no note (an empty note is never stored).
          nouvelleNote = note.GetCodeId();
        }
        if (nouvelleNote > 0) {
          Execute("UPDATE Unions SET DateModification = datetime('now'), XrefNote = ? WHERE CodeID = ?", nouvelleNote,
                  xrefUnion);
        } else {
          Execute("UPDATE Unions SET DateModification = datetime('now') WHERE CodeID = ?", xrefUnion);
        }
      } else {
        const std::string texte = search.empty() ? replacement
                                                 : ReplaceInRtf(record.GetTypeSurcharge(), search, replacement,
                                                                matchCase, wholeWord, false);
        Execute("UPDATE Unions SET TypeSurcharge = ?, TypeUnionUCD = ?, DateModification = datetime('now') WHERE "
                "CodeID = ?",
                texte, RequeteUnionEditionTypeUCD(GetSession(), record.GetTypeUnion(), texte), xrefUnion);
      }
    }
  });
}

void KLibRequeteUnion::MoveMediasAndNoteSansTransaction(int source, int cible) {
  const std::vector<int> medias = QueryIds("SELECT XrefMedia FROM LiensMediaUnion WHERE XrefUnion = ?", source);
  Execute("DELETE FROM LiensMediaUnion WHERE XrefUnion = ?", source);
  for (int media : medias) {
    // The pair (media, union) is unique: a media already linked to the target stays once.
    Execute(
        "INSERT OR IGNORE INTO LiensMediaUnion( DateCreation, DateModification, XrefMedia, XrefUnion ) VALUES ( "
        "datetime('now'), datetime('now'), ?, ? )",
        media, cible);
  }

  const char* const noteOfUnion = "SELECT XrefNote FROM Unions WHERE CodeID = ?";
  const int xrefNoteSource = QueryInt(noteOfUnion, source);
  if (xrefNoteSource <= 0) return;
  KLibNote noteSource(mConnexion, xrefNoteSource);
  const int xrefNoteCible = QueryInt(noteOfUnion, cible);
  KLibNote noteCible(mConnexion, xrefNoteCible > 0 ? xrefNoteCible : 0);
  // Joined after a line feed when the target's note has text.
  noteCible.AjouteTexte(noteSource.GetTexte());
  if (!noteCible.Save()) KLIB_SQLITE_THROW("note not saved", "Unions");
  KLibRequeteNote requeteNote(mConnexion);
  if (!requeteNote.Delete(xrefNoteSource)) KLIB_SQLITE_THROW("note not deleted", "Notes");
  Execute("UPDATE Unions SET XrefNote = ? WHERE CodeID = ?", NullIfZero(noteCible.GetCodeId()), cible);
  // The source no longer names the note it gave away.
  Execute("UPDATE Unions SET XrefNote = NULL WHERE CodeID = ?", source);
}

bool KLibRequeteUnion::MoveMediasAndNote(int source, int cible) {
  return GuardTransaction([&] { MoveMediasAndNoteSansTransaction(source, cible); });
}

bool KLibRequeteUnion::InverserParents(int a, int b) {
  const bool inverse = GuardTransaction([&] {
    const char* const couple = "SELECT CodeID FROM Unions WHERE XrefEpoux = ? AND XrefEpouse = ?";
    const int u1 = QueryInt(couple, a, b);
    const int u2 = QueryInt(couple, b, a);

    int cible = u2;
    if (u2 == 0 || u1 == 0) {
      KLibUnion record(mConnexion, u2 != 0 ? u2 : u1);
      record.SetXrefEpoux(b).SetXrefEpouse(a);
      if (!record.Save() || record.GetCodeId() == 0) KLIB_SQLITE_THROW("union not saved", "Unions");
      cible = record.GetCodeId();
    }

    Execute(
        "UPDATE Individus SET XrefUnionParents = ? WHERE (XrefPere = ? AND XrefMere = ?) OR (XrefPere = ? AND "
        "XrefMere = ?)",
        cible, b, a, a, b);
    Execute("UPDATE Individus SET XrefPere = ?, XrefMere = ? WHERE XrefUnionParents = ?", b, a, cible);
    if (u1 != 0 && u1 != cible)
      Execute("UPDATE LiensIndividuParents SET XrefUnionParents = ? WHERE XrefUnionParents = ?", cible, u1);

    if (u2 > 0 && u1 > 0) {
      MoveMediasAndNoteSansTransaction(u1, u2);
      Execute("UPDATE Evenements SET XrefUnionProprio = ? WHERE XrefUnionProprio = ?", cible, u1);
      // Its children, links, events, media and note have moved: only its row goes.
      KLibRequeteUnion requete(mConnexion, true);
      if (!requete.Delete(u1, 0)) KLIB_SQLITE_THROW("union not deleted", "Unions");
    }
  });
  if (!inverse) return false;

  // On the root's line the father's and the mother's sides change places: the two partners and
  // every ancestor of theirs take new Sosa numbers. The partial walk that follows a new parent
  // keeps a number already stored at the same generation, so the numbering is made again from
  // the root, by the same maker that numbers a new parent.
  std::unique_ptr<KLibSosaCalculator> sosa = KLibSosaCalculator::Make(mConnexion, -1);
  const int deCujus = sosa->GetDeCujusID();
  if (deCujus <= 0) return true;
  const int numerotes = Guard(0, [&] {
    return QueryInt("SELECT count(*) FROM NumerosSosa WHERE XrefDeCujus = ? AND XrefIndividu IN ( ?, ? )", deCujus, a,
                    b);
  });
  if (numerotes > 0) sosa->CalculSosaWithDeCujusID(deCujus);
  return true;
}
