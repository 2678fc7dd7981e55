#pragma once
// The window as it was when the program last ended, kept in a file of the teacher's own so that
// the first Strg+Z after a start brings it back: after "Ende", a crash or a power cut.
//
// The file: a first line naming the format and its version, then three parts, each its length in
// bytes on a line of its own followed by that much table text (the settings, the class list, the
// result), and a last line "Ende". A file cut short, of another version or of anything else
// reads as nothing.
#include <optional>
#include <string>
#include <string_view>

#include "app/history.h"

// The file's name in the program's state folder.
constexpr char kWindowStateFile[] = "letzter-stand.txt";
// What a file of a class list the history can hold takes at most, with quotes and separators.
constexpr size_t kMaxWindowStateBytes = 3 * History::kMaxBytes;

// Both tables must be in the snapshot; pass it moved where it is not needed afterwards.
std::string FormatWindowState(WindowSnapshot state);
std::optional<WindowSnapshot> ParseWindowState(std::string_view text);
