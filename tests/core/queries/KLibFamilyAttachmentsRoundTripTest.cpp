// A family with everything a user attaches to persons and events, stored in a family file of a
// family package through the records and queries, the file closed and opened again, and read
// back exactly: sources with their repository, citations with their qualities on persons and
// events, media files copied into the package (a picture with its thumbnail, a frame cut out
// of it, a document) linked to a person, an event, a source and a citation, labels on
// persons, events and media, links between persons, an external link, a postal address and a
// subdivision of a place.
//
// Every record of the file (and every file of the package's media folder) is described field
// by field before the file is closed; the description made after it is opened again must be
// identical, and stay so once every record has been loaded and saved again. The values the
// family was built with are checked as well.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KLibTestSession.h"
#include "KLibTestTempFolder.h"
#include "database/KLibDatabaseFiler.h"
#include "model/KLibAdresse.h"
#include "model/KLibEtiquette.h"
#include "model/KLibEvenement.h"
#include "model/KLibIndividu.h"
#include "model/KLibLienEtiquette.h"
#include "model/KLibLienEtiquetteEvenement.h"
#include "model/KLibLienEtiquetteIndividu.h"
#include "model/KLibLienEtiquetteMedia.h"
#include "model/KLibLienExterne.h"
#include "model/KLibLienIndividuIndividu.h"
#include "model/KLibLienMedia.h"
#include "model/KLibLienMediaCitationIndividu.h"
#include "model/KLibLienMediaEvenement.h"
#include "model/KLibLienMediaIndividu.h"
#include "model/KLibLienMediaSource.h"
#include "model/KLibLienSourceEvenement.h"
#include "model/KLibLienSourceIndividu.h"
#include "model/KLibLieu.h"
#include "model/KLibMedia.h"
#include "model/KLibMediaCadre.h"
#include "model/KLibNote.h"
#include "model/KLibRepository.h"
#include "model/KLibSource.h"
#include "model/KLibSubdivision.h"
#include "queries/KLibRequete.h"
#include "queries/KLibRequeteAdresse.h"
#include "queries/KLibRequeteEtiquette.h"
#include "queries/KLibRequeteLienIndividuIndividu.h"
#include "queries/KLibRequeteLienMedia.h"
#include "queries/KLibRequeteLienSource.h"
#include "queries/KLibRequeteLiensExternes.h"
#include "queries/KLibRequeteMedia.h"
#include "queries/KLibRequeteSource.h"
#include "queries/KLibRequeteSubdivision.h"
#include "session/KLibFileServices.h"
#include "session/KLibSession.h"
#include "session/KLibXXH32.h"

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The records of a family file described field by field: "kind id field" to value.
using KLibAttachmentsDescription = std::map<std::string, std::string>;

class KLibFamilyAttachmentsRoundTripTest : public KLibTempFolderTest {
 protected:
  void SetUp() override {
    KLibTempFolderTest::SetUp();
    std::filesystem::create_directories(P("Famille.kfm"));
    std::filesystem::create_directories(P("choisis"));
    mPath = P("Famille.kfm/Famille.kelvora");
    mConnection = std::make_unique<KLibDatabaseFiler>(mTestSession.GetSession());
    ASSERT_TRUE(mConnection->CreateDBWithPath(mPath, mPath));
  }
  void TearDown() override {
    if (mConnection) mConnection->CloseDatabase();
    mConnection.reset();
    KLibTempFolderTest::TearDown();
  }
  KLibDatabaseFiler* Db() { return mConnection.get(); }

  void Reopen() {
    mConnection->CloseDatabase();
    mConnection = std::make_unique<KLibDatabaseFiler>(mTestSession.GetSession());
    ASSERT_TRUE(mConnection->OpenDatabase(mPath, mPath));
  }

