#include "queries/KLibRequeteRedaction.h"

#include <string>

#include "model/KLibRedaction.h"
#include "queries/KLibRecordColumns.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The columns of a written text, for its load and its save.
const KLibRecordColumns<KLibRedaction>& RedactionColumns() {
  using Columns = KLibRecordColumns<KLibRedaction>;
  static const Columns columns(
      "Redactions", {Columns::Reference("XrefEvenement", &KLibRedaction::GetXrefEvenement,
                                        &KLibRedaction::SetXrefEvenement),
                     Columns::Text("Redaction", &KLibRedaction::GetRedaction, &KLibRedaction::SetRedaction),
                     Columns::Enum<EKLibRedactionType>("Type", &KLibRedaction::GetType, &KLibRedaction::SetType)});
  return columns;
}

}  // namespace

KLibRequeteRedaction::KLibRequeteRedaction(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteRedaction::KLibRequeteRedaction(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteRedaction::~KLibRequeteRedaction() = default;

void KLibRequeteRedaction::Load(KLibRedaction& redaction, const char* whereColumn, int value) {
  // The descriptor's load with the row chosen by whereColumn: the first row of that value.
  LoadRecordWhere(RedactionColumns(), redaction, std::string(whereColumn) + " = ? ORDER BY CodeID LIMIT 1", value);
}

void KLibRequeteRedaction::LoadById(KLibRedaction& redaction) { Load(redaction, "CodeID", redaction.GetCodeId()); }

void KLibRequeteRedaction::LoadByEvenement(KLibRedaction& redaction) {
  Load(redaction, "XrefEvenement", redaction.GetXrefEvenement());
}

bool KLibRequeteRedaction::Save(KLibRedaction& redaction) { return SaveRecord(RedactionColumns(), redaction); }

bool KLibRequeteRedaction::Delete(const char* whereColumn, int value) {
  return Guard([&] { Execute(std::string("DELETE FROM Redactions WHERE ") + whereColumn + " = ?", value); });
}

bool KLibRequeteRedaction::DeleteById(int codeId) { return Delete("CodeID", codeId); }

bool KLibRequeteRedaction::DeleteByEvenement(int xrefEvenement) { return Delete("XrefEvenement", xrefEvenement); }
