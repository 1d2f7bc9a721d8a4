// The office's notice while the game cannot be saved: the player hears of it, not only the log.
#include "core/game_manager.h"
#include "core/save_storage.h"
#include "scene/office/office_build.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

namespace {

const char* ReasonKey(SaveFailure failure) {
    switch (failure) {
        case SaveFailure::DiskFull:
            return "SAVE_FAILED_DISK_FULL";
        case SaveFailure::ReadOnly:
            return "SAVE_FAILED_READ_ONLY";
        case SaveFailure::NotAllowed:
            return "SAVE_FAILED_NOT_ALLOWED";
        case SaveFailure::FolderGone:
            return "SAVE_FAILED_FOLDER_GONE";
        case SaveFailure::None:
        case SaveFailure::Other:
            break;
    }
    return "SAVE_FAILED_OTHER";
}

// Follows the manager's last save: shown from the first failed write to the next good one.
class SaveFailureNotice final : public engine::Component {
  public:
    explicit SaveFailureNotice(engine::Text& text) : text_(text) {}

  protected:
    void Update() override {
        const auto* gm = GameManager::Instance();
        const SaveFailure now = gm ? gm->LastSaveFailure() : SaveFailure::None;
        if (now == shown_) return;
        shown_ = now;
        if (now != SaveFailure::None)
            text_.SetText(ui::Loc("SAVE_FAILED") + ui::Loc(ReasonKey(now)));
        text_.object().parent()->SetActive(now != SaveFailure::None);
    }

  private:
    engine::Text& text_;
    SaveFailure shown_ = SaveFailure::None;
};

}  // namespace

void BuildSaveNotice(engine::SceneObject& canvas) {
    // Above the action bar, clear of the toasts under the HUD; taps pass through it. The
    // watcher stays active while its banner is hidden.
    engine::SceneObject& notice = ui::OnLayer(canvas, ui::Layer::Notices, "SaveFailedNotice");
    notice.rect = engine::RectTransform::At({0.5f, 1.0f}, {0.0f, -200.0f}, {1100.0f, 90.0f});
    engine::SceneObject& banner = notice.CreateChild("Banner");
    banner.rect = engine::RectTransform::Stretch();
    auto& back = banner.AddComponent<engine::Image>("ui/field", ui::kCoral);
    back.slice = 24.0f;
    back.raycast_target = false;
    auto& text = ui::Label(banner, "Text", "", 32, engine::RectTransform::Stretch(16.0f),
                           ui::kCream, engine::HAlign::Center);
    text.bold = true;
    ui::Fit(text, 20);
    banner.SetActive(false);
    notice.AddComponent<SaveFailureNotice>(text);
}

}  // namespace quill::office
