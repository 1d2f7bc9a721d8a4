// String-table parsing with pugixml, the lookup rules and the locale-changed event.
#include "text/localization_manager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <pugixml.hpp>

#include "platform/platform.h"

namespace quill {

namespace {

// Loads string tables from XML and answers text lookups in the current language. LoadTables reads
// files and passes their text to LoadTable, which checks the root element and its attributes and
// appends only a complete table, so a rejected one leaves the manager unchanged. Each accepted
// table is stored twice under the same index: languages_ keeps all keyed entries in file order,
// and first_values_ maps each key to its first value for GetText. SetLocalizationID changes which
// tables are searched and notifies subscribers. The pointer here refers to the registered manager
// without owning it.
LocalizationManager* g_instance = nullptr;

// Tests just the four characters XML counts as white space, so the result depends on no locale and
// is defined for negative char values too.
bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the caller's text and must not outlive it.
std::string_view TrimXmlSpace(std::string_view s) {
    while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

// 1-based line of a byte offset, for log lines a designer can act on.
int LineOf(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Nested elements lose their tags but keep their text.
void AppendText(const pugi::xml_node& node, std::string& out) {
    // Walks the children in document order, so "a <b>b</b> c" adds "a ", then "b" from the nested
    // call, then " c".
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                out += child.value();
                break;
            case pugi::node_element:
                AppendText(child, out);
                break;
            default:
                break;
        }
    }
}

std::string EntryValue(const pugi::xml_node& entry) {
    std::string text;
    AppendText(entry, text);
    // Text made only of white space counts as empty. Any other text keeps its outer spaces, since
    // the trimmed view is used for the test alone.
    if (TrimXmlSpace(text).empty()) text.clear();
    return text;
}

// Decimal, signed 32-bit, surrounding white space and a leading '+' allowed.
enum class IdParse { Ok, NotNumber, OutOfRange };
// Writes out only when it returns Ok; on the other results the caller's value is untouched.
IdParse ParseId(std::string_view text, int& out) {
    text = TrimXmlSpace(text);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return IdParse::NotNumber;
    long long wide = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
    if (ec == std::errc::result_out_of_range) return IdParse::OutOfRange;
    // The whole text must be consumed: "12a" stops at the "a" and is not a number.
    if (ec != std::errc{} || end != text.data() + text.size()) return IdParse::NotNumber;
    // Parsing into a wider type tells too large from malformed: 3000000000 fits long long but
    // exceeds INT_MAX. A number too long even for long long was caught above.
    if (wide < INT_MIN || wide > INT_MAX) return IdParse::OutOfRange;
    out = static_cast<int>(wide);
    return IdParse::Ok;
}

// A broken shipped table is a content bug, so it goes to the error log.
void Reject(std::string_view source, std::string_view reason) {
    std::string line = "String table rejected: ";
    line += source;
    line += ": ";
    line += reason;
    engine::DiagnosticLog::Error(line);
}

}  // namespace

// ---------------------------------------------------------------- manager

LocalizationManager::LocalizationManager() {
    if (g_instance == nullptr) g_instance = this;
}

LocalizationManager::~LocalizationManager() {
    // Only the registered manager clears the pointer, so destroying an unregistered newcomer
    // leaves the first one reachable.
    if (g_instance == this) g_instance = nullptr;
}

LocalizationManager* LocalizationManager::Instance() {
    return g_instance;
}

void LocalizationManager::ResetInstanceForTests() {
    g_instance = nullptr;
}

std::vector<std::filesystem::path> LocalizationManager::ShippedTableFiles(
    const std::filesystem::path& assets) {
    return {assets / "lang" / "en.xml", assets / "lang" / "ru.xml"};
}

int LocalizationManager::LoadTables(const std::vector<std::filesystem::path>& files) {
    int loaded = 0;
    for (const auto& file : files) {
        std::string error;
        const auto text = engine::ReadWholeFile(file, &error);
        if (!text) {
            Reject(file.string(), "cannot be read (" + error + ")");
            continue;
        }
        if (LoadTable(*text, file.string())) ++loaded;
    }
    return loaded;
}

bool LocalizationManager::LoadTable(std::string_view xml_text, std::string_view source) {
    pugi::xml_document doc;
    // White-space text nodes are kept so "a <b>b</b> c" keeps its spaces.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml_text.data(), xml_text.size(),
                        pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_auto);
    if (!parsed) {
        Reject(source, std::string("not an XML document (") + parsed.description() + " at line " +
                           std::to_string(LineOf(xml_text, parsed.offset)) + ")");
        return false;
    }
    // Any other root name gives a null node here, and the table is rejected.
    const pugi::xml_node root = doc.child("Language");
    if (!root) {
        Reject(source, "no Language root element");
        return false;
    }
    const pugi::xml_attribute id_attr = root.attribute("ID");
    if (!id_attr) {
        Reject(source, "the Language element has no ID attribute");
        return false;
    }
    const pugi::xml_attribute lang_attr = root.attribute("LANG");
    if (!lang_attr) {
        Reject(source, "the Language element has no LANG attribute");
        return false;
    }
    Language language;
    switch (ParseId(id_attr.value(), language.languageID)) {
        case IdParse::Ok:
            break;
        case IdParse::NotNumber:
            Reject(source, std::string("ID \"") + id_attr.value() + "\" is not a whole number");
            return false;
        case IdParse::OutOfRange:
            Reject(source, std::string("ID \"") + id_attr.value() + "\" is out of range");
            return false;
    }
    language.languageString = lang_attr.value();

