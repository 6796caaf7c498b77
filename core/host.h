// What a computation run asks of the person behind it: a question or a
// message, what it is doing and how far it has come, and whether to stop. The
// run returns what the window then shows; it never drives the window. The
// desktop program and the batch command are two hosts; tests are a third.
// Texts handed to the host are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kavu {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// A message for the person at the window (UTF-8, lines separated by a lone
// CR): why a run did not start or ended early.
struct Notice {
  std::string text;
  MsgIcon icon = MsgIcon::Critical;
};

class Host {
 public:
  virtual ~Host() = default;
  // What the run is doing now (the window's title, the batch command's
  // progress line); the program's title once it is over.
  virtual void SetTitle(std::string_view title) = 0;
  // How far the station loop has read the working copy: done of total lines.
  virtual void Progress(long long done, long long total) {
    (void)done;
    (void)total;
  }
  // True once the user asked to stop the run; the loop asks before each
  // station. The request may come from another thread (a cancel button, an
  // interrupt), so the answer must be safe to read from the run's thread.
  virtual bool Cancelled() { return false; }
};

// A host that answers every question with its default and shows nothing.
class QuietHost : public Host {
 public:
  void SetTitle(std::string_view) override {}
};

}  // namespace kavu
