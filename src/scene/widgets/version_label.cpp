// The version label.
#include "scene/widgets/version_label.h"

#include <string>

#include "engine/widgets.h"
#include "platform/platform.h"

namespace quill {

// Writes "v." followed by the app version into its object's Text component, or does nothing
// without one.
void VersionLabel::Start() {
    if (auto* text = object().GetComponent<engine::Text>())
        text->SetText(std::string("v.") + engine::Device::AppVersion());
}

}  // namespace quill
