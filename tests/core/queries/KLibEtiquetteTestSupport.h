#pragma once
// Helpers of the label, label-link and person-link tests: labels, media and label links
// written straight into a new family database in memory, and an application callback that
// draws label chips as fake pictures and records what it was asked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KLibEvenementTestSupport.h"
#include "KLibTestApplicationCallback.h"
#include "KLibTestSession.h"
#include "model/KLibEtiquette.h"
#include "model/KLibPropertyEtiquette.h"
#include "session/KLibComApplication.h"

// Draws a label chip as a picture whose encoded bytes name the label's colour, and records the
// records whose label icons were asked.
class KLibEtiquetteTestCallback : public KLibTestApplicationCallback {
 public:
  KLibImageRef GetLabelIcon(KLibEtiquette* label, int32_t width, int32_t height) override {
    if (!drawChips) return KLibImageRef();
    chipSizes.push_back(KLibSize{width, height});
    chipTitles.push_back(label->GetTitre());
    return std::make_shared<KLib::KLibImage>(&mPicture, width, height);
  }
  KLibImageRef GetRecordLabelsIcon(KLibPropertyEtiquette* record, int32_t width, int32_t height,
                                   bool withoutPrivate) override {
    iconRecords.push_back(record);
    iconWithoutPrivate.push_back(withoutPrivate);
    return std::make_shared<KLib::KLibImage>(&mPicture, width, height);
  }
  unsigned char* GetEncodedImage(const KLib::KLibImage* image, size_t& length, int32_t format) override {
    length = 0;
    if (image == nullptr || !image->IsValid() || format != 0) return nullptr;
    const std::string bytes = "chip";
    length = bytes.size();
    auto* buffer = static_cast<unsigned char*>(std::malloc(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    return buffer;
  }
  void ReleaseImage(KLib::KLibImage*) override {}

  bool drawChips = true;
  std::vector<KLibSize> chipSizes;
  std::vector<std::string> chipTitles;
  std::vector<KLibPropertyEtiquette*> iconRecords;
  std::vector<bool> iconWithoutPrivate;

 private:
  int mPicture = 0;
};

class KLibEtiquetteFileTest : public KLibEvenementFileTest {
 protected:
  // A label row.
  int AddLabel(const std::string& titre, bool isPrivate = false, int32_t couleur = -1) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Etiquettes ( Titre, Private, Couleur, DateCreation, DateModification ) VALUES ( ?, ?, "
                  "?, datetime('now'), datetime('now') )");
    statement.BindString(1, titre);
    statement.BindInt(2, isPrivate ? 1 : 0);
    statement.BindInt(3, couleur);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A media row.
  int AddMedia(const std::string& fileName) {
    SQLiteStatement statement(Db());
    statement.Sql("INSERT INTO Medias ( FileName, FileNameUCD, FilePath ) VALUES ( ?, upper(?), ? )");
    statement.BindString(1, fileName);
    statement.BindString(2, fileName);
    statement.BindString(3, "/media/" + fileName);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  // A label link row of the kind (0 person, 1 event, 2 media).
  int AddLabelLink(int kind, int etiquette, int owner) {
    static const char* const tables[] = {"LiensEtiquetteIndividu", "LiensEtiquetteEvenement", "LiensEtiquetteMedia"};
    static const char* const columns[] = {"XrefIndividu", "XrefEvenement", "XrefMedia"};
    SQLiteStatement statement(Db());
    statement.Sql(std::string("INSERT INTO ") + tables[kind] + " ( XrefEtiquette, " + columns[kind] +
                  ", DateCreation, DateModification ) VALUES ( ?, ?, datetime('now'), datetime('now') )");
    statement.BindInt(1, etiquette);
    statement.BindInt(2, owner);
    statement.ExecuteAndFinalize();
    return LastId();
  }
  int CountLabelLinks() {
    return Int("SELECT (SELECT count(*) FROM LiensEtiquetteIndividu) + (SELECT count(*) FROM "
               "LiensEtiquetteEvenement) + (SELECT count(*) FROM LiensEtiquetteMedia)");
  }
};

// The label fixture with the chip-drawing callback installed for the test's duration.
class KLibEtiquetteImageTest : public KLibEtiquetteFileTest {
 protected:
  void SetUp() override {
    KLibEtiquetteFileTest::SetUp();
    KLibComApplication::SetFactoryCallback(KLibFactoryCallback<KLibApplicationCallback>(&mCallback));
  }
  void TearDown() override {
    KLibTestInstallCallback();
    KLibEtiquetteFileTest::TearDown();
  }

  KLibEtiquetteTestCallback mCallback;
};
