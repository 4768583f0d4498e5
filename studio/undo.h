// The studio's undo history: the canvas and palette before each command
// that changed them, with the command's name, so that U / Ctrl+Z take the
// canvas back step by step and Ctrl+Y takes it forward again.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "studio/canvas.h"

namespace studio {

class UndoHistory {
  public:
    // How many steps are kept; the oldest goes when a new one would pass it.
    static constexpr std::size_t kSteps = 128;

    // A command named name took the canvas from before to a new state: the
    // step goes on the undo list and whatever was undone is forgotten.
    void record(std::string name, Snapshot before);

    // One step back: the state to restore and the name of the command it
    // takes back; now (the state shown) becomes the step that redo goes to.
    // Nothing when there is nothing to undo.
    struct Move {
        std::string name;
        Snapshot state;
    };
    std::optional<Move> undo(Snapshot now);
    // One step forward again after undo; nothing when there is none.
    std::optional<Move> redo(Snapshot now);

    std::size_t undo_count() const { return undo_.size(); }
    std::size_t redo_count() const { return redo_.size(); }
    void clear();

  private:
    std::deque<Move> undo_;
    std::deque<Move> redo_;
};

// True when a and b hold the same pixels and palette.
bool same_canvas(const Snapshot& a, const Snapshot& b);

// The short name of the command of a key, as "Undo: NAME" shows it.
std::string command_name(int key);
// True for the keys of the tools that draw straight onto the canvas while
// they run (shapes, freehand, polygons, spray, text).
bool draws_in_place(int key);

} // namespace studio
