// The "Loader" scene the app opens with: the splash, then the menu.
#pragma once

#include "engine/scene.h"

namespace quill {

// Moves on to the menu, once, as soon as the splash is no longer shown.
class LoaderLogic final : public engine::Component {
  public:
    engine::SceneObject* SplashObj = nullptr;
    engine::SceneObject* LoaderObj = nullptr;
    bool _is_started = false;

    static constexpr const char* kMenuScene = "Menu";

  protected:
    void Update() override;
};

// Registers the scene "Loader".
void RegisterLoaderScene(engine::SceneManager& scenes);

}  // namespace quill
