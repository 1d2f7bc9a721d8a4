// The saved-game window: its buttons call the manager's export, import and restore, and show
// what came of them.
#include "scene/widgets/save_panel.h"

#include "core/game_manager.h"
#include "engine/engine.h"

namespace quill {

namespace {

using engine::HAlign;
using engine::SceneObject;
using ui::TopLeft;

// Six rows fill a page: the last starts at 455 + 5 * 66 = 785 and, being 58 high, ends at 843,
// just above the page arrows at 862. A change to one of these three needs that sum done again.
constexpr int kRowsPerPage = 6;
constexpr float kRowTop = 455.0f;
constexpr float kRowStep = 66.0f;

// Ready has no message because Import goes on to the confirmation instead. The return after the
// switch covers a value outside the listed ones.
const char* ImportCheckKey(GameManager::ImportCheck check) {
    using C = GameManager::ImportCheck;
    switch (check) {
        case C::Ready:
            return "";
        case C::Empty:
            return "IMPORT_EMPTY";
        case C::NotASave:
            return "IMPORT_NOT_A_SAVE";
        case C::NewerVersion:
            return "IMPORT_NEWER";
        case C::Cut:
            return "IMPORT_CUT";
        case C::Unreadable:
            return "IMPORT_UNREADABLE";
        case C::NoFile:
            return "IMPORT_NO_FILE";
    }
    return "IMPORT_UNREADABLE";
}

}  // namespace

// Use this to show the window, not SetActive alone: the rows keep what the last FillBackups wrote,
// and the builder leaves them unfilled.
void SavePanel::Open() {
    ShowNotice("");
    if (path_field) path_field->placeholder = ui::Loc("SAVES_PATH_HINT");
    FillBackups();
    window->SetActive(true);
}

void SavePanel::ShowNotice(const std::string& text) {
    if (notice) notice->SetText(text);
}

// On failure the clipboard is left alone, so what the player had copied is not lost.
void SavePanel::Export() {
    const auto exported = GM().ExportSave();
    if (!exported.ok) {
        ShowNotice(ui::Loc("SAVE_EXPORT_FAILED") + " " + exported.error);
        return;
    }
    engine().SetClipboardText(exported.text);
    ShowNotice(ui::Loc("SAVE_EXPORTED") + "\n" + exported.file.string());
}

// Replaces nothing by itself: it makes an offer to the manager, and only Confirm carries it out.
// Any check but Ready ends here with its message.
void SavePanel::Import() {
    GameManager& gm = GM();
    const std::string path = path_field ? path_field->text() : std::string();
    const auto check =
        path.empty() ? gm.OfferImport(engine().ClipboardText()) : gm.OfferImportFile(path);
    if (check != GameManager::ImportCheck::Ready) {
        ShowNotice(ui::Loc(ImportCheckKey(check)));
        return;
    }
    ShowConfirm(false);
}

void SavePanel::OfferRestore(std::size_t row) {
    // Each button keeps its row's number for good, while `listed_` holds only the backups of the
    // last fill. With three backups, rows 0 to 2 pass and row 3 is turned away.
    if (row >= listed_.size()) return;
    if (!GM().OfferRestore(listed_[row])) {
        ShowNotice(ui::Loc("BACKUP_UNREADABLE"));
        return;
    }
    ShowConfirm(true);
}

// Both games' figures come from the manager's pending offer, so the offer must be made first;
// without one the question stays hidden. `restore` changes only the wording.
void SavePanel::ShowConfirm(bool restore) {
    const auto& offer = GM().PendingReplacement();
    if (!offer) return;
    ui::ShowGame(current, offer->current);
    ui::ShowGame(offered, offer->offered);
    if (offered_heading) ui::KeyText(*offered_heading, restore ? "SAVE_BACKUP" : "SAVE_IMPORTED");
    if (confirm_text)
        ui::KeyText(*confirm_text, restore ? "SAVE_CONFIRM_RESTORE" : "SAVE_CONFIRM_IMPORT");
    confirm->SetActive(true);
}

// A failed replacement also cancels the offer, then says so in the window below. After a success
// the backups are listed afresh, and `on_replaced` runs last, when this window is already up to
// date.
void SavePanel::Confirm() {
    confirm->SetActive(false);
    if (!GM().ConfirmReplacement()) {
        GM().CancelReplacement();
        ShowNotice(ui::Loc("SAVE_REPLACE_FAILED"));
        return;
    }
    ShowNotice(ui::Loc("SAVE_REPLACED"));
    // Cleared so that the next Import reads the clipboard and not the old file again.
    if (path_field) path_field->SetText("");
    FillBackups();
    if (on_replaced) on_replaced();
}

// The offer must go along with the question: hiding the window alone would leave it pending in the
// manager.
void SavePanel::Cancel() {
    GM().CancelReplacement();
    confirm->SetActive(false);
}

void SavePanel::FillBackups() {
    const auto backups = GM().ListBackups();
    // Rebuilt together with the rows, so that `listed_[i]` is the file shown in `rows[i]`.
    // Unreadable backups are added too; skipping one would shift the files behind the rows after
    // it.
    listed_.clear();
    std::vector<SceneObject*> shown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        // Rows without a backup are hidden and kept out of `shown`, so the pager does not count
        // them. Backups beyond the built rows are not listed.
        if (i >= backups.size()) {
            row.object->SetActive(false);
            continue;
        }
        const auto& b = backups[i];
        listed_.push_back(b.file);
        if (b.readable) {
            const auto texts = ui::GameSummaryTexts(b.progress);
            // The saved date first: it is what a player picks a backup by.
            row.cells[0]->SetText(texts[3]);
            // The summary ends with the date, while the row begins with it: cell 1 takes text 0,
            // cell 2 text 1 and cell 3 text 2.
            for (std::size_t c = 1; c < 4; ++c) row.cells[c]->SetText(texts[c - 1]);
        } else {
            row.cells[0]->SetText(ui::Loc("BACKUP_UNREADABLE"));
            for (std::size_t c = 1; c < 4; ++c) row.cells[c]->SetText("-");
        }
        shown.push_back(row.object);
    }
    if (empty) empty->SetActive(shown.empty());
    if (pager) {
        // The cards are replaced before Turn is called, so the pager works on the new list and not
        // on the rows of the last fill.
        pager->cards = shown;
        pager->Turn(0);
    }
}

