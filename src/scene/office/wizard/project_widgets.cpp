// The project wizard's research and theme cards, the card grid, and the project and fan figures.
#include "scene/office/wizard/project_widgets.h"

#include <algorithm>

#include "core/game_manager.h"
#include "scene/office/wizard/project_wizard.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

namespace {

// Themes named on a praised card before the rest is cut short.
constexpr std::size_t kLovedShown = 2;

// Both numbers are range-checked before use, so a category outside 0 to 3 never reaches
// Category(). The result points into the database's own list; it is null for a bad category or
// index, which callers must test.
const ResearchDetail* Detail(int category, int item) {
    if (category < 0 || category > 3) return nullptr;
    const auto& list = GM().Database().Category(category);
    if (item < 0 || item >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(item)];
}

// What an item of a research category adds to the project's price, as the game prices it.
double ItemPrice(int category, int points) {
    // Indexed by category, so the order must stay platform, genre, technology, add-on. The
    // category is not checked here: call it only with one that Detail has accepted, as UpdateItem
    // does.
    static constexpr int kSteps[4] = {GameManager::kProjectStepPlatform,
                                      GameManager::kProjectStepGenre, GameManager::kProjectStepTech,
                                      GameManager::kProjectStepAddon};
    return GM().GetProjectStepPrice(kSteps[category], points);
}
}  // namespace

// ---------------------------------------------------------------- research card

bool ProjectResearchItem::Offered(int category, int item, int project_type) {
    // An item is offered when it exists, has an opened entry in the player's research and suits
    // the project type. Type 0 asks for_games; every other value asks for_apps.
    const ResearchDetail* d = Detail(category, item);
    if (!d) return false;
    const auto& list = GM().Model().research.list;
    // Item numbers start at 0 in each category, so an entry counts only when both category and
    // item match.
    const bool opened = std::any_of(list.begin(), list.end(), [&](const RI_Value& r) {
        return r.is_opened && r.category_id == category && r.item_id == item;
    });
    if (!opened) return false;
    return project_type == 0 ? d->for_games : d->for_apps;
}

// Runs on every enable. The card can switch itself off here, and SwitchProjectTab switches it on
// again to be judged anew, for instance after the project type has changed.
void ProjectResearchItem::UpdateItem() {
    const ResearchDetail* d = Detail(category, item);
    if (!d) {
        object().SetActive(false);
        return;
    }
    if (Icon) Icon->sprite = ui::OfficeSprite(d->Icon);
    if (Headline) Headline->SetText(d->NameFromLocale ? ui::Loc(d->Name) : d->Name);
    if (Desc) {
        // A card the reviews praised says with which themes; the others say what they are for.
        const std::vector<int> loved = GM().ThemesSuitedBy(category, item);
        if (!loved.empty()) {
            std::string themes;
            // With loved themes 3, 5 and 8, the text names 3 and 5 and then ends in ", …"; with
            // only 3 and 5 there is no ellipsis.
            for (std::size_t t = 0; t < loved.size() && t < kLovedShown; ++t)
                themes += (t > 0 ? ", " : "") + ui::Loc("THEMES_PRJ" + std::to_string(loved[t]));
            if (loved.size() > kLovedShown) themes += ", …";
            Desc->SetText(ui::LocFill("PRJ_FIT_LOVED", {themes}));
            Desc->color = ui::kTeal;
        } else {
            // An item for both kinds gets ITEM0 and one for apps alone ITEM1; whatever is left
            // falls to ITEM2.
            const char* key = d->for_games && d->for_apps ? "RES_DESC_ITEM0"
                              : d->for_apps               ? "RES_DESC_ITEM1"
                                                          : "RES_DESC_ITEM2";
            Desc->SetText(ui::Loc(key));
            Desc->color = ui::kMuted;
        }
    }
    if (PointsUI) PointsUI->SetText(FormatFigure(d->PointsNeed));
    if (PriceUI) PriceUI->SetText("$" + FormatFigure(ItemPrice(category, d->PointsNeed)));
    const int type = GI_Instance ? GI_Instance->_project_type : 0;
    const bool offered = Offered(category, item, type);
    // Previewed does not look at whether this item is itself offered, so it is asked only when
    // Offered said no. That keeps Choose and Locked from showing together.
    const bool preview = !offered && Previewed(category, item, type);
    if (Choose) Choose->SetActive(offered);
    if (Locked) Locked->SetActive(preview);
    if (!offered && !preview) object().SetActive(false);
}

