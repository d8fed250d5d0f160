#pragma once
// Our programs' exchanges with one generator, one at a time: the window,
// the command-line tool and the production line, in one process or in
// several. A check of what the generator holds and the write that relies on
// it are made under one hold, so that no write of ours lands between them.
//
// The lock is advisory (only our programs take it) and per device, named
// by a digest of the device's path. On one thread it is reentrant, so a
// session may take it inside a hold of its caller; other threads and
// processes wait for it, at most the wait given, and then give up with a
// clear outcome instead of freezing.

#include <chrono>
#include <string>

namespace tessaline {

class GeneratorLock {
 public:
  // Long enough for another program's whole commit (read again, write,
  // echo), each exchange timing out, and its command around it.
  static constexpr std::chrono::milliseconds DefaultWait{2000};

  // Takes the lock of the device at `path`, waiting at most `wait` while
  // another thread or program holds it.
  explicit GeneratorLock(const std::string& path, std::chrono::milliseconds wait = DefaultWait);
  ~GeneratorLock();  // lets go, unless an outer hold of this thread keeps it
  GeneratorLock(const GeneratorLock&) = delete;
  GeneratorLock& operator=(const GeneratorLock&) = delete;

  bool Held() const { return held_; }
  // Why the lock could not be taken at all (its folder, the system); empty
  // when it is held, or when another held it past the wait.
  const std::string& Failure() const { return failure_; }

 private:
  std::string name_;
  bool held_ = false;
  std::string failure_;
};

}  // namespace tessaline
