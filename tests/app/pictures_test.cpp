// The caches change what a frame costs, not the picture: the menu, the office, the city and an
// open window look the same drawn through every cache as drawn without any, in both languages.
#include <gtest/gtest.h>

#include "engine/renderer.h"
#include "office_fixture.h"
#include "picture_compare.h"

namespace quill::testing {
namespace {

class PicturesTest : public OfficeFixture {
  protected:
    void StartLate(int language) {
        StartSession("quill_pictures_");
        ManagerAccess::locale()->SetLocalizationID(language);
        auto& p = model().player_info;
        p.tutorial_launched = false;
        p.tutorial_step = 17;
        p.level = 30;
        p.money = 2500000;
        ASSERT_TRUE(app().Render());
    }
    // The picture as it stands, drawn whole with the caches and without them.
    void Compare(const char* what) {
        SCOPED_TRACE(what);
        engine::Renderer& r = *app().renderer();
        const auto draw = [&](bool cached) {
            r.SetPanelCache(cached);
            r.SetLayerCache(cached);
            r.SetCoverSkip(cached);
            // The first sight of a size only notes it; the second draws from the cache.
            for (int i = 0; i < 2; ++i) {
                r.Invalidate();
                EXPECT_TRUE(app().RenderIfChanged());
            }
            return Pixels(app());
        };
        const auto plain = draw(false);
        const auto cached = draw(true);
        // Panels put together from nine pieces meet at seams the cached copy blends over.
        EXPECT_LE(Differing(cached, plain, 24), static_cast<int>(plain.size() / 1000));
        EXPECT_EQ(Differing(cached, plain, 96), 0);
    }
};

TEST_F(PicturesTest, MenuOfficeCityAndAWindowLookTheSameThroughTheCaches) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "English" : "Russian");
        StartLate(language);
        session_->scenes().LoadSceneNow("Menu");
        Frames(180);
        Compare("menu");
        Open();
        Frames(120);
        Compare("office");
        Tap("Canvas/CityButton");
        Frames(120);
        Compare("city");
        Tap("Canvas/Map/BackButton");
        Tap("Canvas/ActionBar/EducationButton");
        Frames(120);
        Compare("an open window");
        TearDown();
    }
}

}  // namespace
}  // namespace quill::testing
