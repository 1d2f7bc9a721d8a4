// The label that reads "v." and the app's version.
#pragma once

#include "engine/scene.h"

namespace quill {

// Written once, when it starts, into the text label of its own object.
class VersionLabel final : public engine::Component {
  protected:
    void Start() override;
};

}  // namespace quill
