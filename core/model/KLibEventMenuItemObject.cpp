#include "model/KLibEventMenuItemObject.h"

void KLibEventMenuItemObject::Copy(const KLibEventMenuItemObject& other) {
  mEventType = other.mEventType;
  mSurcharge = other.mSurcharge;
  mShowInList = other.mShowInList;
  mFlagA = other.mFlagA;
  mFlagB = other.mFlagB;
  mTriUCD = other.mTriUCD;
  mIsMainType = other.mIsMainType;
}
