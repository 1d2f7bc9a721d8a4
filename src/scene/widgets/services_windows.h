// The desktop services' in-game windows: the achievements and leaderboards list, and the
// sponsored-break modal with its countdown.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/widgets.h"
#include "services/desktop_game_services.h"
#include "services/desktop_video_ads.h"
#include "services/services.h"

namespace quill {

// Watches the services every frame: opens the list the game asked for, and shows and runs
// the sponsored break while one is open. Either service may be missing.
class ServicesWindows final : public engine::Component {
  public:
    static constexpr int kRowsPerPage = 6;

    ServicesWindows(services::DesktopGameServices* game, services::DesktopVideoAds* video)
        : game_(game), video_(video) {}

    // The list window's state, for the scene's own checks.
    services::ServicesScreen shown_screen() const { return shown_; }
    int page() const { return page_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Row {
        engine::SceneObject* object = nullptr;
        engine::Text* name = nullptr;
        engine::Text* detail = nullptr;
        engine::Text* status = nullptr;
        engine::Image* bar = nullptr;
    };

    void BuildList(engine::SceneObject& root);
    void BuildBreak(engine::SceneObject& root);
    void OpenList(services::ServicesScreen screen);
    void CloseList();
    void ShowPage(int page);
    int PageCount() const;
    void RefreshBreak();

    services::DesktopGameServices* game_;
    services::DesktopVideoAds* video_;

    services::ServicesScreen shown_ = services::ServicesScreen::None;
    int page_ = 0;
    std::vector<services::AchievementView> achievements_;
    std::vector<services::LeaderboardView> leaderboards_;

    engine::SceneObject* list_window_ = nullptr;
    engine::Text* list_title_ = nullptr;
    engine::Text* list_empty_ = nullptr;
    engine::Text* page_label_ = nullptr;
    engine::Button* prev_ = nullptr;
    engine::Button* next_ = nullptr;
    engine::Text* close_caption_ = nullptr;
    std::vector<Row> rows_;

    engine::SceneObject* break_window_ = nullptr;
    engine::Text* break_title_ = nullptr;
    engine::Text* break_text_ = nullptr;
    engine::Text* break_close_caption_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Image* break_bar_ = nullptr;
};

// Builds both windows in the scene kept across loads, so they work in the menu and in the
// office alike; services that are not the desktop ones get no window. Returns the root.
engine::SceneObject& CreateServicesOverlay(engine::SceneManager& scenes,
                                           services::Services& services);

}  // namespace quill
