// The string tables: loading the per-language XML files and answering GetText in the current
// language.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/event.h"

namespace quill {

struct TextKeyValue {
    std::string key;
    std::string value;
};

// One string table, entries in file order with duplicates kept.
struct Language {
    std::string languageString;
    int languageID = 0;
    std::vector<TextKeyValue> textKeyValueList;
};

// Unsubscribes when destroyed or reset; movable, not copyable.
using LocaleSubscription = engine::Subscription;

// Argument-less notification. Handlers may subscribe or unsubscribe while it is being raised:
// one removed then is not called afterwards, one added is first called by the next raise.
class LocaleChangedEvent final {
  public:
    [[nodiscard]] LocaleSubscription Subscribe(std::function<void()> handler) {
        return impl_.Add(std::move(handler));
    }
    void Raise() { impl_.Raise(); }
    bool HasSubscribers() const { return impl_.Count() > 0; }

  private:
    engine::Event<> impl_;
};

class LocalizationManager final {
  public:
    static constexpr std::string_view kUndefined = "Undefined";

    // Registers itself as the instance unless one is already registered; in that case the
    // newcomer stays unregistered (IsRegistered() is false) and its owner should drop it.
    LocalizationManager();
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // The registered manager, or nullptr before one exists.
    static LocalizationManager* Instance();
    bool IsRegistered() const { return Instance() == this; }
    // Forgets the registered manager without destroying it, so a test can start a fresh one.
    static void ResetInstanceForTests();

    // The shipped tables in list order: table 0 (English), then table 1 (Russian).
    static std::vector<std::filesystem::path> ShippedTableFiles(
        const std::filesystem::path& assets);

    // Reads each file in order and appends the tables that parse. A file that is missing or
    // malformed is rejected with one logged line naming it and why; the others still load.
    // Returns how many tables were appended.
    int LoadTables(const std::vector<std::filesystem::path>& files);
    // Same for a table already in memory; `source` names it in log lines.
    bool LoadTable(std::string_view xml_text, std::string_view source);

    // The text of `key` in the current language: first entry wins, tables sharing the ID are
    // searched in load order, keys compare exactly, and a miss gives "Undefined".
    std::string GetText(std::string_view key) const;

    // Stores the ID (tables for it need not exist) and raises OnLocaleChanged.
    void SetLocalizationID(int id);

    int currentLanguageID() const { return current_language_id_; }
    const std::vector<Language>& languages() const { return languages_; }
    // First table carrying `id`, or nullptr.
    const Language* FindLanguage(int id) const;

    LocaleChangedEvent OnLocaleChanged;

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using FirstValues = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    int current_language_id_ = 0;
    std::vector<Language> languages_;
    std::vector<FirstValues> first_values_;  // parallel to languages_
};

}  // namespace quill
