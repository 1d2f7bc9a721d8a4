// The save files' encoding, the names of their backup and quarantine siblings, and why a
// save failed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

struct GameModel;

// The previous good save, kept by every encoded write.
std::filesystem::path BackupPath(const std::filesystem::path& path);
// Where an unreadable file is moved so the next save cannot destroy it.
std::filesystem::path UnreadablePath(const std::filesystem::path& path);
// The file as it was before the start-up load changed what it holds (a fallback, a repair):
// a repair for a catalogue that shrank must not lose the progress for good.
std::filesystem::path BeforeRepairPath(const std::filesystem::path& path);

// Why the last save of the game did not reach the disk, as the player is told it.
enum class SaveFailure { None, DiskFull, ReadOnly, NotAllowed, FolderGone, Other };
// The failure of a write that failed with this errno.
SaveFailure SaveFailureOf(int error_code);

// UTF-8 JSON to the file's Base64 text, and back (nothing when not Base64).
std::string EncodeSaveText(const std::string& json);
// A leading byte-order mark and white space inside the Base64 are taken, as the import takes
// them.
std::optional<std::string> DecodeSaveText(const std::string& content);
// `text` with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD,
// into `out`; the count replaced (0: `out` is left alone).
std::size_t ReplaceInvalidUtf8(std::string_view text, std::string& out);

// A saved game's JSON read as the start-up load reads it: false with `error` set when it is
// not a game; a field of the wrong type keeps its default, logged against `source`.
bool ReadSavedGame(const std::string& json, const std::string& source, GameModel& out,
                   std::string& error, bool& fell_back);

}  // namespace quill
