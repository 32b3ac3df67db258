#pragma once
// Holder through which a callback object is handed to the core. It owns nothing: the
// object it points to lives as long as whoever created it keeps it (for the application
// callback, the whole process).

template <class T>
class KLibFactoryCallback {
 public:
  explicit KLibFactoryCallback(T* callback) : mCallback(callback) {}

  T* GetCallback() const { return mCallback; }

 private:
  T* mCallback;
};
