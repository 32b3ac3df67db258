#include "model/KLibNote.h"

#include "session/KLibSQLText.h"
#include "model/KLibNoteQueries.h"
#include "session/KLibApplicationCallback.h"
#include "session/KLibComApplication.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringUTF8.h"

namespace {

const char* const kNoteRtfMarker = "{\\rtf";

// Replaces every occurrence of searched in text, resuming behind each inserted replacement.
bool NoteReplaceEvery(std::string& text, const std::string& searched, const std::string& replacement) {
  if (searched.empty()) return false;
  bool replaced = false;
  size_t position = text.find(searched);
  while (position != std::string::npos) {
    text.replace(position, searched.size(), replacement);
    replaced = true;
    position = text.find(searched, position + replacement.size());
  }
  return replaced;
}

KLibApplicationCallback* NoteCallback() { return KLibComApplication::GetApplicationCallback(); }

std::string NotePlainTextOf(const std::string& rtf) {
  KLibApplicationCallback* callback = NoteCallback();
  return callback != nullptr ? callback->GetPlainTextFromRTF(rtf) : std::string();
}

// Joins two note texts: an empty side gives the other; two plain texts are joined with "\n";
// when either is RTF, both are made RTF and the application joins the two documents.
std::string NoteConcat(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  const bool firstRtf = first.find(kNoteRtfMarker) != std::string::npos;
  const bool secondRtf = second.find(kNoteRtfMarker) != std::string::npos;
  if (!firstRtf && !secondRtf) return first + "\n" + second;
  KLibApplicationCallback* callback = NoteCallback();
  if (callback == nullptr) return std::string();
  return callback->ConcatRTF(firstRtf ? first : callback->GetRTFFromPlainText(first),
                             secondRtf ? second : callback->GetRTFFromPlainText(second));
}

}  // namespace

KLibNote::KLibNote(KLibDatabaseFiler* connexion, int codeId) : KLibObjetDb(connexion, codeId) {
  KLibNote::Clear();
  if (codeId != 0) KLibNote::Load(codeId);
}

KLibNote::~KLibNote() = default;

void KLibNote::Clear() {
  mNote.clear();
  mNoteRTF.clear();
  mPrivate = false;
  mDateCreation.clear();
  mDateModification.clear();
  KLibObjetDb::Clear();
}

void KLibNote::Load(int codeId) {
  Clear();
  mCodeID = codeId;
  KLibNoteQueries::Open(mConnexion)->Load(*this);
}

bool KLibNote::Save() {
  const std::unique_ptr<KLibNoteQueries> requete = KLibNoteQueries::Open(mConnexion);
  if (!mNote.empty()) return requete->Save(*this);
  if (mCodeID != 0) {
    if (!requete->Delete(mCodeID)) return false;
    mCodeID = 0;
  }
  return true;
}

int KLibNote::CopyNote(KLibDatabaseFiler* from, KLibDatabaseFiler* to, int xrefNote) {
  if (xrefNote <= 0) return 0;
  KLibNote note(from, xrefNote);
  if (note.GetCodeId() != xrefNote || !note.HasTexte()) return 0;
  note.SetConnexion(to);
  note.SetCodeId(0);
  return note.Save() ? note.GetCodeId() : 0;
}

bool KLibNote::HasRtf() const { return mNoteRTF.compare(0, 5, kNoteRtfMarker) == 0; }

bool KLibNote::HasTexte() const { return !mNoteRTF.empty() || !mNote.empty(); }

std::string KLibNote::GetTexte() const { return mNoteRTF.empty() ? mNote : mNoteRTF; }

std::string KLibNote::GetNotePlainText() const { return mNoteRTF.empty() ? mNote : NotePlainTextOf(mNoteRTF); }

std::string KLibNote::GetNoteHtml() const {
  std::string html = mNote;
  NoteReplaceEvery(html, "\n", "<br>");
  return html;
}

std::string KLibNote::GetTexteAbrege(int longueur) const {
  const uint64_t limit = longueur > 0 ? static_cast<uint64_t>(longueur) : 0;
  if (LengthUTF8(mNote) > limit) return SubstrUTF8(mNote, 0, limit) + "...";
  return mNote;
}

void KLibNote::SetTexte(const std::string& texte) {
  if (texte.find(kNoteRtfMarker) == std::string::npos) {
    mNote = texte;
    mNoteRTF.clear();
  } else {
    mNote = NotePlainTextOf(texte);
    mNoteRTF = texte;
  }
}

void KLibNote::AjouteTexte(const std::string& texte) {
  if (texte.empty()) return;
  const std::string base = (mNoteRTF.empty() && !mNote.empty()) ? mNote : mNoteRTF;
  mNoteRTF = NoteConcat(base, texte);
  if (mNoteRTF.find(kNoteRtfMarker) == std::string::npos) {
    mNote = mNoteRTF;
    mNoteRTF.clear();
  } else {
    mNote = NotePlainTextOf(mNoteRTF);
  }
}

void KLibNote::AjouteParagraphe(const std::string& texte) {
  if (texte.empty()) return;
  AjouteTexte("\r\n");
  AjouteTexte(texte);
}

bool KLibNote::RemplaceTexte(const std::string& cherche, const std::string& remplace) {
  const bool inPlain = NoteReplaceEvery(mNote, cherche, remplace);
  const bool inRtf = NoteReplaceEvery(mNoteRTF, cherche, remplace);
  return inPlain || inRtf;
}

std::string KLibNote::StrDebug() const {
  return "------------\n" + StringWithFormat("mCodeID : %d\n", mCodeID) + "------------\n";
}
