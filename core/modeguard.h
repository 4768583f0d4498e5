// modeguard: puts the caller's write mode back however a routine is left.
#pragma once

#include "core/core.h"

namespace luminar {

// Saves the write mode on construction and restores it on destruction (on
// every path, exceptions included). set() changes the mode, skipping the
// call when the mode would not change.
class modeguard {
  public:
    modeguard() : saved_(getmode()) {}
    ~modeguard() {
        if (getmode() != saved_) setmode(saved_);
    }
    modeguard(const modeguard&) = delete;
    modeguard& operator=(const modeguard&) = delete;

    // Makes m AND 31 the write mode (setmode), unless it already is.
    void set(i16 m) {
        if (getmode() != (m & 31)) setmode(m);
    }
    // The mode the caller had.
    i16 saved() const { return saved_; }

  private:
    i16 saved_;
};

} // namespace luminar
