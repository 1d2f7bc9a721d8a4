// Carrying the save between machines and keeping earlier copies of it: the export text (a
// header naming the game and the format, the Base64 save, an end marker) and the backups folder.
#pragma once

#include <string>

namespace quill {

inline constexpr int kSaveTextVersion = 1;

// The encoded save (the save file's own text) wrapped for carrying.
std::string WrapSaveText(const std::string& encoded);

enum class SaveTextFault { None, NotASave, NewerVersion, Cut };
struct UnwrappedSave {
    SaveTextFault fault = SaveTextFault::NotASave;
    std::string encoded;  // the Base64 save, whitespace a mail or chat added removed
};
UnwrappedSave UnwrapSaveText(const std::string& text);

}  // namespace quill