// Counts two things over the category: all offered items, and the suitable but not offered ones
// listed ahead of this item. The list order therefore decides which locked cards appear first.
bool ProjectResearchItem::Previewed(int category, int item, int project_type) {
    const auto& list = GM().Database().Category(category);
    const ResearchDetail* d = Detail(category, item);
    if (!d || (project_type == 0 ? !d->for_games : !d->for_apps)) return false;
    // While the choices do not fill two rows, the next items research would add fill them.
    int offered = 0, before = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int k = static_cast<int>(i);
        if (Offered(category, k, project_type)) {
            ++offered;
        } else if (k < item && (project_type == 0 ? list[i].for_games : list[i].for_apps)) {
            ++before;
        }
    }
    // Two rows hold 2 * 4 = 8 cards. With 5 offered, 3 places are left: the first three locked
    // candidates have 0, 1 and 2 before them and pass, the fourth has 3 and fails. With 8 or more
    // offered, none passes.
    return before < 2 * kRow - offered;
}

// Hands the choice to the wizard method for this category. That method stores the item, adds its
// cost from the points and opens the next tab, so the card changes nothing itself.
void ProjectResearchItem::ChooseResearch() {
    const ResearchDetail* d = Detail(category, item);
    if (!GI_Instance || !d) return;
    switch (category) {
        case 0:
            GI_Instance->ChooseProjectPlatfom(item, d->PointsNeed);
            break;
        case 1:
            GI_Instance->ChooseProjectGenre(item, d->PointsNeed);
            break;
        case 2:
            GI_Instance->ChooseProjectTech(item, d->PointsNeed);
            break;
        case 3:
            GI_Instance->ChooseProjectOther(item, d->PointsNeed);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- theme card

void ThemeItemUI::UpdateItem() {
    if (Headline) Headline->SetText(ui::Loc("THEMES_PRJ" + std::to_string(item)));
    if (Icon && item >= 0)
        Icon->sprite = ui::OfficeSprite(ThemeDetail::Picture(static_cast<std::size_t>(item)));
    const auto& themes = GM().Database().Themes;
    if (item < 0 || item >= static_cast<int>(themes.size())) {
        object().SetActive(false);
        return;
    }
    const ThemeDetail& t = themes[static_cast<std::size_t>(item)];
    const int type = GI_Instance ? GI_Instance->_project_type : 0;
    // Only ever hides the card; showing it again is left to SwitchProjectTab, which re-enables it.
    // Without a wizard the type counts as 0, a game.
    if ((type == 0 && !t.for_games) || (type != 0 && !t.for_apps)) object().SetActive(false);
}

void ThemeItemUI::Choose() {
    if (GI_Instance) GI_Instance->ChooseProjectTheme(item);
}

// ---------------------------------------------------------------- figures

void ProjectUpdator::Update() {
    // Starting from 3, three calls count down to 0 and the fourth redraws and resets the counter.
    if (_timeToUpdate > 0) {
        --_timeToUpdate;
        return;
    }
    _timeToUpdate = 3;
    UpdateProject();
}

// Also called from Start and OnEnable, so the panel has current figures as soon as it appears
// instead of waiting for the countdown. Each label is optional.
void ProjectUpdator::UpdateProject() {
    const ProjectInfo& p = GM().Model().project;
    const auto& logos = CompanyLogos();
    // A logo index outside the list leaves the picture as it was.
    if (ProjectLogo && p.project_logo >= 0 && p.project_logo < static_cast<int>(logos.size())) {
        ProjectLogo->sprite = logos[static_cast<std::size_t>(p.project_logo)];
    }
    if (ProjectName) ProjectName->SetText(p.project_name);
    if (ProjectPrice) SetFigure(*ProjectPrice, p.project_price, "$");
    if (ProjectInstalls) SetFigure(*ProjectInstalls, p.project_installs);
    if (ProjectRevenue) SetFigure(*ProjectRevenue, p.project_revenue, "$");
}

void FansUpdatorUI::Start() {
    // The label is looked up once on this same object; Update does nothing visible when there is
    // none.
    label_ = object().GetComponent<engine::Text>();
}

void FansUpdatorUI::Update() {
    if (_timeToUpdate > 0) {
        --_timeToUpdate;
        return;
    }
    _timeToUpdate = 2;
    const double fans = GM().Model().game_state.current_fans;
    // The text is rebuilt only when the watch reports a changed figure. The label is tested first,
    // so the watch is not asked while there is nothing to write to.
    if (label_ && watch_.Changed(fans)) label_->SetText(FormatFigure(fans));
}

}  // namespace quill::office
