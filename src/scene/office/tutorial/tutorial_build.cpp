// The tutorial's pages, its ring and the first page's skip, over every window and dialog.
#include "scene/office/tutorial/tutorial_build.h"

#include <string>

#include "core/game_manager.h"
#include "engine/animator.h"
#include "scene/office/tutorial/tutorial_flow.h"
#include "scene/widgets/ui_kit.h"
#include "text/localization_manager.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using ui::TopLeft;

namespace {

// The pages that have a recording. Adding a page here needs a clip in both languages, as the name
// is built from the page number and a language suffix. For the others, BuildTutorial creates no
// audio source.
bool HasVoice(int page) {
    return page == 0 || page == 1 || page == 2 || page == 4 || page == 6 || page == 8;
}

// Asked before the skip: it cannot be taken back.
SceneObject& BuildSkipDialog(SceneObject& canvas, TutorialManager& tm) {
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Dialogs, "SkipTutorialUI", {980.0f, 540.0f},
                                     "TUTORIAL_SKIP_TITLE");
    // The card sits inside the panel, and it is the panel that is shown and hidden. Hiding just
    // the card would leave the rest of the dialog up.
    SceneObject& panel = *card.parent();
    ui::DialogBody(card, "office/avatar", "TUTORIAL_SKIP_TEXT", 30, {640.0f, 250.0f});
    ui::KeyButton(card, "SkipButton", "TUTORIAL_SKIP_YES", ui::TopCentre(400, {360, 100}, -200),
                  "button_secondary")
        .OnClick([&tm] { tm.SkipTutorial(); });
    ui::EscapeWith(
        ui::KeyButton(card, "StayButton", "TUTORIAL_SKIP_NO", ui::TopCentre(400, {360, 100}, 200)))
        .OnClick([&panel] { panel.SetActive(false); });
    return panel;
}

}  // namespace

TutorialManager& BuildTutorial(SceneObject& canvas) {
    SceneObject& root = ui::OnLayer(canvas, ui::Layer::Tutorial, "Tutorial");
    root.rect = RectTransform::Stretch();
    auto& tm = root.AddComponent<TutorialManager>();
    tm.PC_UI = canvas.FindChild("PCStore");
    // Made before the pages, which draw over it.
    SceneObject& ring = root.CreateChild("Highlight");
    auto& ring_image = ring.AddComponent<engine::Image>("ui/highlight");
    ring_image.slice = 30.0f;
    // The ring is drawn around things the player is asked to press, so it must not catch the press
    // itself.
    ring_image.raycast_target = false;
    // Fades down to 0.55 in the first 0.6 seconds and back to 1 in the next 0.6. The loop of 1.2
    // seconds therefore ends at the value it starts from and repeats without a jump.
    ring.AddComponent<engine::Animator>().AddState("Pulse", engine::AnimationClip(1.2f, true)
                                                                .Fade(1.0f, 0.55f, 0.0f, 0.6f)
                                                                .Fade(0.55f, 1.0f, 0.6f, 0.6f));
    ring.SetActive(false);
    root.AddComponent<TutorialPointer>().ring = &ring;
    // The office is built after the menu, where the language is chosen.
    const bool russian = GameManager::Locale() && GameManager::Locale()->currentLanguageID() == 1;
    for (int i = 0; i < TutorialManager::kPages; ++i) {
        SceneObject& page = root.CreateChild("Page" + std::to_string(i));
        // A page without its Continue has no row for it.
        const bool asks_continue = TutorialManager::AsksForContinue(i);
        page.rect = RectTransform::At({0.5f, 1.0f}, {0.0f, -180.0f},
                                      {1120.0f, asks_continue ? 270.0f : 210.0f});
        ui::Panel(page);
        ui::PopIn(page);
        ui::Icon(page, "Icon", "office/avatar", TopLeft({36, 30}, {150, 150}));
        ui::KeyLabel(page, "Text", "TUTORIAL_PAGE_" + std::to_string(i), 28,
                     TopLeft({210, 22}, {870, 140}), ui::kInk)
            .valign = engine::VAlign::Top;
        // The other pages get no button to move on with, so the tutorial has to be advanced from
        // elsewhere while they are up.
        if (asks_continue) {
            auto& next = ui::KeyButton(
                page, "ContinueButton", "OFFICE_CONTINUE",
                RectTransform::At({1.0f, 1.0f}, {-30.0f, -24.0f}, {280.0f, 80.0f}), "button", 32);
            next.OnClick([t = &tm] { t->GoToNextTutorial(); });
        }
        if (HasVoice(i)) {
            // Page 4 gives "voice/page4_ru" or "voice/page4_en".
            const std::string clip = "voice/page" + std::to_string(i) + (russian ? "_ru" : "_en");
            tm.PageClips[static_cast<std::size_t>(i)] =
                &page.CreateChild("Voice").AddComponent<engine::AudioSource>(clip);
        }
        // Every page starts hidden and is only registered with the manager here, under its own
        // number.
        page.SetActive(false);
        tm.TutorialPages[static_cast<std::size_t>(i)] = &page;
    }
    // Players who know the genre leave at once, asked first.
    SceneObject& first = *tm.TutorialPages[0];
    tm.SkipDialog = &BuildSkipDialog(canvas, tm);
    // Placed to the left of Continue, which is 280 wide and 30 from the right edge, so it ends at
    // 310. Starting at 330 leaves a gap of 20.
    ui::KeyButton(first, "SkipButton", "TUTORIAL_SKIP",
                  RectTransform::At({1.0f, 1.0f}, {-330.0f, -24.0f}, {320.0f, 80.0f}),
                  "button_secondary", 30)
        .OnClick([&tm] { ui::Show(tm.SkipDialog, true); });
    return tm;
}

}  // namespace quill::office