    FirstValues first;
    for (const pugi::xml_node& entry : root.children()) {
        // The parse flags keep white-space text, so the line breaks between entries appear as
        // children of the root and are passed over.
        if (entry.type() != pugi::node_element) continue;
        const pugi::xml_attribute key = entry.attribute("key");
        // Tests whether the attribute exists, not whether it has text: key="" is kept as an entry
        // with an empty key.
        if (!key) {
            engine::DiagnosticLog::Error(std::string("String table ") + std::string(source) +
                                         ": <" + entry.name() + "> at line " +
                                         std::to_string(LineOf(xml_text, entry.offset_debug())) +
                                         " has no key attribute; skipped");
            continue;
        }
        TextKeyValue item{key.value(), EntryValue(entry)};
        // try_emplace leaves an existing key alone, which makes the first entry win: with "ok"
        // given as "A" and then "B", GetText returns "A" while the list holds both. It must run
        // before the next line moves item away.
        first.try_emplace(item.key, item.value);
        language.textKeyValueList.push_back(std::move(item));
    }
    // The two vectors must grow together, because GetText uses an index into languages_ to pick
    // the map in first_values_.
    languages_.push_back(std::move(language));
    first_values_.push_back(std::move(first));
    return true;
}

std::string LocalizationManager::GetText(std::string_view key) const {
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i].languageID != current_language_id_) continue;
        const auto it = first_values_[i].find(key);
        // A miss goes on to the next table with the same ID. A key whose value is empty counts as
        // found and gives an empty string, not "Undefined".
        if (it != first_values_[i].end()) return it->second;
    }
    return std::string(kUndefined);
}

void LocalizationManager::SetLocalizationID(int id) {
    // The ID is stored before the event is raised, so a handler that calls GetText already gets
    // the new language. Setting the current ID again raises the event too.
    current_language_id_ = id;
    OnLocaleChanged.Raise();
}

const Language* LocalizationManager::FindLanguage(int id) const {
    const auto it = std::find_if(languages_.begin(), languages_.end(),
                                 [id](const Language& l) { return l.languageID == id; });
    // The pointer refers to an element of languages_, so loading another table may invalidate it.
    return it == languages_.end() ? nullptr : &*it;
}

}  // namespace quill
