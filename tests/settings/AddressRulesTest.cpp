// What the settings file may name as the game site's host and the support mailbox:
// plain names pass, anything that could change what is opened does not.
#include "settings/AddressRules.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel {
namespace {

using namespace std::string_literals;

// Each case pairs a text with the answer IsHostName must give, and the limits are tested at their
// edges. A label of 63 characters passes and one of 64 fails. The whole name passes at 253
// characters and fails at 254: three labels of 63, one of 61 and three dots make 63*3 + 61 + 3 =
// 253.
TEST(AddressRules, HostNames) {
    // Kept as a variable so the 64-character label can be written as this one plus one more 'a',
    // with the two cases differing by a single byte.
    const std::string label63(63, 'a');
    // The texts are std::string and not char pointers, so the case built with the s literal keeps
    // its NUL and the bytes after it. Read through a char pointer, it would stop at the NUL and
    // test only the text before it.
    const struct {
        std::string text;
        // The expected result of IsHostName for this text.
        bool host;
    } cases[] = {
        {"www.pogo.com", true},
        {"localhost", true},
        {"127.0.0.1", true},
        {"Games-1.Example.NET", true},
        {"xn--bcher-kva.example", true},
        {label63 + ".example", true},
        {std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(61, 'd'),
         true},  // 253 characters
        {std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(62, 'd'),
         false},  // 254
        {label63 + "a.example", false},  // a label of 64
        {"", false},
        {"https://www.pogo.com", false},
        {"www.pogo.com/games", false},
        {"www.pogo.com:443", false},
        {"user@www.pogo.com", false},
        {"www.pogo.com?x", false},
        {"www.pogo.com#x", false},
        {"www.pogo.com\\x", false},
        {"www pogo.com", false},
        {" www.pogo.com", false},
        {"\"www.pogo.com\"", false},
        {"'www.pogo.com'", false},
        {"www.pogo.com\t", false},
        {"www.pogo.com\r", false},
        {"www.pogo\0.com"s, false},
        {"www..pogo.com", false},
        {".pogo.com", false},
        {"pogo.com.", false},
        {"-pogo.com", false},
        {"pogo-.com", false},
        {"p%6Fgo.com", false},
        {"[::1]", false},
        {"b\xC3\xBC" "cher.example", false},  // a name outside ASCII, not in its xn-- form
    };
    // The text is printed between quotes so that a leading blank, tab or carriage return in a
    // failing case can be seen in the message.
    for (const auto& c : cases) EXPECT_EQ(IsHostName(c.text), c.host) << "\"" << c.text << "\"";
}

// The local part is accepted at 64 characters and refused at 65. Everything else refused is
// something a mail link could read as more than one plain address: a query or '&', a second '@', a
// comma, blanks, quotes, dots at the ends or doubled, a percent escape, a scheme prefix, a
// trailing line break.
TEST(AddressRules, Mailboxes) {
    const struct {
        std::string text;
        // The expected result of IsMailbox for this text.
        bool mailbox;
    } cases[] = {
        {"support@example.org", true},
        {"first.last+zandrel@mail.example.org", true},
        {"a_b-c@localhost", true},
        {std::string(64, 'x') + "@example.org", true},
        {std::string(65, 'x') + "@example.org", false},
        {"", false},
        {"example.org", false},
        {"@example.org", false},
        {"support@", false},
        {"support@example.org?cc=other@example.org", false},
        {"support@example.org&body=x", false},
        {"a@b@example.org", false},
        {"support,other@example.org", false},
        {"sup port@example.org", false},
        {"\"support\"@example.org", false},
        {".support@example.org", false},
        {"support.@example.org", false},
        {"sup..port@example.org", false},
        {"support%40x@example.org", false},
        {"mailto:support@example.org", false},
        {"support@example.org\n", false},
        {"support@exa mple.org", false},
    };
    // Quoted on failure for the same reason as the host names, so a trailing line break stays
    // visible.
    for (const auto& c : cases) EXPECT_EQ(IsMailbox(c.text), c.mailbox) << "\"" << c.text << "\"";
}

}  // namespace
}  // namespace zandrel
