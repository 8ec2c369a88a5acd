#pragma once

// Saving the documents that the app hands to the user (Runtime::saveDocument): on the
// desktop a new file in the user's documents folder, never over an existing one; in a
// page a download that the browser keeps where it keeps downloads.

#include <string>

#include "engine/Runtime.h"

namespace sdl {

// The documents folder: XDG_DOCUMENTS_DIR from user-dirs.dirs in configHome (or
// home/.config when empty), when that folder is there; else home/Documents when it is
// there; else home itself.
std::string documentsFolder(const std::string& home, const std::string& configHome);

// Writes bytes as a new file in folder: name, or name with -2, -3, ... before its
// extension when a file of that name exists already.
engine::SavedDocument saveNewFile(const std::string& folder, const std::string& name,
                                  const std::string& bytes);

// This host's way: the documents folder of the user running the app, or a download.
engine::SavedDocument saveDocument(const std::string& name, const std::string& bytes);

}  // namespace sdl
