#pragma once
// Questions to the user and media notices that core code sends, through a family
// connection, to the application's document that owns the connection. The application
// implements it for each open document; the base answers neutral values.

#include <string>

class KLibDocumentCallback {
 public:
  KLibDocumentCallback();
  virtual ~KLibDocumentCallback();

  KLibDocumentCallback(const KLibDocumentCallback&) = delete;
  KLibDocumentCallback& operator=(const KLibDocumentCallback&) = delete;

  // A modal alert with one or two buttons: first button 1 yes, 3 OK; second button 0 none,
  // 2 no, 4 cancel; style 1 warning, 2 critical, other values informational. Answers the
  // code of the button pressed, 0 otherwise (0 here).
  virtual int ShowModalDialog(int firstButton, int secondButton, int style, std::string message,
                              std::string informativeText);
  // Whether media files may be resampled from their originals (false here).
  virtual bool CanResampleMedias();
  // The file of the media record codeId was replaced (nothing here).
  virtual void ReloadMedia(int codeId);
};