  // ---- Files the user chooses ----
  // A PNG file of that size (signature and header chunk).
  static void WritePng(const std::string& path, int width, int height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\x00\x00\x00\x0d", 4) + "IHDR";
    for (int value : {width, height})
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    bytes += std::string("\x08\x02\x00\x00\x00", 5) + std::string(4, '\0');
    Write(path, bytes);
  }
  // A JPEG file of that size (frame header), then a payload of its own.
  static void WriteJpeg(const std::string& path, int width, int height, const std::string& payload) {
    std::string bytes("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    for (int value : {height, width}) {
      bytes += static_cast<char>((value >> 8) & 0xFF);
      bytes += static_cast<char>(value & 0xFF);
    }
    bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10) + payload + std::string("\xFF\xD9", 2);
    Write(path, bytes);
  }

  // ---- Building the family through the records ----
  int Note(const std::string& text, bool isPrivate = false) {
    KLibNote note(Db(), 0);
    note.SetTexte(text);
    note.SetPrivate(isPrivate);
    EXPECT_TRUE(note.Save());
    return note.GetCodeId();
  }
  int Person(EKLibSexe sexe, const std::string& prenoms, const std::string& noms) {
    KLibIndividu individu(Db(), 0, false);
    individu.SetSexe(sexe);
    individu.SetPrenoms(prenoms);
    EXPECT_TRUE(individu.Save());
    individu.SetNomsFromString(noms);
    return individu.GetCodeId();
  }
  int Event(int person, int type, const std::string& dateGed, int xrefLieu, int xrefSubdivision) {
    KLibEvenement event(Db(), 0);
    event.SetEventType(static_cast<EKLibTypeEvenements>(type));
    event.SetXrefIndividuProprio(person);
    event.SetDateGed(dateGed);
    event.SetXrefLieu(xrefLieu);
    event.SetXrefSubdivision(xrefSubdivision);
    EXPECT_TRUE(event.Save());
    return event.GetCodeId();
  }
  int Label(const std::string& titre, const std::string& description, bool isPrivate, const KLibColor& couleur) {
    KLibEtiquette etiquette(Db(), 0);
    etiquette.SetTitre(titre);
    etiquette.SetDescription(description);
    etiquette.SetPrivate(isPrivate);
    etiquette.SetCouleur(couleur);
    EXPECT_TRUE(etiquette.Save());
    return etiquette.GetCodeId();
  }
  template <class Lien>
  int LabelLink(int etiquette, int owner) {
    Lien lien(Db());
    lien.SetXrefEtiquette(etiquette);
    lien.SetXrefProprietaire(owner);
    EXPECT_TRUE(lien.Save());
    return lien.GetCodeId();
  }
  template <class Lien>
  int MediaLink(int media, int owner, int ordre, bool principal) {
    Lien lien(Db(), 0);
    lien.SetXrefMedia(media);
    lien.SetXrefProprietaire(owner);
    lien.SetOrdre(ordre);
    lien.SetMediaPrincipal(principal);
    EXPECT_TRUE(lien.Save());
    return lien.GetCodeId();
  }
  // A citation of the source on a person or an event, with its three qualities.
  template <class Citation>
  int Cite(int source, int owner, const std::string& texte, EKLibCitationSourceQuality sourceQuality,
           EKLibCitationInfoQuality infoQuality, EKLibCitationEvidenceQuality evidenceQuality, bool isPrivate = false,
           int xrefNote = 0, int xrefTranscription = 0) {
    Citation citation(Db(), 0);
    citation.SetXrefSource(source);
    citation.SetXrefProprietaire(owner);
    citation.SetCitation(texte);
    citation.SetSourceQuality(sourceQuality);
    citation.SetInfoQuality(infoQuality);
    citation.SetEvidenceQuality(evidenceQuality);
    citation.SetPrivate(isPrivate);
    citation.SetXrefNote(xrefNote);
    citation.SetXrefTranscription(xrefTranscription);
    EXPECT_TRUE(citation.Save());
    return citation.GetCodeId();
  }

  // ---- Describing every record of the file ----
  std::vector<int> AllIds(const std::string& table) {
    std::vector<int> ids;
    KLibRequete(Db(), false).GetCodeIDs(ids, table, {});
    return ids;
  }
  static std::string List(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += std::to_string(id) + ",";
    return text;
  }
  static std::string Real(double value) { return std::to_string(value); }
  static std::string Join(std::initializer_list<std::string> texts) {
    std::string text;
    for (const std::string& part : texts) text += part + "|";
    return text;
  }
  static std::string Bool(bool value) { return value ? "1" : "0"; }
  std::string Loc(const char* key) { return mTestSession.GetSession()->GetLocalizedString(key); }

  // The citation fields shared by both kinds.
  static void DescribeCitation(KLibAttachmentsDescription& d, const std::string& k, KLibLienSource& c) {
    d[k + "dates"] = c.GetDateCreation() + " " + c.GetDateModification();
    d[k + "source owner"] = List({c.GetXrefSource(), c.GetXrefProprietaire()});
    d[k + "text"] = c.GetCitation();
    d[k + "qualities"] = List({c.GetSourceQuality(), c.GetInfoQuality(), c.GetEvidenceQuality()});
    d[k + "quay"] = std::to_string(c.GetQuay());
    d[k + "private note transcription"] = List({c.GetPrivate(), c.GetXrefNote(), c.GetXrefTranscription()});
    std::vector<int> ids;
    c.GetMedias(ids);
    d[k + "media"] = List(ids);
    d[k + "main media"] = std::to_string(c.GetMediaPrincipal());
  }

  KLibAttachmentsDescription Describe() {
    KLibAttachmentsDescription d;
    std::vector<int> ids;
    for (int id : AllIds("Individus")) {
      KLibIndividu p(Db(), id, false);
      const std::string k = "person " + std::to_string(id) + " ";
      d[k + "dates"] = p.GetDateCreation() + " " + p.GetDateModification();
      d[k + "texts"] = Join({std::to_string(p.GetSexe()), p.GetPrenoms(), p.StrNoms(false), p.GetNomTri()});
      p.GetEtiquettes(ids, false);
      d[k + "labels"] = List(ids);
      p.GetEtiquettes(ids, true);
      d[k + "public labels"] = List(ids);
      d[k + "label count"] = std::to_string(p.GetNbEtiquettes());
      p.GetMedias(ids);
      d[k + "media"] = List(ids);
      p.GetMediasPrives(ids);
      d[k + "private media"] = List(ids);
      d[k + "main media"] = std::to_string(p.GetMediaPrincipal());
      ids.clear();
      p.GetXrefMedias(ids, eMediaKindEvenements);
      d[k + "media of its events"] = List(ids);
      p.GetXrefSources(ids);
      d[k + "sources"] = List(ids);
      p.GetXrefLiensSources(ids);
      d[k + "citations"] = List(ids);
      p.GetXrefLiensIndividus(ids);
      d[k + "person links"] = List(ids);
      KLibRequeteLiensExternes(Db(), false).GetLiensOfIndividu(ids, id);
      d[k + "external links"] = List(ids);
      d[k + "address"] = std::to_string(KLibRequeteAdresse(Db(), false).GetAdresseOfIndividu(id));
      KLibRequeteMedia(Db(), false).GetCadresOfIndividu(ids, id, true);
      d[k + "frames"] = List(ids);
    }
    for (int id : AllIds("Evenements")) {
      KLibEvenement e(Db(), id);
      const std::string k = "event " + std::to_string(id) + " ";
      d[k + "dates"] = e.GetDateCreation() + " " + e.GetDateModification();
      d[k + "type date"] = std::to_string(e.GetEventType()) + " " + e.GetDateGed() + " " + Real(e.GetDateTri());
      d[k + "place subdivision owner"] =
          List({e.GetXrefLieu(), e.GetXrefSubdivision(), e.GetXrefIndividuProprio(), e.GetXrefUnionProprio()});
      d[k + "place text"] = e.StrLieu(0, 1, true);
      e.GetCitations(ids);
      d[k + "citations"] = List(ids);
      e.GetSources(ids);
      d[k + "sources"] = List(ids);
      e.GetEtiquettes(ids, false);
      d[k + "labels"] = List(ids);
      e.GetMedias(ids);
      d[k + "media"] = List(ids);
      d[k + "main media"] = std::to_string(e.GetMediaPrincipal());
    }
    for (int id : AllIds("Repositories")) {
      KLibRepository r(Db(), id);
      const std::string k = "repository " + std::to_string(id) + " ";
      d[k + "fields"] = Join({r.GetTitre(), r.GetTitreUCD(), r.GetAddress(), r.GetPhoneNumber(), r.GetEmail(),
                              r.GetUrl(), std::to_string(r.GetXrefNote())});
      d[k + "dates"] = r.GetDateCreation() + " " + r.GetDateModification();
    }
    for (int id : AllIds("Sources")) {
      KLibSource s(Db(), id);
      const std::string k = "source " + std::to_string(id) + " ";
      d[k + "dates"] = s.GetDateCreation() + " " + s.GetDateModification();
      d[k + "texts"] = Join({s.GetTitre(), s.GetDocument(), s.GetCote(), s.GetArchivage(), s.GetNumero(),
                             s.GetAuteur(), s.GetEmail(), s.GetUrl(), s.GetDateGED()});
      d[k + "date sort"] = Real(s.GetDateTri());
      d[k + "UCD"] = Join({s.GetTitreUCD(), s.GetDocumentUCD(), s.GetCoteUCD(), s.GetArchivageUCD(),
                           s.GetNumeroUCD(), s.GetAuteurUCD()});
      d[k + "kinds"] = List({s.GetTypeSource(), s.GetNatureActe(), s.GetCertitude(), s.GetPrivate()});
      d[k + "repository note transcription"] =
          List({s.GetXrefRepository(), s.GetXrefNote(), s.GetXrefTranscription()});
      s.GetMedias(ids);
      d[k + "media"] = List(ids);
    }
    for (int id : AllIds("LiensSourceIndividu")) {
      KLibLienSourceIndividu c(Db(), id);
      DescribeCitation(d, "person citation " + std::to_string(id) + " ", c);
    }
    for (int id : AllIds("LiensSourceEvenement")) {
      KLibLienSourceEvenement c(Db(), id);
      DescribeCitation(d, "event citation " + std::to_string(id) + " ", c);
    }
    KLibRequeteMedia requeteMedia(Db(), false);
    for (int id : AllIds("Medias")) {
      KLibMedia m(Db(), id);
      const std::string k = "media " + std::to_string(id) + " ";
      d[k + "dates"] = m.GetDateCreation() + " " + m.GetDateModification() + " " + m.GetDateModifFile();
      d[k + "use date"] = m.GetDateUtilisation();
      d[k + "date"] = m.GetDateGed() + " " + Real(m.GetDateTri());
      d[k + "paths"] =
          Join({m.GetOriginalFilePath(), m.GetOriginalFilePathUCD(), m.GetFileName(), m.GetFileNameUCD()});
      d[k + "file facts"] = List({static_cast<int>(m.GetFileSize()), m.GetHash(), m.GetUploadableStatus(),
                                  m.GetHashOriginal(), m.GetPrivate(), m.GetXrefNote()});
      d[k + "file"] = Bool(m.FileExists()) + " " + std::to_string(XXHash32OfFile(m.GetFullPath(), 0));
      m.GetEtiquettes(ids, false);
      d[k + "labels"] = List(ids);
      int taille = 0;
      char* bytes = m.GetVignette(taille);
      d[k + "thumbnail"] = bytes != nullptr ? std::string(bytes, static_cast<size_t>(taille)) : std::string("none");
      std::free(bytes);
      d[k + "frames used"] = List({m.HasCadres(), m.IsImageDecoupee(), m.IsUsed()});
      requeteMedia.GetCadresOfMedia(ids, id);
      d[k + "frames"] = List(ids);
      std::vector<KLibInfosLienMedia> usages;
      requeteMedia.GetUtilisations(usages, id, eTriUtilisationsMediaLibelle, true);
      std::string text;
      for (const KLibInfosLienMedia& usage : usages)
        text += Join({std::to_string(usage.codeLien), std::to_string(usage.typeLien), usage.libelle,
                      usage.proprioName, std::to_string(usage.xrefProprietaire)});
      d[k + "usages"] = text;
      std::vector<std::shared_ptr<KLibLienMedia>> liens;
      requeteMedia.GetLiensMedia(liens, id);
      for (const auto& lien : liens) {
        const std::string l = k + "link " + lien->StrUtilisation() + " " + std::to_string(lien->GetCodeId());
        d[l] = List({lien->GetXrefMedia(), lien->GetXrefProprietaire(), lien->GetOrdre(), lien->GetMediaPrincipal()});
        d[l + " dates"] = lien->GetDateCreation() + " " + lien->GetDateModification();
      }
    }
    for (int id : AllIds("MediasCadres")) {
      KLibMediaCadre c(Db(), id);
      const std::string k = "frame " + std::to_string(id);
      d[k] = List({c.GetXrefMediaOrigine(), c.GetXrefNewMedia(), c.GetXrefProprietaire()}) +
             Join({Real(c.GetLeft()), Real(c.GetTop()), Real(c.GetRight()), Real(c.GetBottom())});
      d[k + " dates"] = c.GetDateCreation() + " " + c.GetDateModification();
    }
    KLibRequeteEtiquette requeteEtiquette(Db(), false);
    for (int id : AllIds("Etiquettes")) {
      KLibEtiquette e(Db(), id);
      const std::string k = "label " + std::to_string(id) + " ";
      d[k + "fields"] =
          Join({e.GetTitre(), e.GetDescription(), Bool(e.GetPrivate()), std::to_string(e.GetCouleur().GetRGBA())});
      d[k + "dates"] = e.GetDateCreation() + " " + e.GetDateModification();
      std::vector<std::shared_ptr<KLibLienEtiquette>> liens;
      requeteEtiquette.GetLiens(liens, id);
      for (const auto& lien : liens) {
        const std::string l = k + "link " + lien->StrUtilisation() + " " + std::to_string(lien->GetCodeId());
        d[l] = List({lien->GetXrefEtiquette(), lien->GetXrefProprietaire()}) + lien->StrProprietaire();
        d[l + " dates"] = lien->GetDateCreation() + " " + lien->GetDateModification();
      }
    }
    for (int id : AllIds("LienIndividuIndividu")) {
      KLibLienIndividuIndividu l(Db(), id);
      const std::string k = "person link " + std::to_string(id);
      d[k] = List({l.GetXrefOrigine(), l.GetXrefIndiDestination(), l.GetTypeLienIndividu()}) +
             Join({l.GetCommentaire(), l.GetTitre(), l.StrRoleLien()});
      d[k + " dates"] = l.GetDateCreation() + " " + l.GetDateModification();
    }
    for (int id : AllIds("LiensIndividusExternes")) {
      KLibLienExterne l(Db(), id);
      const std::string k = "external link " + std::to_string(id);
      d[k] = std::to_string(l.GetXrefIndividu()) + "|" +
             Join({l.GetXternalRef(), l.GetXternalVersion(), l.GetDateConsultation()});
      d[k + " dates"] = l.GetDateCreation() + " " + l.GetDateModification();
    }
    for (int id : AllIds("Adresses")) {
      KLibAdresse a(Db(), id);
      const std::string k = "address " + std::to_string(id) + " ";
      d[k + "main"] = Join({a.GetNomsIndividus(), a.GetAdresse1(), a.GetAdresse2(), a.GetCodePostal(), a.GetVille(),
                            a.GetPays(), a.GetDepartement()});
      d[k + "second"] = Join({a.GetAdresse1bis(), a.GetAdresse2bis(), a.GetCodePostalbis(), a.GetVillebis(),
                              a.GetPaysbis(), a.GetDepartementbis(), Bool(a.GetAdresse2Activee())});
      d[k + "contact"] = Join({a.GetTel(), a.GetFax(), a.GetEmail(), a.GetEmail2(), a.GetPageWeb(), a.GetTelPro(),
                               a.GetTelPortable()});
      d[k + "private note"] = Join({Bool(a.GetPrivate()), std::to_string(a.GetXrefNote())});
      d[k + "dates"] = a.GetDateCreation() + " " + a.GetDateModification();
      KLibRequeteAdresse(Db(), false).GetIndividusOfAdresse(id, ids);
      d[k + "persons"] = List(ids);
    }
    for (int id : AllIds("Lieux")) {
      KLibLieu l(Db(), id);
      const std::string k = "place " + std::to_string(id) + " ";
      d[k + "texts"] = Join({l.GetCodeLieu(), l.GetVille(), l.GetDepartement(), l.GetRegion(), l.GetPays()});
      std::string filtre;
      KLibRequeteSubdivision(Db(), false).GetSubdivisionsOfLieu(ids, id, eTriSubdivisionsTitre, true, filtre);
      d[k + "subdivisions"] = List(ids);
    }
    for (int id : AllIds("Subdivisions")) {
      KLibSubdivision s(Db(), id);
      const std::string k = "subdivision " + std::to_string(id);
      d[k] = std::to_string(s.GetXrefLieu()) + "|" +
             Join({s.GetTitre(), s.GetTitreUCD(), s.StrLatitude(), s.StrLongitude()});
      d[k + " dates"] = s.GetDateCreation() + " " + s.GetDateModification();
    }
    for (int id : AllIds("Notes")) {
      KLibNote n(Db(), id);
      d["note " + std::to_string(id)] = Join({n.GetNotePlain(), n.GetNoteRTF(), Bool(n.GetPrivate())});
    }
    // Every file of the package's media folder, with its content.
    const std::string medias = Db()->GetMediasDirPathInPackage();
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(medias, error);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      if (!it->is_regular_file()) continue;
      const std::string path = it->path().string();
      d["package file " + path.substr(medias.size())] = std::to_string(XXHash32OfFile(path, 0));
    }
    return d;
  }

  // Every attachment record loaded and saved again as it is (the stored modification dates
  // kept): a save must write back exactly what a load read.
  void SaveAgain() {
    Db()->DisableDateMajTriggers();
    for (int id : AllIds("Repositories")) EXPECT_TRUE(KLibRepository(Db(), id).Save()) << "repository " << id;
    for (int id : AllIds("Sources")) EXPECT_TRUE(KLibSource(Db(), id).Save()) << "source " << id;
    for (int id : AllIds("LiensSourceIndividu")) EXPECT_TRUE(KLibLienSourceIndividu(Db(), id).Save()) << id;
    for (int id : AllIds("LiensSourceEvenement")) EXPECT_TRUE(KLibLienSourceEvenement(Db(), id).Save()) << id;
    for (int id : AllIds("Medias")) EXPECT_TRUE(KLibMedia(Db(), id).Save()) << "media " << id;
    for (int id : AllIds("MediasCadres")) EXPECT_TRUE(KLibMediaCadre(Db(), id).Save()) << "frame " << id;
    KLibRequeteMedia requeteMedia(Db(), false);
    for (int id : AllIds("Medias")) {
      std::vector<std::shared_ptr<KLibLienMedia>> liens;
      requeteMedia.GetLiensMedia(liens, id);
      for (const auto& lien : liens) EXPECT_TRUE(lien->Save()) << "media link " << lien->GetCodeId();
    }
    KLibRequeteEtiquette requeteEtiquette(Db(), false);
    for (int id : AllIds("Etiquettes")) {
      EXPECT_TRUE(KLibEtiquette(Db(), id).Save()) << "label " << id;
      std::vector<std::shared_ptr<KLibLienEtiquette>> liens;
      requeteEtiquette.GetLiens(liens, id);
      for (const auto& lien : liens) EXPECT_TRUE(lien->Save()) << "label link " << lien->GetCodeId();
    }
    for (int id : AllIds("LienIndividuIndividu")) EXPECT_TRUE(KLibLienIndividuIndividu(Db(), id).Save()) << id;
    for (int id : AllIds("LiensIndividusExternes")) EXPECT_TRUE(KLibLienExterne(Db(), id).Save()) << id;
    for (int id : AllIds("Adresses")) EXPECT_TRUE(KLibAdresse(Db(), id).Save()) << "address " << id;
    for (int id : AllIds("Subdivisions")) EXPECT_TRUE(KLibSubdivision(Db(), id).Save()) << "subdivision " << id;
    for (int id : AllIds("Notes")) EXPECT_TRUE(KLibNote(Db(), id).Save()) << "note " << id;
  }
  static void ExpectSameDescription(const KLibAttachmentsDescription& before, const KLibAttachmentsDescription& after,
                                    const char* step) {
    EXPECT_EQ(after.size(), before.size()) << step;
    for (const auto& [key, value] : before) {
      auto found = after.find(key);
      ASSERT_NE(found, after.end()) << step << ": " << key;
      EXPECT_EQ(found->second, value) << step << ": " << key;
    }
    for (const auto& entry : after) EXPECT_EQ(before.count(entry.first), 1u) << step << ": new " << entry.first;
  }

  std::string mPath;
  KLibTestSession mTestSession;
  std::unique_ptr<KLibDatabaseFiler> mConnection;
};