// The component sits on the modal's outer object, the card's parent, so one SetActive there shows
// or hides everything. The buttons capture `panel` by reference and rely on it living as long as
// they do.
SavePanel& BuildSavePanel(SceneObject& canvas) {
    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Dialogs, "SavePanel", {1700.0f, 980.0f}, "SAVES_TITLE");
    SceneObject& window = *card.parent();
    auto& panel = window.AddComponent<SavePanel>();
    panel.window = &window;

    ui::KeyButton(card, "ExportButton", "SAVES_EXPORT", TopLeft({60, 100}, {440, 96}))
        .OnClick([&panel] { panel.Export(); });
    panel.notice = &ui::Label(card, "Notice", "", 28, TopLeft({530, 100}, {1110, 96}), ui::kMuted);
    ui::Fit(*panel.notice, 18);

    SceneObject& field_object = card.CreateChild("PathField");
    field_object.rect = TopLeft({60, 220}, {1150, 96});
    field_object.AddComponent<engine::Image>("ui/field").slice = 24.0f;
    auto& field = field_object.AddComponent<engine::InputField>();
    SceneObject& typed = field_object.CreateChild("Text");
    typed.rect = engine::RectTransform::Stretch(24.0f);
    auto& typed_text = typed.AddComponent<engine::Text>("", 30);
    typed_text.align = HAlign::Left;
    typed_text.wrap = false;
    field.label = &typed_text;
    panel.path_field = &field;
    ui::KeyButton(card, "ImportButton", "SAVES_IMPORT", TopLeft({1240, 220}, {400, 96}))
        .OnClick([&panel] { panel.Import(); });

    ui::KeyLabel(card, "BackupsHeading", "SAVES_RESTORE", 38, TopLeft({60, 345}, {1000, 56})).bold =
        true;
    // Object name and text key of each heading, in the order of `Row::cells`; FillBackups writes
    // the cells by the same positions.
    const char* const columns[4][2] = {{"DateCaption", "CLOUD_CHOICE_SAVED"},
                                       {"DayCaption", "CLOUD_CHOICE_DAY"},
                                       {"LevelCaption", "CLOUD_CHOICE_LEVEL"},
                                       {"MoneyCaption", "CLOUD_CHOICE_MONEY"}};
    // Measured from the row's left edge. The headings stand on the card, where rows begin at 60,
    // so the level heading is at 60 + 780 = 840. The last cell ends at 1340, clear of the restore
    // button at 1370.
    const float cell_x[4] = {24, 560, 780, 1000};
    const float cell_w[4] = {520, 200, 200, 340};
    for (int c = 0; c < 4; ++c) {
        ui::KeyLabel(card, columns[c][0], columns[c][1], 28,
                     TopLeft({60.0f + cell_x[c], 405.0f}, {cell_w[c], 44.0f}), ui::kMuted);
    }
    SceneObject& list = card.CreateChild("Backups");
    list.rect = engine::RectTransform::Stretch();
    for (std::size_t i = 0; i < GameManager::kMaxBackups; ++i) {
        // Each page uses the same places: rows 0 and 6 both stand at 455, and row 7 at 521 with
        // row 1. The pager has to keep the pages apart.
        const float y = kRowTop + kRowStep * static_cast<float>(i % kRowsPerPage);
        SceneObject& row =
            ui::Card(list, "Backup" + std::to_string(i), TopLeft({60, y}, {1580, 58}));
        SavePanel::Row r;
        r.object = &row;
        for (std::size_t c = 0; c < 4; ++c) {
            r.cells[c] = &ui::Fit(ui::Label(row, "Cell" + std::to_string(c), "", 30,
                                            TopLeft({cell_x[c], 4}, {cell_w[c], 50})),
                                  18);
        }
        // `i` is captured by value, since the loop's variable is gone when the button is pressed.
        ui::KeyButton(row, "RestoreButton", "SAVES_RESTORE_ONE", TopLeft({1370, 4}, {196, 50}),
                      "button_secondary", 28)
            .OnClick([&panel, i] { panel.OfferRestore(i); });
        panel.rows.push_back(r);
    }
    SceneObject& empty = card.CreateChild("Empty");
    empty.rect = TopLeft({60, kRowTop}, {1580, 120});
    // Ink, not the muted brown: it stands on the list's tan field.
    ui::KeyLabel(empty, "Text", "SAVES_NO_BACKUPS", 32, engine::RectTransform::Stretch(), ui::kInk,
                 HAlign::Center);
    panel.empty = &empty;

    auto& pager = list.AddComponent<ui::Pager>();
    pager.per_page = kRowsPerPage;
    ui::PageArrow(card, "PrevPage", pager, -1, TopLeft({60, 862}, {96, 96}), 40);
    pager.label =
        &ui::Label(card, "Page", "", 32, TopLeft({166, 862}, {140, 96}), ui::kInk, HAlign::Center);
    ui::PageArrow(card, "NextPage", pager, 1, TopLeft({316, 862}, {96, 96}), 40);
    panel.pager = &pager;
    ui::EscapeWith(ui::KeyButton(card, "CloseButton", "MENU_CLOSE", TopLeft({640, 862}, {420, 96}),
                                 "button_secondary"))
        .OnClick([&window] { window.SetActive(false); });

    // The confirmation, over the window it belongs to.
    SceneObject& ask =
        ui::KeyModal(canvas, ui::Layer::Dialogs, "SaveConfirm", {1200.0f, 780.0f}, "SAVES_CONFIRM");
    panel.confirm = ask.parent();
    panel.confirm_text = &ui::KeyLabel(ask, "Text", "SAVE_CONFIRM_IMPORT", 32,
                                       TopLeft({80, 100}, {1040, 130}), ui::kMuted, HAlign::Center);
    panel.current = ui::GameSummaryCard(ask, "Current", "SAVE_CURRENT", {60, 250});
    panel.offered = ui::GameSummaryCard(ask, "Offered", "SAVE_IMPORTED", {620, 250});
    // Found by name: "Offered" must match the name given to the card just above, and "Heading" the
    // child inside it. ShowConfirm rewrites this heading for an import or a backup.
    panel.offered_heading =
        ask.FindChild("Offered")->FindChild("Heading")->GetComponent<engine::Text>();
    ui::KeyButton(ask, "ReplaceButton", "SAVES_REPLACE",
                  engine::RectTransform::At({0.0f, 1.0f}, {60.0f, -40.0f}, {520.0f, 110.0f}))
        .OnClick([&panel] { panel.Confirm(); });
    ui::EscapeWith(
        ui::KeyButton(ask, "CancelButton", "SAVES_CANCEL",
                      engine::RectTransform::At({1.0f, 1.0f}, {-60.0f, -40.0f}, {520.0f, 110.0f}),
                      "button_secondary"))
        .OnClick([&panel] { panel.Cancel(); });
    return panel;
}

}  // namespace quill
