// Opening a link: only plain http and https addresses reach the desktop's opener, each as it
// was given; anything else is refused with a log line that cannot break the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace quill::engine {
namespace {

TEST(OpenLink, OnlyPlainHttpAndHttpsAddressesReachTheOpener) {
    ResetPlatformForTests();
    std::vector<std::string> opened;
    // The handler takes the place of the desktop's opener and records each address it is handed,
    // in a local that it holds by reference.
    Device::SetOpenLinkHandler([&](const std::string& url) { opened.push_back(url); });
    std::vector<std::string> warnings;
    auto sub =
        DiagnosticLog::Subscribe([&](const std::string& message, const std::string&, LogKind kind) {
            // Other kinds of log line are dropped, so the count of one below is about refusals
            // alone.
            if (kind == LogKind::Warning) warnings.push_back(message);
        });
    // The last address is plain throughout and fails on length alone: 20 characters of prefix and
    // 2100 letters make 2120.
    const struct {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://example.org/quillmoor", true},
        {"HTTP://example.org/?a=1&b=%20#top", true},
        {"http://[::1]:8080/page", true},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/$(reboot)", false},
        {"https://example.org/`id`", false},
        {"https://example.org/'x'", false},
        {"https://example.org/\"x\"", false},
        {"https://example.org/\nforged log line", false},
        {"https://example.org/" + std::string(2100, 'a'), false},
    };
    for (const auto& c : cases) {
        // Both lists are emptied for each case, so the counts below belong to this address only.
        opened.clear();
        warnings.clear();
        EXPECT_EQ(Device::IsOpenableLink(c.url), c.opens) << c.url;
        EXPECT_EQ(Device::OpenLink(c.url), c.opens) << c.url;
        if (c.opens) {
            // The size is asserted, not just expected, because indexing an empty vector on the
            // next line would be undefined.
            ASSERT_EQ(opened.size(), 1u) << c.url;
            EXPECT_EQ(opened[0], c.url) << "handed on as one address, unchanged";
            EXPECT_TRUE(warnings.empty()) << c.url;
        } else {
            EXPECT_TRUE(opened.empty()) << c.url;
            ASSERT_EQ(warnings.size(), 1u) << c.url;
            EXPECT_NE(warnings[0].find("Link refused"), std::string::npos) << warnings[0];
            // This bites on the address with a newline in it: quoted raw, its tail would start a
            // log line of its own.
            EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << "one line of the log";
        }
    }
    // The handler refers to a vector that dies with this test, so it must not be called after the
    // return.
    ResetPlatformForTests();
}

}  // namespace
}  // namespace quill::engine
