#pragma once
// Runs a function when the scope ends, also on the way out of an exception: what a block sets
// up for the time it runs (a busy flag, a borrowed pointer) is undone whatever happens.
#include <utility>

namespace platform {

template <class Undo>
class [[nodiscard]] ScopeExit {
  public:
    explicit ScopeExit(Undo undo) : FUndo(std::move(undo)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { FUndo(); }

  private:
    Undo FUndo;
};

}  // namespace platform
