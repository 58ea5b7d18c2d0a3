#include "settings/IniText.h"

namespace zandrel {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// One line of the text: [begin, end) is its content without the line end, `next` the
// start of the following line (the text's size after the last line).
struct Line {
    size_t begin;
    size_t end;
    size_t next;
};

Line LineAt(const std::string& text, size_t begin) {
    const size_t newline = text.find('\n', begin);
    if (newline == std::string::npos) return {begin, text.size(), text.size()};
    size_t end = newline;
    if (end > begin && text[end - 1] == '\r') --end;
    return {begin, end, newline + 1};
}

// A CR that ends no line (the text's last line, or an LF-ended line's stray CR) counts
// as a blank, so that it never becomes part of a name or value.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// The name of the section a line opens; nothing when the line opens none.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return line.substr(1, close - 1);
}

// Where a key is, or where it would go.
struct Place {
    bool sectionFound = false;
    // The key's line and the position of its '=' (when the key was found).
    std::optional<Line> keyLine;
    size_t equals = 0;
    // The last non-blank line of the section (when the section was found).
    Line sectionLast{0, 0, 0};
};

Place Find(const std::string& text, std::string_view section, std::string_view key) {
    Place place;
    bool inSection = false;
    size_t begin = text.starts_with(Utf8Bom) ? Utf8Bom.size() : 0;
    while (begin < text.size()) {
        const Line line = LineAt(text, begin);
        begin = line.next;
        const std::string_view content(text.data() + line.begin, line.end - line.begin);
        if (const auto name = SectionName(content)) {
            if (inSection) break;  // the first section of the name ends here
            inSection = SameName(*name, section);
            if (inSection) {
                place.sectionFound = true;
                place.sectionLast = line;
            }
            continue;
        }
        if (!inSection) continue;
        if (!Trim(content).empty()) place.sectionLast = line;
        const size_t equals = content.find('=');
        if (equals == std::string_view::npos || !SameName(content.substr(0, equals), key)) continue;
        place.keyLine = line;
        place.equals = line.begin + equals;
        break;
    }
    return place;
}

bool WritableOnOneLine(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }

}  // namespace

bool IniText::readable() const { return !bytes_.starts_with("\xFF\xFE") && !bytes_.starts_with("\xFE\xFF"); }

std::string_view IniText::lineEnd() const {
    const size_t newline = bytes_.find('\n');
    if (newline == std::string::npos) return NativeLineEnd;
    return (newline > 0 && bytes_[newline - 1] == '\r') ? std::string_view("\r\n") : std::string_view("\n");
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    if (!readable()) return std::nullopt;
    const Place place = Find(bytes_, section, key);
    if (!place.keyLine) return std::nullopt;
    std::string_view text = Trim(std::string_view(bytes_).substr(place.equals + 1, place.keyLine->end - place.equals - 1));
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

bool IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!readable() || !WritableOnOneLine(section) || !WritableOnOneLine(key) || !WritableOnOneLine(value) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos || Trim(key).empty() ||
        Trim(key).front() == '[')
        return false;

    const Place place = Find(bytes_, section, key);
    if (place.keyLine) {
        bytes_.replace(place.equals + 1, place.keyLine->end - place.equals - 1, value);
        return true;
    }

    const std::string end(lineEnd());
    const std::string keyLine = std::string(key) + "=" + std::string(value) + end;
    if (place.sectionFound) {
        const Line& last = place.sectionLast;
        // The section's last line may be the text's last, without a line end.
        const bool lastLineEnded = last.next > last.end;
        bytes_.insert(last.next, lastLineEnded ? keyLine : end + keyLine);
        return true;
    }
    if (!bytes_.empty() && bytes_.back() != '\n') bytes_ += end;
    bytes_ += "[" + std::string(section) + "]" + end + keyLine;
    return true;
}

}  // namespace zandrel
