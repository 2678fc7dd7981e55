#pragma once
// The desktop's default applications, as the file manager chooses them (GIO from GLib).
#include <string>
#include <vector>

// The command that opens the file in the desktop's default application for the MIME type: its
// desktop entry's Exec line, split and with its field codes expanded for the file; an application
// that runs in a terminal gets one. Empty when the desktop has no application for the type, or
// when GIO, which knows them, is not installed.
std::vector<std::string> DefaultApplicationCommand(const std::string& mimeType,
                                                   const std::string& file);
