#pragma once
// One running instance per user: a lock file marks the running instance and
// its local server takes the requests of later starts to come forward.

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

#include "app/InstanceChannel.h"

class QWidget;

namespace tessaline {

// Fixed text; it does not follow the program's version.
inline constexpr const char* InstanceMutexName = "Tessaline 1.0 by Kestravon LLC software.";

class SingleInstance {
 public:
  enum class Role { First, Second, Failed };

  // Names the lock and the server after InstanceMutexName, the user and,
  // on Windows, the session.
  SingleInstance();

  // Takes the lock and starts listening (First), finds that another instance
  // holds the lock (Second), or fails (Failed, with `error` telling why).
  // A lock left behind by a killed instance is taken over.
  Role Claim(QString& error);

  // Second start: asks the running instance to come forward. Returns at
  // once, without effect, when that instance does not listen (yet).
  void AskFirstToComeForward() const;

  // Second start: hands the profile at the absolute `path` to the running
  // instance, which comes forward and opens it. False when the path is too
  // long to hand over.
  bool AskFirstToOpenProfile(const QString& path) const;

  // First instance: called for each request of a later start.
  std::function<void()> OnComeForward;
  // First instance: called for each profile a later start hands over.
  std::function<void(const QString& path)> OnOpenProfile;

 private:
  QString directory_;  // where the lock and the server live
  QString serverName_;
  QLockFile lock_;
  InstanceListener server_;  // after the lock: it goes before the lock is let go
};

// What the running instance does on a request: a minimised window is
// restored, else an open modal dialog or the window itself is raised and
// activated. A window that is not shown (yet or any more) is left alone.
void ActivateRunningInstance(QWidget* form);

}  // namespace tessaline
