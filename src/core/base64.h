// Standard Base64 (RFC 4648, "=" padding, no line breaks) for the encoded save files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quill {

std::string Base64Encode(std::string_view bytes);
// Into `out`, sized once; a buffer kept between saves keeps its memory.
void Base64EncodeInto(std::string_view bytes, std::string& out);
// Nothing when the text holds a character outside the alphabet or its length is wrong.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace quill
