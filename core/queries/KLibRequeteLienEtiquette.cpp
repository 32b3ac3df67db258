#include "queries/KLibRequeteLienEtiquette.h"

#include <set>

#include "model/KLibLienEtiquette.h"
#include "queries/KLibRecordColumns.h"
#include "queries/KLibRequeteRows.h"
#include "session/KLibConstants.h"
#include "session/KLibStringFormat.h"
#include "session/KLibStringSQL.h"
#include "sqlite/SQLiteStatement.h"

namespace {

// The columns of a label-link table; the table and its owner column are the owner kind's.
// A label or owner reference of 0 is stored as NULL.
KLibRecordColumns<KLibLienEtiquette> LienEtiquetteColumns(const std::string& table, const std::string& ownerColumn) {
  using Columns = KLibRecordColumns<KLibLienEtiquette>;
  return Columns(table, {Columns::Reference(ownerColumn, &KLibLienEtiquette::GetXrefProprietaire,
                                            &KLibLienEtiquette::SetXrefProprietaire),
                         Columns::Reference("XrefEtiquette", &KLibLienEtiquette::GetXrefEtiquette,
                                            &KLibLienEtiquette::SetXrefEtiquette)});
}

}  // namespace

KLibRequeteLienEtiquette::KLibRequeteLienEtiquette(bool forwardException) : KLibRequeteEtiquette(forwardException) {}

KLibRequeteLienEtiquette::KLibRequeteLienEtiquette(KLibDatabaseFiler* connexion, bool forwardException)
    : KLibRequeteEtiquette(connexion, forwardException) {}

KLibRequeteLienEtiquette::~KLibRequeteLienEtiquette() = default;

std::string KLibRequeteLienEtiquette::Table() const { return QuoteSQLIdentifier(GetTableName()); }

std::string KLibRequeteLienEtiquette::Owner() const { return QuoteSQLIdentifier(GetOwnerColumn()); }

// ---------------------------------------------------------------------------------------------
// One link

void KLibRequeteLienEtiquette::Load(KLibLienEtiquette& lien) {
  LoadRecord(LienEtiquetteColumns(GetTableName(), GetOwnerColumn()), lien);
}

bool KLibRequeteLienEtiquette::Save(KLibLienEtiquette& lien) {
  return SaveRecord(LienEtiquetteColumns(GetTableName(), GetOwnerColumn()), lien);
}

