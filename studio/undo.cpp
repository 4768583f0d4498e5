/*
 * Keeps a bounded history of named canvas snapshots and maps command keys to the names shown after
 * an undo. record pushes the state from before a command and drops all redo steps. undo and redo
 * each move the top entry of one deque to the other. The entry that moves across gets the caller's
 * current state but keeps the same command name, so the opposite call can return to that state.
 * same_canvas compares the pixels and palette of two snapshots, and draws_in_place tells whether a
 * key's tool draws straight onto the canvas.
 */
#include "studio/undo.h"

#include <string_view>
#include <utility>

#include "platform/keyboard.h"
#include "studio/keymap.h"

namespace studio {

void UndoHistory::record(std::string name, Snapshot before) {
    undo_.push_back({std::move(name), std::move(before)});
    // After the 129th record, the oldest step is dropped, so the undo list holds at most kSteps
    // entries.
    if (undo_.size() > kSteps) undo_.pop_front();
    // After a new command, the undone states no longer follow from the canvas, so redo has nothing
    // left to go to.
    redo_.clear();
}

std::optional<UndoHistory::Move> UndoHistory::undo(Snapshot now) {
    if (undo_.empty()) return std::nullopt;
    Move back = std::move(undo_.back());
    undo_.pop_back();
    // The redo entry keeps the undone command's name and holds the state shown now, so the next
    // redo returns to it.
    redo_.push_back({back.name, std::move(now)});
    return back;
}

std::optional<UndoHistory::Move> UndoHistory::redo(Snapshot now) {
    if (redo_.empty()) return std::nullopt;
    Move forward = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({forward.name, std::move(now)});
    return forward;
}

void UndoHistory::clear() {
    undo_.clear();
    redo_.clear();
}

bool same_canvas(const Snapshot& a, const Snapshot& b) {
    return a.pixels == b.pixels && a.palette == b.palette;
}

std::string command_name(int key) {
    namespace sc = platform::scan;
    // Upper-case letters fold to lower case, so 'R' and 'r' both give "rectangle".
    if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
    switch (key) {
    case 'r':
        return "rectangle";
    case 'o':
        return "rounded rectangle";
    case 'e':
        return "ellipse";
    case 'f':
        return "freehand";
    case 'c':
        return "closed shape";
    case 'p':
        return "polygon";
    case 'k':
        return "polygon points";
    case 'w':
        return "polygon outline";
    case 'l':
        return "flood";
    case 'a':
        return "paint";
    case 's':
        return "spray";
    case 'z':
        return "ramp spray";
    case 't':
        return "text";
    case 'i':
        return "block edit";
    case 'y':
        return "stretch";
    default:
        break;
    }
    if (key == ext(sc::F3)) return "load";
    if (key == ext(sc::F4)) return "clear";
    if (key == ext(sc::F6)) return "layout run";
    if (key == ext(sc::F8)) return "palette step";
    if (key == ext(sc::F9)) return "palette cycle";
    if (key == ext(sc::F10)) return "grey palette";
    if (key == ext(sc::ShiftF1 + 9)) return "palette back";
    // Keys that are neither these letters nor these function keys take their key map label, and
    // "change" is used when the key has no binding.
    if (const KeyBinding* b = find_binding(key)) return std::string(b->label);
    return "change";
}

bool draws_in_place(int key) {
    if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
    // The range check stops a larger key code from being cast to a char that happens to be in the
    // list. After folding, 'S' becomes 's', which is found, but 'l' (flood) is not in the list.
    return key >= 'a' && key <= 'z' &&
           std::string_view("roefcpkwszt").find(static_cast<char>(key)) != std::string_view::npos;
}

} // namespace studio
