// The addresses the program opens and the rule the shells apply to them: the game page
// on a validated host over https, the installed instructions as a local file, and
// nothing else.
#include "app/Links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Instructions.h"
#include "support/TempDir.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// GamePageAddress accepts only a bare host name, a dotted address included. Anything carrying a
// scheme, a path, a query or fragment mark, a port, user information, a quote or a line break
// gives the empty string, and so does an empty host.
TEST(Links, TheGamePageIsBuiltOnlyOnAHostName) {
    const struct {
        std::string host;
        std::string address;
    } cases[] = {
        {"www.pogo.com", "https://www.pogo.com/games/whtbb?"},
        {"127.0.0.1", "https://127.0.0.1/games/whtbb?"},
        {"", ""},
        {"https://www.pogo.com", ""},
        {"www.pogo.com/evil", ""},
        {"evil.example?", ""},
        {"evil.example#", ""},
        {"www.pogo.com:8080", ""},
        {"user@evil.example", ""},
        {"evil.example\" --x", ""},
        {"evil.example\n", ""},
    };
    // Each address that is built must also pass MayOpen with no installed page, so opening the
    // game page never depends on the instructions being present. Refused hosts give the empty
    // string, which is not passed to MayOpen here.
    for (const auto& c : cases) {
        EXPECT_EQ(GamePageAddress(c.host), c.address) << "\"" << c.host << "\"";
        if (!c.address.empty()) {
            EXPECT_TRUE(MayOpen(c.address, "")) << c.address;
        }
    }
}

// LocalFileAddress turns only absolute paths into file addresses. Relative paths and the empty
// path give the empty string.
TEST(Links, LocalFileAddressesAreEscapedAndAbsolute) {
    const struct {
        fs::path file;
        std::string address;
    } cases[] = {
#ifdef _WIN32
        {"C:\\Program Files\\Zandrel\\instructions.html", "file:///C:/Program%20Files/Zandrel/instructions.html"},
        {"\\\\server\\share\\instructions.html", "file://server/share/instructions.html"},
        {"Zandrel\\instructions.html", ""},
#else
        {"/usr/share/zandrel/instructions.html", "file:///usr/share/zandrel/instructions.html"},
        {"/home/ann/My Games/Zandrel #1/instructions.html",
         "file:///home/ann/My%20Games/Zandrel%20%231/instructions.html"},
        {"/tmp/a\"b'c?d&e%f:g/instructions.html", "file:///tmp/a%22b%27c%3Fd%26e%25f%3Ag/instructions.html"},
        {"/home/j\xC3\xB6rg/instructions.html", "file:///home/j%C3%B6rg/instructions.html"},
        {"share/zandrel/instructions.html", ""},
#endif
        {"", ""},
    };
    // Characters with a meaning in an address, such as space, '#', '?', '%', '&', ':' and quotes,
    // are percent-encoded. A multi-byte name is encoded byte by byte, as in %C3%B6. On Windows the
    // separators become slashes; a drive path gets three slashes after the scheme and a share path
    // two.
    for (const auto& c : cases) EXPECT_EQ(LocalFileAddress(c.file), c.address) << c.file;
}

// MayOpen accepts two kinds of target only. The first is an https address in lower case whose host
// is non-empty and has no port or user information, with a path of plain characters. The second is
// a file address that equals the installed page character for character, so even a query after the
// page is refused.
TEST(Links, TheShellsOpenOnlyHttpsOnAHostNameAndTheInstalledPage) {
    const std::string page = "file:///usr/share/zandrel/instructions.html";
    const struct {
        std::string target;
        bool open;
    } cases[] = {
        {"https://www.pogo.com/games/whtbb?", true},
        {"https://www.pogo.com", true},
        {"https://www.pogo.com/a-b_c.d~e/f?g=h&i=%20j+k", true},
        {page, true},
        {"http://www.pogo.com/games/whtbb?", false},
        {"HTTPS://www.pogo.com/", false},
        {"ftp://www.pogo.com/", false},
        {"file:///usr/share/zandrel/other.html", false},
        {"file:///usr/share/zandrel/instructions.html?x", false},
        {"file:///etc/passwd", false},
        {"/usr/share/zandrel/instructions.html", false},
        {"mailto:help@example.org", false},
        {"javascript:alert(1)", false},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"calc.exe", false},
        {"https://", false},
        {"https:///games", false},
        {"https://www.pogo.com:8080/", false},
        {"https://user@www.pogo.com/", false},
        {"https://www.pogo.com?x", false},
        {"https://www.pogo.com/a b", false},
        {"https://www.pogo.com/\"x", false},
        {"https://www.pogo.com/'x", false},
        {"https://www.pogo.com/a\\b", false},
        {"https://www.pogo.com/<x>", false},
        {"https://www.pogo.com/a\tb", false},
        {"https://www.pogo.com/a\nb", false},
        {"https://www.pogo.com/a\0b"s, false},
        {"", false},
    };
    // The s suffix on the NUL case keeps that byte inside the std::string. Built from a plain
    // literal, the string would end before the NUL and read as an acceptable address.
    for (const auto& c : cases) EXPECT_EQ(MayOpen(c.target, page), c.open) << "\"" << c.target << "\"";
    // Without an installed page no local file opens, the empty address included.
    EXPECT_FALSE(MayOpen("", ""));
    // With an empty installed page, even the page's own address is refused.
    EXPECT_FALSE(MayOpen(page, ""));
}

// The page beside the executable (a ZIP, the Windows installer, a build tree) comes
// first; the Debian package's lies in share/zandrel beside the executable's bin folder.
TEST(Instructions, FoundBesideTheExecutableOrInTheProgramsDataFolder) {
    // The usr/bin and usr/share/zandrel layout is built under a temporary root, so the lookup goes
    // one level up from bin to reach share/zandrel.
    testing::TempDir root;
    const fs::path bin = root.path() / "usr" / "bin";
    const fs::path shared = root.path() / "usr" / "share" / "zandrel" / InstructionsFileName;
    const fs::path beside = bin / InstructionsFileName;
    fs::create_directories(bin);
    fs::create_directories(shared.parent_path());

    EXPECT_EQ(FindInstructions(bin), fs::path()) << "none installed";
    fs::create_directory(beside);  // a folder of that name is no page
    EXPECT_EQ(FindInstructions(bin), fs::path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is on
    // disk before the next lookup.
    std::ofstream(shared) << "<html></html>";
    // With a directory in the first place, the lookup falls through to the shared copy.
    EXPECT_EQ(FindInstructions(bin), shared);
    // The directory must go first, because a stream cannot create a file where a directory of that
    // name stands.
    fs::remove(beside);
    std::ofstream(beside) << "<html></html>";
    // Once a real file stands beside the executable, it wins over the shared copy.
    EXPECT_EQ(FindInstructions(bin), beside);
    // An empty executable folder gives the empty path.
    EXPECT_EQ(FindInstructions(fs::path()), fs::path());

    // InstructionsPlaces lists the candidates in lookup order, the executable's folder first,
    // worked out from the path alone rather than from the temporary tree.
    EXPECT_EQ(InstructionsPlaces(fs::path("/usr/bin")),
              (std::vector<fs::path>{"/usr/bin/instructions.html", "/usr/share/zandrel/instructions.html"}));
}

}  // namespace
}  // namespace zandrel