bool KLibRequeteLienEtiquette::Delete(int codeId) {
  return Guard(false, [&] {
    // The last update time is recorded also when the delete fails.
    Connection()->SetLastUpdateTimeToNow();
    Execute(StringWithFormat("DELETE FROM %s WHERE CodeID = ?", Table().c_str()), codeId);
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Lookups

int KLibRequeteLienEtiquette::GetLien(int xrefEtiquette, int xrefOwner) {
  return Guard(0, [&] {
    return QueryInt(
        StringWithFormat("SELECT CodeID FROM %s WHERE XrefEtiquette = ? AND %s = ?", Table().c_str(), Owner().c_str()),
        xrefEtiquette, xrefOwner);
  });
}

void KLibRequeteLienEtiquette::GetLiensOfEtiquette(std::vector<std::shared_ptr<KLibLienEtiquette>>& out,
                                                   int xrefEtiquette) {
  const std::vector<int> ids = Guard(std::vector<int>(), [&] {
    return QueryIds(StringWithFormat("SELECT CodeID FROM %s WHERE XrefEtiquette = ?", Table().c_str()), xrefEtiquette);
  });
  for (int id : ids) {
    std::shared_ptr<KLibLienEtiquette> lien = NewLien();
    lien->Load(id);
    out.push_back(lien);
  }
}

void KLibRequeteLienEtiquette::GetLiens(std::vector<int>& out, int xrefOwner, bool excludePrivate) {
  out.clear();
  Guard([&] {
    AppendIds(out,
              StringWithFormat("SELECT le.CodeID, e.Titre title FROM %s le INNER JOIN Etiquettes e ON e.CodeID = "
                               "le.XrefEtiquette WHERE %s = ? %s ORDER BY title COLLATE %s",
                               Table().c_str(), Owner().c_str(), excludePrivate ? "AND e.Private != 1" : "",
                               kSql_TRI_UCD.c_str()),
              xrefOwner);
  });
}

void KLibRequeteLienEtiquette::LoadLiens(std::vector<std::shared_ptr<KLibLienEtiquette>>& out, int xrefOwner,
                                         bool excludePrivate) {
  out.clear();
  std::vector<int> ids;
  GetLiens(ids, xrefOwner, excludePrivate);
  for (int id : ids) {
    std::shared_ptr<KLibLienEtiquette> lien = NewLien();
    lien->Load(id);
    out.push_back(lien);
  }
}

int KLibRequeteLienEtiquette::CountLiens(int xrefOwner) {
  return Guard(0, [&] {
    return QueryInt(StringWithFormat("SELECT count(*) as nb FROM %s WHERE %s = ?", Table().c_str(), Owner().c_str()),
                    xrefOwner);
  });
}

void KLibRequeteLienEtiquette::GetEtiquettesOfOwners(std::vector<int>& out, const std::vector<int>& owners) {
  if (owners.empty()) return;
  Guard([&] {
    // The labels carried by the owners ...
    std::set<int> carried;
    {
      KLibRequeteRows rows = Select(StringWithFormat("SELECT DISTINCT XrefEtiquette FROM %s WHERE %s %s",
                                                     Table().c_str(), Owner().c_str(), kSqlInIdList),
                                    KLibIdList{owners});
      while (rows.Next()) carried.insert(rows->GetColumnInt(0));
    }
    if (carried.empty()) return;
    // ... then once each, in title order; a label without row is left out.
    KLibRequeteRows rows = Select("SELECT CodeID FROM Etiquettes ORDER BY Titre");
    while (rows.Next()) {
      const int codeId = rows->GetColumnInt(0);
      if (carried.count(codeId) != 0) out.push_back(codeId);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// A label on a set of owners

bool KLibRequeteLienEtiquette::AddLiens(int xrefEtiquette, const std::vector<int>& owners) {
  bool ok = true;
  const bool committed = GuardTransaction([&] {
    // The owners of the list that exist and do not carry the label yet, each once, in ascending
    // order. An owner-less link of the label (NULL owner) must not hide every owner from NOT IN.
    const std::vector<int> selected = QueryIds(
        StringWithFormat("SELECT CodeID FROM %s WHERE CodeID %s AND CodeID NOT IN (SELECT %s FROM %s WHERE "
                         "XrefEtiquette = ? AND %s IS NOT NULL) ORDER BY CodeID",
                         QuoteSQLIdentifier(GetOwnerTable()).c_str(), kSqlInIdList, Owner().c_str(), Table().c_str(),
                         Owner().c_str()),
        KLibIdList{owners}, xrefEtiquette);
    std::shared_ptr<KLibLienEtiquette> lien = NewLien();
    for (int owner : selected) {
      lien->SetCodeId(0);
      lien->SetXrefEtiquette(xrefEtiquette);
      lien->SetXrefProprietaire(owner);
      // With the rethrow flag off a failed insert is logged by the save and the others go on.
      if (!Save(*lien)) ok = false;
    }
  });
  return committed && ok;
}

bool KLibRequeteLienEtiquette::DeleteLiens(int xrefEtiquette, const std::vector<int>& owners) {
  return Guard([&] {
    Execute(StringWithFormat("DELETE FROM %s WHERE XrefEtiquette = ? AND %s %s", Table().c_str(), Owner().c_str(),
                             kSqlInIdList),
            xrefEtiquette, KLibIdList{owners});
  });
}