TEST_F(KLibFamilyAttachmentsRoundTripTest, SourcesMediaLabelsAndLinksAreReadBackExactly) {
  // A place with a subdivision given by its coordinates.
  KLibLieu lyon(Db(), 0);
  lyon.SetVille("Lyon");
  lyon.SetDepartement("Rhône");
  lyon.SetPays("France");
  lyon.SetCodeLieu("69123");
  ASSERT_TRUE(lyon.SaveLieu(false));
  KLibSubdivision paroisse(Db(), 0);
  paroisse.SetTitre("Paroisse Saint-Nizier");
  paroisse.SetXrefLieu(lyon.GetCodeId());
  paroisse.SetLatitude(45.7640);
  paroisse.SetLongitude(4.8357);
  ASSERT_TRUE(paroisse.Save());

  // Three persons; a birth in the subdivision, a burial in the town.
  const int pierre = Person(eSexeMasculin, "Pierre", "MARTIN");
  const int anne = Person(eSexeFeminin, "Anne", "DURAND");
  const int jean = Person(eSexeMasculin, "Jean", "MARTIN");
  const int naissance = Event(pierre, 4, "14 FEB 1828", lyon.GetCodeId(), paroisse.GetCodeId());
  const int inhumation = Event(pierre, 14, "3 JAN 1890", lyon.GetCodeId(), 0);

  // A repository and two sources, one with a note and a transcription.
  KLibRepository archives(Db(), 0);
  archives.SetTitle("Archives départementales du Rhône");
  archives.SetAddress("34 rue Général Mouton-Duvernet, Lyon");
  archives.SetPhoneNumber("04 72 35 35 00");
  archives.SetEmail("archives@rhone.fr");
  archives.SetUrl("https://archives.rhone.fr");
  ASSERT_TRUE(archives.Save());
  KLibSource registre(Db(), 0);
  registre.SetTitre("Registre paroissial de Saint-Nizier")
      .SetDocument("Baptêmes, mariages, sépultures")
      .SetCote("2 E 45")
      .SetArchivage("Microfilm 5 Mi 12")
      .SetNumero("f° 17")
      .SetAuteur("Curé l'Abbé Roux")
      .SetEmail("")
      .SetUrl("https://archives.rhone.fr/ark:/28729/a011")
      .SetDateGED("1828")
      .SetTypeSource(eTypeSourceActe)
      .SetNatureActe(eNatureActeMicrofilm)
      .SetCertitude(3)
      .SetXrefRepository(archives.GetCodeId());
  const int noteRegistre = Note("Lacunes de 1830 à 1832");
  const int transcriptionRegistre = Note("L'an mil huit cent vingt-huit, le quatorze février…");
  registre.SetXrefNote(noteRegistre);
  registre.SetXrefTranscription(transcriptionRegistre);
  ASSERT_TRUE(registre.Save());
  KLibSource livret(Db(), 0);
  livret.SetTitre("Livret de famille").SetTypeSource(eTypeSourceDocAdmin).SetPrivate(true);
  ASSERT_TRUE(livret.Save());

  // Citations with their qualities, on a person and on events.
  const int noteCitation = Note("Signature du père");
  const int transcriptionCitation = Note("Transcription de l'acte");
  const int citePierre =
      Cite<KLibLienSourceIndividu>(registre.GetCodeId(), pierre, "Acte n° 17", eCitationSourceOriginal,
                                   eCitationInfoPrimary, eCitationEvidenceDirect, false, noteCitation,
                                   transcriptionCitation);
  const int citeAnne = Cite<KLibLienSourceIndividu>(livret.GetCodeId(), anne, "Page 2", eCitationSourceDerivative,
                                                    eCitationInfoSecondary, eCitationEvidenceIndirect, true);
  const int citeNaissance = Cite<KLibLienSourceEvenement>(registre.GetCodeId(), naissance, "Baptême du 15",
                                                          eCitationSourceOriginal, eCitationInfoPrimary,
                                                          eCitationEvidenceDirect);
  const int citeMention = Cite<KLibLienSourceEvenement>(livret.GetCodeId(), naissance, "Mention",
                                                        eCitationSourceUnknown, eCitationInfoUnknown,
                                                        eCitationEvidenceNegative);
  const int citeInhumation = Cite<KLibLienSourceEvenement>(registre.GetCodeId(), inhumation, "Sépulture",
                                                           eCitationSourceDerivative, eCitationInfoPrimary,
                                                           eCitationEvidenceUnknown);

  // Media files the user chose, copied into the package: a portrait (stored as JPEG) with its
  // thumbnail and a face cut out of it, and a scanned deed (PDF, copied as it is).
  WritePng(P("choisis/portrait de famille.png"), 640, 480);
  WriteJpeg(P("choisis/visage.jpg"), 120, 160, "visage de Pierre");
  Write(P("choisis/acte.pdf"), "%PDF-1.4 acte de baptême\n%%EOF\n");
  KLibMedia portrait(Db(), 0);
  portrait.SetOriginalFilePath(P("choisis/portrait de famille.png"));
  portrait.SetDateGed("ABT 1885");
  const int notePortrait = Note("Photographie de l'atelier Bernard");
  portrait.SetXrefNote(notePortrait);
  ASSERT_TRUE(portrait.Save());
  ASSERT_TRUE(portrait.CreateVignetteFromOriginal());
  KLibMedia visage(Db(), 0);
  visage.SetOriginalFilePath(P("choisis/visage.jpg"));
  ASSERT_TRUE(visage.Save());
  KLibMedia acte(Db(), 0);
  acte.SetOriginalFilePath(P("choisis/acte.pdf"));
  acte.SetDateGed("15 FEB 1828");
  acte.SetPrivate(true);
  ASSERT_TRUE(acte.Save());
  KLibMediaCadre cadre(Db(), 0);
  cadre.SetXrefMediaOrigine(portrait.GetCodeId()).SetXrefNewMedia(visage.GetCodeId()).SetXrefProprietaire(pierre);
  cadre.SetLeft(0.25f);
  cadre.SetTop(0.125f);
  cadre.SetRight(0.4375f);
  cadre.SetBottom(0.5f);
  ASSERT_TRUE(cadre.Save());

  // Media links: the person (two media, the second one main), the birth, the source and a
  // citation.
  const int portraitPierre = MediaLink<KLibLienMediaIndividu>(portrait.GetCodeId(), pierre, 0, false);
  const int visagePierre = MediaLink<KLibLienMediaIndividu>(visage.GetCodeId(), pierre, 1, true);
  const int acteNaissance = MediaLink<KLibLienMediaEvenement>(acte.GetCodeId(), naissance, 0, true);
  const int portraitInhumation = MediaLink<KLibLienMediaEvenement>(portrait.GetCodeId(), inhumation, 0, false);
  const int acteRegistre = MediaLink<KLibLienMediaSource>(acte.GetCodeId(), registre.GetCodeId(), 0, false);
  const int acteCitation = MediaLink<KLibLienMediaCitationIndividu>(acte.GetCodeId(), citePierre, 0, false);

  // Labels on persons, events and media, one of them private.
  const int aVerifier = Label("À vérifier", "Dates douteuses", false, KLibColor(200, 30, 40, 255));
  const int branche = Label("Branche Martin", "", true, KLibColor(10, 120, 250, 128));
  const int aVerifierPierre = LabelLink<KLibLienEtiquetteIndividu>(aVerifier, pierre);
  const int branchePierre = LabelLink<KLibLienEtiquetteIndividu>(branche, pierre);
  const int brancheJean = LabelLink<KLibLienEtiquetteIndividu>(branche, jean);
  const int aVerifierNaissance = LabelLink<KLibLienEtiquetteEvenement>(aVerifier, naissance);
  const int branchePortrait = LabelLink<KLibLienEtiquetteMedia>(branche, portrait.GetCodeId());

  // Links between persons, an external link, a postal address shared by two persons.
  KLibLienIndividuIndividu parrain(Db(), 0);
  parrain.SetXrefOrigine(jean);
  parrain.SetXrefIndiDestination(pierre);
  parrain.SetTypeLienIndividu(kLienIndiAutre);
  parrain.SetTitre("Parrain");
  parrain.SetCommentaire("Cité dans l'acte de baptême");
  ASSERT_TRUE(parrain.Save());
  KLibLienIndividuIndividu cousin(Db(), 0);
  cousin.SetXrefOrigine(anne);
  cousin.SetXrefIndiDestination(pierre);
  cousin.SetTypeLienIndividu(kLienIndiCousin);
  ASSERT_TRUE(cousin.Save());
  KLibLienExterne externe(Db(), 0);
  externe.SetXrefIndividu(pierre);
  externe.SetXternalRef("LZXK-7QP");
  externe.SetXternalVersion("3");
  externe.SetDateConsultation("2024-05-01 10:20:30");
  ASSERT_TRUE(externe.Save());
  KLibAdresse adresse(Db(), 0);
  adresse.SetNomsIndividus("Famille Martin");
  adresse.SetAdresse1("12, rue de l'Abbé Rozier");
  adresse.SetCodePostal("69001");
  adresse.SetVille("Lyon");
  adresse.SetPays("France");
  adresse.SetDepartement("Rhône");
  adresse.SetAdresse1bis("Le Moulin");
  adresse.SetVillebis("Oingt");
  adresse.SetAdresse2Activee(true);
  adresse.SetTel("04 78 00 00 00");
  adresse.SetEmail("martin@example.org");
  adresse.SetPageWeb("https://martin.example.org");
  adresse.SetPrivate(false);
  const int noteAdresse = Note("Adresse relevée en 1885");
  adresse.SetXrefNote(noteAdresse);
  ASSERT_TRUE(adresse.Save());
  KLibRequeteAdresse requeteAdresse(Db(), false);
  ASSERT_TRUE(requeteAdresse.AddLienIndividu(adresse.GetCodeId(), pierre));
  ASSERT_TRUE(requeteAdresse.AddLienIndividu(adresse.GetCodeId(), anne));

  // The packaged files before the file is closed.
  const std::string portraitFile = portrait.GetFullPath();
  const std::string acteFile = acte.GetFullPath();

  const KLibAttachmentsDescription before = Describe();
  Reopen();
  // Every record, field and packaged file, read back exactly.
  ExpectSameDescription(before, Describe(), "reopened");
  // Saved again as read, and read back once more: nothing changes.
  SaveAgain();
  Reopen();
  KLibAttachmentsDescription again = Describe();
  // The one change: saving a media whose file is in the package keeps a first copy of it.
  for (const KLibMedia* media : {&portrait, &visage, &acte}) {
    const std::string folder = "package file /#" + std::to_string(media->GetCodeId()) + "/";
    const std::string copy = folder + DeletePathExtension(media->GetFileName()) + ".bmk";
    ASSERT_EQ(again.count(copy), 1u) << copy;
    EXPECT_EQ(again[copy], again[folder + media->GetFileName()]) << copy;
    again.erase(copy);
  }
  ExpectSameDescription(before, again, "saved again");


  // And the values the family was built with, as the records read them back.
  const auto id = [](int value) { return std::to_string(value); };
  const auto ids3 = [](int a, int b, int c) { return List({a, b, c}); };
  const std::string lyonId = id(lyon.GetCodeId()), pierreId = id(pierre), registreId = id(registre.GetCodeId());
  const std::string portraitId = id(portrait.GetCodeId()), visageId = id(visage.GetCodeId());
  const std::string acteId = id(acte.GetCodeId());
  const struct {
    std::string key, value;
  } expected[] = {
      {"repository " + id(archives.GetCodeId()) + " fields",
       "Archives départementales du Rhône|ARCHIVES DEPARTEMENTALES DU RHONE|34 rue Général Mouton-Duvernet, "
       "Lyon|04 72 35 35 00|archives@rhone.fr|https://archives.rhone.fr|0|"},
      {"source " + registreId + " texts",
       "Registre paroissial de Saint-Nizier|Baptêmes, mariages, sépultures|2 E 45|Microfilm 5 Mi 12|f° 17|Curé "
       "l'Abbé Roux||https://archives.rhone.fr/ark:/28729/a011|1828|"},
      {"source " + registreId + " kinds", List({eTypeSourceActe, eNatureActeMicrofilm, 3, 0})},
      {"source " + registreId + " repository note transcription",
       ids3(archives.GetCodeId(), noteRegistre, transcriptionRegistre)},
      {"source " + registreId + " media", acteId + ","},
      {"source " + id(livret.GetCodeId()) + " kinds", List({eTypeSourceDocAdmin, eNatureActeAutre, 0, 1})},
      {"person citation " + id(citePierre) + " source owner", registreId + "," + pierreId + ","},
      {"person citation " + id(citePierre) + " text", "Acte n° 17"},
      {"person citation " + id(citePierre) + " qualities",
       ids3(eCitationSourceOriginal, eCitationInfoPrimary, eCitationEvidenceDirect)},
      {"person citation " + id(citePierre) + " private note transcription",
       ids3(0, noteCitation, transcriptionCitation)},
      {"person citation " + id(citePierre) + " media", acteId + ","},
      {"person citation " + id(citeAnne) + " qualities",
       ids3(eCitationSourceDerivative, eCitationInfoSecondary, eCitationEvidenceIndirect)},
      {"person citation " + id(citeAnne) + " private note transcription", ids3(1, 0, 0)},
      {"event citation " + id(citeNaissance) + " source owner", registreId + "," + id(naissance) + ","},
      {"event citation " + id(citeNaissance) + " text", "Baptême du 15"},
      {"event citation " + id(citeMention) + " qualities",
       ids3(eCitationSourceUnknown, eCitationInfoUnknown, eCitationEvidenceNegative)},
      {"event citation " + id(citeInhumation) + " qualities",
       ids3(eCitationSourceDerivative, eCitationInfoPrimary, eCitationEvidenceUnknown)},
      {"event citation " + id(citeInhumation) + " text", "Sépulture"},
      {"event " + id(naissance) + " place subdivision owner",
       List({lyon.GetCodeId(), paroisse.GetCodeId(), pierre, 0})},
      {"event " + id(naissance) + " media", acteId + ","},
      {"event " + id(naissance) + " labels", id(aVerifier) + ","},
      {"event " + id(inhumation) + " media", portraitId + ","},
      {"media " + portraitId + " file facts",
       List({static_cast<int>(Read(portraitFile).size()), static_cast<int>(XXHash32OfFile(portraitFile, 0)),
             eUplodableOk, 0, 0, notePortrait})},
      {"media " + acteId + " file facts",
       List({static_cast<int>(Read(acteFile).size()), static_cast<int>(XXHash32OfFile(acteFile, 0)), eUplodableOk,
             0, 1, 0})},
      {"media " + portraitId + " labels", id(branche) + ","},
      {"media " + portraitId + " frames", id(cadre.GetCodeId()) + ","},
      {"media " + portraitId + " frames used", List({1, 0, 1})},
      {"media " + visageId + " frames used", List({0, 1, 1})},
      {"media " + portraitId + " link Person " + id(portraitPierre), List({portrait.GetCodeId(), pierre, 0, 0})},
      {"media " + visageId + " link Person " + id(visagePierre), List({visage.GetCodeId(), pierre, 1, 1})},
      {"media " + acteId + " link Event " + id(acteNaissance), List({acte.GetCodeId(), naissance, 0, 1})},
      {"media " + portraitId + " link Event " + id(portraitInhumation), List({portrait.GetCodeId(), inhumation, 0, 0})},
      {"media " + acteId + " link Source " + id(acteRegistre), List({acte.GetCodeId(), registre.GetCodeId(), 0, 0})},
      {"media " + acteId + " link Citation " + id(acteCitation), List({acte.GetCodeId(), citePierre, 0, 0})},
      {"frame " + id(cadre.GetCodeId()),
       ids3(portrait.GetCodeId(), visage.GetCodeId(), pierre) + "0.250000|0.125000|0.437500|0.500000|"},
      {"label " + id(aVerifier) + " fields",
       "À vérifier|Dates douteuses|0|" + std::to_string(KLibColor(200, 30, 40, 255).GetRGBA()) + "|"},
      {"label " + id(branche) + " fields",
       "Branche Martin||1|" + std::to_string(KLibColor(10, 120, 250, 128).GetRGBA()) + "|"},
      {"label " + id(aVerifier) + " link Person " + id(aVerifierPierre),
       id(aVerifier) + "," + pierreId + ",MARTIN Pierre"},
      {"label " + id(branche) + " link Person " + id(branchePierre), id(branche) + "," + pierreId + ",MARTIN Pierre"},
      {"label " + id(branche) + " link Person " + id(brancheJean), id(branche) + "," + id(jean) + ",MARTIN Jean"},
      {"label " + id(aVerifier) + " link Event " + id(aVerifierNaissance),
       id(aVerifier) + "," + id(naissance) + "," + KLibEvenement(Db(), naissance).StrUtilisationMediaDetail()},
      {"media " + portraitId + " usages",
       Join({id(portraitInhumation), "0", Loc("KVLOC_MEDIA_UTILISATION_EVENT"),
             KLibEvenement(Db(), inhumation).StrUtilisationMediaDetail(), id(inhumation)}) +
           Join({id(portraitPierre), "1", Loc("KVLOC_MEDIA_UTILISATION_INDIVIDU"),
                 KLibIndividu(Db(), pierre, false).StrNomPrenomsAvecDates(), pierreId})},
      {"label " + id(branche) + " link Media " + id(branchePortrait),
       id(branche) + "," + portraitId + ",portrait de famille.jpg"},
      {"person link " + id(parrain.GetCodeId()),
       List({jean, pierre, kLienIndiAutre}) + "Cité dans l'acte de baptême|Parrain|" +
           KLibLienIndividuIndividu::StrRole(mTestSession.GetSession(), kLienIndiAutre) + "|"},
      {"person link " + id(cousin.GetCodeId()),
       List({anne, pierre, kLienIndiCousin}) + "||" +
           KLibLienIndividuIndividu::StrRole(mTestSession.GetSession(), kLienIndiCousin) + "|"},
      {"external link " + id(externe.GetCodeId()), pierreId + "|LZXK-7QP|3|2024-05-01 10:20:30|"},
      {"address " + id(adresse.GetCodeId()) + " main",
       "Famille Martin|12, rue de l'Abbé Rozier||69001|Lyon|France|Rhône|"},
      {"address " + id(adresse.GetCodeId()) + " second", "Le Moulin|||Oingt|||1|"},
      {"address " + id(adresse.GetCodeId()) + " contact",
       "04 78 00 00 00||martin@example.org||https://martin.example.org|||"},
      {"address " + id(adresse.GetCodeId()) + " private note", "0|" + id(noteAdresse) + "|"},
      {"address " + id(adresse.GetCodeId()) + " persons", pierreId + "," + id(anne) + ","},
      {"place " + lyonId + " subdivisions", id(paroisse.GetCodeId()) + ","},
      {"subdivision " + id(paroisse.GetCodeId()),
       lyonId + "|Paroisse Saint-Nizier|PAROISSE SAINT-NIZIER|45.764000|4.835700|"},
      {"note " + id(noteRegistre), "Lacunes de 1830 à 1832||0|"},
      {"note " + id(transcriptionCitation), "Transcription de l'acte||0|"},
      {"person " + pierreId + " labels", id(aVerifier) + "," + id(branche) + ","},
      {"person " + pierreId + " public labels", id(aVerifier) + ","},
      {"person " + pierreId + " label count", "2"},
      {"person " + pierreId + " main media", visageId},
      {"person " + pierreId + " citations", id(citePierre) + ","},
      {"person " + pierreId + " external links", id(externe.GetCodeId()) + ","},
      {"person " + pierreId + " address", id(adresse.GetCodeId())},
      {"person " + pierreId + " frames", id(cadre.GetCodeId()) + ","},
      {"person " + id(anne) + " citations", id(citeAnne) + ","},
  };
  for (const auto& e : expected) {
    auto found = before.find(e.key);
    ASSERT_NE(found, before.end()) << e.key;
    EXPECT_EQ(found->second, e.value) << e.key;
  }

  std::vector<int> ids;
  KLibIndividu pierreRecord(Db(), pierre, false);
  pierreRecord.GetXrefLiensSources(ids);
  EXPECT_THAT(ids, ElementsAre(citePierre));
  pierreRecord.GetXrefSources(ids);
  EXPECT_THAT(ids, ElementsAre(registre.GetCodeId()));
  pierreRecord.GetMedias(ids);
  EXPECT_THAT(ids, UnorderedElementsAre(portrait.GetCodeId(), visage.GetCodeId()));
  EXPECT_EQ(pierreRecord.GetMediaPrincipal(), visage.GetCodeId());
  pierreRecord.GetEtiquettes(ids, false);
  EXPECT_THAT(ids, ElementsAre(aVerifier, branche));  // by title
  pierreRecord.GetEtiquettes(ids, true);
  EXPECT_THAT(ids, ElementsAre(aVerifier));
  pierreRecord.GetXrefLiensIndividus(ids);
  EXPECT_THAT(ids, UnorderedElementsAre(parrain.GetCodeId(), cousin.GetCodeId()));
  EXPECT_EQ(KLibRequeteLiensExternes(Db(), false).GetXternalRefOfIndividu(pierre), "LZXK-7QP");
  EXPECT_EQ(KLibRequeteAdresse(Db(), false).GetAdresseCommune(pierre, anne), adresse.GetCodeId());
  KLibRequeteMedia(Db(), false).GetCadresOfIndividu(ids, pierre, false);
  EXPECT_THAT(ids, ElementsAre(cadre.GetCodeId()));

  KLibLienSourceIndividu citation(Db(), citePierre);
  EXPECT_EQ(citation.GetCitation(), "Acte n° 17");
  EXPECT_EQ(citation.GetSourceQuality(), eCitationSourceOriginal);
  EXPECT_EQ(citation.GetInfoQuality(), eCitationInfoPrimary);
  EXPECT_EQ(citation.GetEvidenceQuality(), eCitationEvidenceDirect);
  EXPECT_EQ(citation.GetNote()->GetNotePlain(), "Signature du père");
  EXPECT_EQ(citation.GetTranscription()->GetNotePlain(), "Transcription de l'acte");
  citation.GetMedias(ids);
  EXPECT_THAT(ids, ElementsAre(acte.GetCodeId()));

  KLibEvenement naissanceRecord(Db(), naissance);
  EXPECT_EQ(naissanceRecord.GetXrefSubdivision(), paroisse.GetCodeId());
  EXPECT_EQ(naissanceRecord.GetFirstCitation(), citeNaissance);  // the private source's is left out
  naissanceRecord.GetSources(ids);
  EXPECT_THAT(ids, UnorderedElementsAre(registre.GetCodeId(), livret.GetCodeId()));
  naissanceRecord.GetEtiquettes(ids, false);
  EXPECT_THAT(ids, ElementsAre(aVerifier));
  EXPECT_EQ(naissanceRecord.GetMediaPrincipal(), acte.GetCodeId());

  KLibSource registreRecord(Db(), registre.GetCodeId());
  EXPECT_EQ(registreRecord.GetAuteur(), "Curé l'Abbé Roux");
  EXPECT_EQ(registreRecord.GetNatureActe(), eNatureActeMicrofilm);
  EXPECT_EQ(registreRecord.GetRepositoryTitle(), "Archives départementales du Rhône");
  EXPECT_EQ(registreRecord.GetTranscription()->GetNotePlain(),
            "L'an mil huit cent vingt-huit, le quatorze février…");
  registreRecord.GetMedias(ids);
  EXPECT_THAT(ids, ElementsAre(acte.GetCodeId()));
  ids.clear();  // the list is appended to
  KLibRequeteSource(Db(), false).GetSourcesOfRepository(ids, archives.GetCodeId());
  EXPECT_THAT(ids, ElementsAre(registre.GetCodeId()));

  // The media and their files in the package.
  KLibMedia portraitRecord(Db(), portrait.GetCodeId());
  EXPECT_EQ(portraitRecord.GetOriginalFilePath(), P("choisis/portrait de famille.png"));
  EXPECT_EQ(portraitRecord.GetFileName(), "portrait de famille.jpg");
  EXPECT_EQ(portraitRecord.GetFullPath(), portraitFile);
  EXPECT_TRUE(portraitRecord.FileExists());
  EXPECT_FALSE(portraitRecord.IsHashModified());
  EXPECT_EQ(portraitRecord.GetUploadableStatus(), eUplodableOk);
  EXPECT_EQ(portraitRecord.GetNote()->GetNotePlain(), "Photographie de l'atelier Bernard");
  EXPECT_TRUE(portraitRecord.HasCadres());
  portraitRecord.GetEtiquettes(ids, false);
  EXPECT_THAT(ids, ElementsAre(branche));
  int taille = 0;
  char* vignette = portraitRecord.GetVignette(taille);
  EXPECT_GT(taille, 0);
  std::free(vignette);
  KLibMedia acteRecord(Db(), acte.GetCodeId());
  EXPECT_EQ(acteRecord.GetFileName(), "acte.pdf");
  EXPECT_EQ(acteRecord.GetFullPath(), acteFile);
  EXPECT_EQ(Read(acteFile), "%PDF-1.4 acte de baptême\n%%EOF\n");
  EXPECT_EQ(acteRecord.GetHash(), static_cast<int>(XXHash32OfFile(acteFile, 0)));
  EXPECT_EQ(acteRecord.GetFileSize(), Read(acteFile).size());
  EXPECT_TRUE(acteRecord.GetPrivate());
  EXPECT_EQ(acteRecord.GetDateGed(), "15 FEB 1828");
  EXPECT_GT(acteRecord.GetDateTri(), 0.0);
  EXPECT_EQ(KLibRequeteMedia(Db(), false).CountLiens(acte.GetCodeId()), 3);
  KLibMedia visageRecord(Db(), visage.GetCodeId());
  EXPECT_TRUE(visageRecord.IsImageDecoupee());
  EXPECT_EQ(Read(visageRecord.GetFullPath()), Read(P("choisis/visage.jpg")));  // a JPEG is copied as it is
  KLibMediaCadre cadreRecord(Db(), cadre.GetCodeId());
  EXPECT_THAT(std::vector<float>({cadreRecord.GetLeft(), cadreRecord.GetTop(), cadreRecord.GetRight(),
                                  cadreRecord.GetBottom()}),
              ElementsAre(0.25f, 0.125f, 0.4375f, 0.5f));
  EXPECT_EQ(cadreRecord.GetXrefProprietaire(), pierre);

  KLibEtiquette brancheRecord(Db(), branche);
  EXPECT_TRUE(brancheRecord.GetPrivate());
  EXPECT_EQ(brancheRecord.GetCouleur().GetRGBA(), KLibColor(10, 120, 250, 128).GetRGBA());
  KLibLienIndividuIndividu parrainRecord(Db(), parrain.GetCodeId());
  EXPECT_EQ(parrainRecord.GetTypeLienIndividu(), kLienIndiAutre);
  EXPECT_EQ(parrainRecord.GetTitre(), "Parrain");
  EXPECT_EQ(parrainRecord.GetCommentaire(), "Cité dans l'acte de baptême");
  KLibAdresse adresseRecord(Db(), adresse.GetCodeId());
  EXPECT_EQ(adresseRecord.GetAdresse1(), "12, rue de l'Abbé Rozier");
  EXPECT_TRUE(adresseRecord.GetAdresse2Activee());
  EXPECT_FALSE(adresseRecord.GetPrivate());
  KLibSubdivision paroisseRecord(Db(), paroisse.GetCodeId());
  EXPECT_EQ(paroisseRecord.GetTitre(), "Paroisse Saint-Nizier");
  EXPECT_EQ(paroisseRecord.StrLatitude(), "45.764000");
  EXPECT_EQ(paroisseRecord.StrLongitude(), "4.835700");
  EXPECT_EQ(paroisseRecord.GetXrefLieu(), lyon.GetCodeId());
}
