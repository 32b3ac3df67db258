#include "queries/KLibRequeteRechercheEvenement.h"

#include <memory>

#include "model/KLibEvenement.h"
#include "model/KLibNote.h"
#include "model/KLibRechercheEvenement.h"
#include "queries/KLibRecordColumns.h"
#include "queries/KLibRequeteNote.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The columns of an entry, for its load and its save. DateTri goes through a column-map real,
// as the entry's save has always written it.
const KLibRecordColumns<KLibRechercheEvenement>& RechercheEvenementColumns() {
  using Entry = KLibRechercheEvenement;
  using Columns = KLibRecordColumns<Entry>;
  static const Columns columns(
      "RechercheEvenement",
      {Columns::Text("Projet", &Entry::GetProjet, &Entry::SetProjet),
       Columns::Text("TypeActe", &Entry::GetTypeActe, &Entry::SetTypeActe),
       Columns::Text("LieuRecherche", &Entry::GetLieuRecherche, &Entry::SetLieuRecherche),
       Columns::Text("DateGed", &Entry::GetDateGed, &Entry::SetDateGed),
       {"DateTri",
        [](Entry& entry, const SQLiteStatement& row, int index) { entry.SetDateTri(row.GetColumnDouble(index)); },
        [](const Entry& entry) {
          KLib::KLibAnyObject value;
          value = entry.GetDateTri();
          return value;
        }},
       Columns::Text("Reference", &Entry::GetReference, &Entry::SetReference),
       Columns::Text("URL", &Entry::GetURL, &Entry::SetURL),
       Columns::Reference("XrefNote", &Entry::GetXrefNote, &Entry::SetXrefNote)});
  return columns;
}

}  // namespace

KLibRequeteRechercheEvenement::KLibRequeteRechercheEvenement(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteRechercheEvenement::KLibRequeteRechercheEvenement(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteRechercheEvenement::~KLibRequeteRechercheEvenement() = default;

void KLibRequeteRechercheEvenement::Load(KLibRechercheEvenement& entree) {
  LoadRecord(RechercheEvenementColumns(), entree);
}

bool KLibRequeteRechercheEvenement::Save(KLibRechercheEvenement& entree) {
  if (entree.IsEmpty()) {
    if (entree.GetCodeId() == 0) return true;
    if (!Delete(entree.GetCodeId())) return false;
    entree.SetCodeId(0);
    return true;
  }
  return SaveRecord(RechercheEvenementColumns(), entree);
}

bool KLibRequeteRechercheEvenement::Delete(int codeId) {
  return Guard([&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute("DELETE FROM RechercheEvenement WHERE CodeID = ?", codeId);
  });
}

namespace {

// The column of a text field code of the find-and-replace; nullptr for the other codes.
const char* RequeteRechercheEvenementColonne(int fieldCode) {
  switch (fieldCode) {
    case 8201:
      return "Projet";
    case 8202:
      return "TypeActe";
    case 8203:
      return "LieuRecherche";
    case 8206:
      return "Reference";
    case 8207:
      return "URL";
    default:
      return nullptr;
  }
}

// The current text of that column in the entry.
std::string RequeteRechercheEvenementTexte(const KLibRechercheEvenement& entree, int fieldCode) {
  switch (fieldCode) {
    case 8201:
      return entree.GetProjet();
    case 8202:
      return entree.GetTypeActe();
    case 8203:
      return entree.GetLieuRecherche();
    case 8206:
      return entree.GetReference();
    case 8207:
      return entree.GetURL();
    default:
      return std::string();
  }
}

}  // namespace

void KLibRequeteRechercheEvenement::Remplacer(const std::string& search, const std::string& replacement,
                                              int fieldCode, bool matchCase, bool wholeWord, std::vector<int>& ids) {
  const char* colonne = RequeteRechercheEvenementColonne(fieldCode);
  if (colonne == nullptr && fieldCode != 8209) return;
  GuardTransaction([&] {
    for (int xrefEvenement : ids) {
      KLibEvenement evenement(mConnexion, 0);
      evenement.Load(xrefEvenement);
      if (evenement.GetXrefInfosRecherche() <= 0) continue;
      std::shared_ptr<KLibRechercheEvenement> entree = evenement.GetRechercheEvenement();
      // An event pointing to an entry without a row: a note made for it would belong to
      // nobody.
      if (!entree || !Exists("RechercheEvenement", entree->GetCodeId())) continue;
      if (colonne != nullptr) {
        const std::string texte =
            search.empty() ? replacement
                           : ReplaceInRtf(RequeteRechercheEvenementTexte(*entree, fieldCode), search, replacement,
                                          matchCase, wholeWord, false);
        Execute(std::string("UPDATE RechercheEvenement SET ") + colonne +
                    " = ?, DateModification = datetime('now') WHERE CodeID = ?",
                texte, entree->GetCodeId());
        continue;
      }
      std::shared_ptr<KLibNote> note = entree->GetNote();
      int nouvelleNote = 0;
      if (note && note->GetCodeId() > 0) {
        KLibRequeteNote requeteNote(mConnexion);
        requeteNote.ReplaceInNote(*note, search, replacement, matchCase, wholeWord);
      } else {
        KLibNote nouvelle(mConnexion, 0);
        nouvelle.SetNotePlain(replacement);
        if (!nouvelle.Save()) KLIB_SQLITE_THROW("note not saved", "RechercheEvenement");
        // An empty replacement makes no note (an empty note is never stored).
        nouvelleNote = nouvelle.GetCodeId();
      }
      if (nouvelleNote > 0) {
        Execute("UPDATE RechercheEvenement SET DateModification = datetime('now'), XrefNote = ? WHERE CodeID = ?",
                nouvelleNote, entree->GetCodeId());
      } else {
        Execute("UPDATE RechercheEvenement SET DateModification = datetime('now') WHERE CodeID = ?",
                entree->GetCodeId());
      }
    }
  });
}
