#include "queries/KLibRequeteNumerosSosa.h"

#include "model/KLibNumerosSosa.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

const char* const kRequeteNumerosSosaLoad =
    "SELECT Multiple,Generation,SosaNumStr FROM NumerosSosa WHERE XrefIndividu = ? AND XrefDeCujus = ?;";
const char* const kRequeteNumerosSosaSave =
    "INSERT INTO NumerosSosa ( XrefIndividu,Multiple,Generation,XrefDeCujus ,SosaNumStr ) VALUES ( ?,?,?,?,? )ON "
    "CONFLICT ( XrefIndividu ) DO UPDATE SET Multiple = excluded.Multiple,Generation = "
    "excluded.Generation,XrefDeCujus = excluded.XrefDeCujus,SosaNumStr = excluded.SosaNumStr ;";
const char* const kRequeteNumerosSosaIsCodeIndi = "SELECT XrefIndividu FROM NumerosSosa where XrefIndividu = ?";

// (Multiple, SosaNumStr) of a person without a number.
std::pair<bool, std::string> NumerosSosaAucun() { return {false, "0"}; }

// (Multiple, SosaNumStr) of the first row of a query reading SosaNumStr, Multiple.
std::pair<bool, std::string> NumerosSosaOf(KLibRequeteRows rows) {
  if (!rows.Next()) return NumerosSosaAucun();
  return {rows->GetColumnInt(1) != 0, rows->GetColumnString(0)};
}

}  // namespace

KLibRequeteNumerosSosa::KLibRequeteNumerosSosa(bool forwardException) : KLibRequete(forwardException) {}

KLibRequeteNumerosSosa::KLibRequeteNumerosSosa(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequete(connexion, forwardException) {}

KLibRequeteNumerosSosa::~KLibRequeteNumerosSosa() = default;

bool KLibRequeteNumerosSosa::Load(KLibNumerosSosa& numero) {
  return Guard(false, [&] {
    KLibRequeteRows rows = Select(kRequeteNumerosSosaLoad, numero.GetCodeIndividu(), numero.GetCodeDeCujus());
    if (!rows.Next()) return false;
    const bool multiple = rows->GetColumnInt(0) != 0;
    const int generation = rows->GetColumnInt(1);
    const std::string sosaNumber = rows->GetColumnString(2);
    numero.SetMultiple(multiple);
    numero.SetGeneration(generation);
    numero.SetSosaNumber(sosaNumber);
    return true;
  });
}

void KLibRequeteNumerosSosa::Save(const KLibNumerosSosa& numero) {
  Guard([&] {
    Execute(kRequeteNumerosSosaSave, numero.GetCodeIndividu(), numero.GetMultiple(), numero.GetGeneration(),
            numero.GetCodeDeCujus(), numero.GetSosaNumber());
  });
}

void KLibRequeteNumerosSosa::DeleteAll() {
  Guard([&] { Execute("DELETE FROM NumerosSosa"); });
}

bool KLibRequeteNumerosSosa::IsCodeIndiInTable(int codeIndividu) {
  return Guard(false, [&] { return Select(kRequeteNumerosSosaIsCodeIndi, codeIndividu).Next(); });
}

std::pair<bool, std::string> KLibRequeteNumerosSosa::GetSosaOfIndividu(int codeIndividu, int codeDeCujus) {
  return Guard(NumerosSosaAucun(), [&] {
    return NumerosSosaOf(Select(
        "SELECT SosaNumStr, Multiple FROM NumerosSosa WHERE XrefIndividu = ? AND XrefDeCujus = ?", codeIndividu,
        codeDeCujus));
  });
}

std::pair<bool, std::string> KLibRequeteNumerosSosa::GetPlusPetitSosaOfIndividu(int codeIndividu, int codeDeCujus) {
  return Guard(NumerosSosaAucun(), [&] {
    return NumerosSosaOf(Select(
        "SELECT SosaNumStr, Multiple FROM NumerosSosa WHERE XrefIndividu = ? AND XrefDeCujus = ? ORDER BY "
        "SosaNumStr COLLATE _TRI_SOSA LIMIT 1",
        codeIndividu, codeDeCujus));
  });
}

int KLibRequeteNumerosSosa::FirstIndividuOfSosaQuery(const char* sql, const std::string& sosaNumber,
                                                     int codeDeCujus) {
  return Guard(0, [&] { return QueryInt(sql, sosaNumber, codeDeCujus); });
}

int KLibRequeteNumerosSosa::GetSosaPrecedent(const std::string& sosaNumber, int codeDeCujus) {
  return FirstIndividuOfSosaQuery(
      "SELECT XrefIndividu FROM NumerosSosa WHERE SosaNumStr COLLATE _TRI_SOSA < ? AND SosaNumStr COLLATE "
      "_TRI_SOSA > '0' AND XrefDeCujus = ? ORDER BY SosaNumStr COLLATE _TRI_SOSA DESC LIMIT 1",
      sosaNumber, codeDeCujus);
}

int KLibRequeteNumerosSosa::GetSosaSuivant(const std::string& sosaNumber, int codeDeCujus) {
  if (sosaNumber == "0") return 0;
  return FirstIndividuOfSosaQuery(
      "SELECT XrefIndividu FROM NumerosSosa WHERE SosaNumStr COLLATE _TRI_SOSA > ? AND XrefDeCujus = ? ORDER BY "
      "SosaNumStr COLLATE _TRI_SOSA LIMIT 1",
      sosaNumber, codeDeCujus);
}

int KLibRequeteNumerosSosa::GetIndividuBySosa(const std::string& sosaNumber) {
  return Guard(0, [&] { return QueryInt("SELECT XrefIndividu FROM NumerosSosa WHERE SosaNumStr = ?", sosaNumber); });
}

int KLibRequeteNumerosSosa::CountOfDeCujus(int codeDeCujus) {
  return Guard(0, [&] { return QueryInt("SELECT COUNT() cpt FROM NumerosSosa WHERE XrefDeCujus = ?", codeDeCujus); });
}

void KLibRequeteNumerosSosa::UpdateColonnes(const std::string& table, const KLibRequeteColumnMap& colonnes,
                                            int codeIndividu) {
  if (colonnes.empty()) return;
  Guard([&] {
    (void)UpdateWhere(table, colonnes, "XrefIndividu", codeIndividu);
    Connection()->SetLastUpdateTimeToNow();
  });
}
