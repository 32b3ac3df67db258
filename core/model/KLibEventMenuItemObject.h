#pragma once
// One line of an event type menu: a type code, the custom title that the family file uses for
// it (empty: the type itself), whether the title is shown in the type lists, the text by which
// lines are ordered (accent-free upper case) and whether the line stands for a major type
// itself. A menu group is a type with its lines; a menu is a list of groups. The menus are
// data: the application draws them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/KLibEvenementTypes.h"

class KLibEventMenuItemObject {
 public:
  KLibEventMenuItemObject() = default;
  KLibEventMenuItemObject(const KLibEventMenuItemObject& other) { Copy(other); }
  KLibEventMenuItemObject& operator=(const KLibEventMenuItemObject& other) {
    if (this != &other) Copy(other);
    return *this;
  }

  KLibEventMenuItemObject& SetEventType(EKLibTypeEvenements type) {
    mEventType = type;
    return *this;
  }
  EKLibTypeEvenements GetEventType() const { return mEventType; }
  void SetSurcharge(const std::string& surcharge) { mSurcharge = surcharge; }
  std::string GetSurcharge() const { return mSurcharge; }
  KLibEventMenuItemObject& SetShowInList(bool show) {
    mShowInList = show;
    return *this;
  }
  bool GetShowInList() const { return mShowInList; }
  void SetTriUCD(const std::string& tri) { mTriUCD = tri; }
  const std::string& GetTriUCD() const { return mTriUCD; }
  void SetIsMainType(bool isMain) { mIsMainType = isMain; }
  bool GetIsMainType() const { return mIsMainType; }

  // Copies every field.
  void Copy(const KLibEventMenuItemObject& other);
  // The sort texts compared as byte strings.
  bool operator<(const KLibEventMenuItemObject& other) const { return mTriUCD < other.mTriUCD; }

 private:
  EKLibTypeEvenements mEventType = static_cast<EKLibTypeEvenements>(101);
  std::string mSurcharge;
  bool mShowInList = false;
  // Two flags of the application's menus, only copied here.
  bool mFlagA = false;
  bool mFlagB = false;
  std::string mTriUCD;
  bool mIsMainType = false;
};

using KLibEventMenuItems = std::vector<std::shared_ptr<KLibEventMenuItemObject>>;
// A type and its lines.
using KLibEventMenuGroup = std::pair<EKLibTypeEvenements, KLibEventMenuItems>;
using KLibEventMenu = std::vector<KLibEventMenuGroup>;
