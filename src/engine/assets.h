// Where the game's files are: fonts, sprites and audio live under one asset root.
#pragma once

#include <filesystem>
#include <string>

namespace quill::engine {

void SetAssetRoot(const std::filesystem::path& root);
const std::filesystem::path& AssetRoot();

// "fonts/DejaVuSans.ttf" under the root.
std::filesystem::path AssetPath(const std::string& relative);
// A sprite by name ("ui/panel"): sprites/ui/panel.svg, else .png; empty when neither exists.
std::filesystem::path SpritePath(const std::string& name);
// The size an SVG file gives itself in its opening tag, read without rasterising it; false
// when the file is not an SVG or names no plain width and height.
bool SvgFileSize(const std::string& path, int& w, int& h);
// A clip by name ("music/menu"): audio/music/menu.ogg, else .wav, else as given.
std::filesystem::path AudioPath(const std::string& name);

inline constexpr const char* kRegularFont = "fonts/DejaVuSans.ttf";
inline constexpr const char* kBoldFont = "fonts/DejaVuSans-Bold.ttf";

}  // namespace quill::engine
