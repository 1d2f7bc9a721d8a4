// The asset root and the lookup rules for sprite and clip names.
#include "engine/assets.h"

#include <system_error>

namespace quill::engine {

namespace fs = std::filesystem;

namespace {
// Turns sprite and clip names into paths under one shared root. The sprite and clip lookups ask
// the disk on every call: a name with an extension that exists is taken as it is, otherwise known
// extensions are tried in order.
fs::path g_root = "assets";

bool IsFile(const fs::path& p) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
}  // namespace

void SetAssetRoot(const fs::path& root) {
    g_root = root;
}
const fs::path& AssetRoot() {
    return g_root;
}

fs::path AssetPath(const std::string& relative) {
    return g_root / relative;
}

fs::path SpritePath(const std::string& name) {
    const fs::path base = g_root / "sprites" / name;
    if (base.has_extension() && IsFile(base)) return base;
    for (const char* ext : {".svg", ".png"}) {
        fs::path p = base;
        // Appended, not replaced, so a dot inside the name survives: "a.b" becomes "a.b.svg".
        p += ext;
        if (IsFile(p)) return p;
    }
    return {};
}

fs::path AudioPath(const std::string& name) {
    const fs::path base = g_root / "audio" / name;
    if (base.has_extension() && IsFile(base)) return base;
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path p = base;
        p += ext;
        if (IsFile(p)) return p;
    }
    // Unlike a sprite, a missing clip keeps its path, which the audio system's warning prints.
    return base;
}

}  // namespace quill::engine
