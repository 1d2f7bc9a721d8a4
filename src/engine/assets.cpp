// The asset root and the lookup rules for sprite and clip names.
#include "engine/assets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace quill::engine {

namespace fs = std::filesystem;

namespace {
// Builds paths for fonts, sprites and sounds from one process-wide root, and reads the size an SVG
// states for itself. The root is read at each call, so changing it moves later lookups but not
// paths already built. Sprite and audio lookups share a pattern: the name as given if it has an
// extension, then fixed suffixes in order.
fs::path g_root = "assets";

bool IsFile(const fs::path& p) {
    // The error_code overload makes a failed lookup count as "no file" instead of throwing.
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
    fs::path base = g_root / "sprites" / name;
    if (base.has_extension() && IsFile(base)) return base;
    for (const char* ext : {".svg", ".png"}) {
        fs::path p = base;
        // Appended, not replaced: "icon.v2" is tried as "icon.v2.svg".
        p += ext;
        if (IsFile(p)) return p;
    }
    return {};
}

bool SvgFileSize(const std::string& path, int& w, int& h) {
    if (!path.ends_with(".svg")) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char head[1024];
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    const std::string_view text(head, n);
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return false;
    const std::string_view tag = text.substr(open, text.find('>', open) - open);
    // In pixels only: a length in other units is left to the rasteriser to convert.
    const auto number = [&tag](std::string_view key) {
        // The keys start with a space, so " width" does not match inside "stroke-width".
        const std::size_t at = tag.find(key);
        if (at == std::string_view::npos) return 0.0f;
        const std::string value(tag.substr(at + key.size(), 16));
        char* end = nullptr;
        const float v = std::strtof(value.c_str(), &end);
        const std::string_view rest(end);
        // A value of 24px gives 24, while 100% gives 0 and so makes the whole read fail.
        return rest.starts_with("\"") || rest.starts_with("px\"") ? v : 0.0f;
    };
    const float fw = number(" width=\""), fh = number(" height=\"");
    if (fw < 1.0f || fh < 1.0f) return false;
    w = static_cast<int>(std::ceil(fw));
    h = static_cast<int>(std::ceil(fh));
    return true;
}

fs::path AudioPath(const std::string& name) {
    fs::path base = g_root / "audio" / name;
    if (base.has_extension() && IsFile(base)) return base;
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path p = base;
        p += ext;
        if (IsFile(p)) return p;
    }
    // Unlike a missing sprite, a missing clip still yields a path, which ClipLength names in its
    // warning.
    return base;
}

}  // namespace quill::engine
