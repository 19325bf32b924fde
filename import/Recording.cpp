// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Recording.h"

#include <array>

#include "platform/text/Cp1252.h"
#include "platform/text/TextUtil.h"

namespace {

enum CharacterKind : unsigned char { plain, control, hash, reserved };

// Windows-1252 has controls below the blank, DEL, and the C1 controls at
// its five unused bytes; "@" and "%" are the list's own marks, and "#" too
// in the file field.
constexpr std::array<CharacterKind, 256> kKinds = [] {
    std::array<CharacterKind, 256> kinds{};
    for (int byte = 0; byte < 0x20; ++byte) {
        kinds[byte] = control;
    }
    for (const int byte : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        kinds[byte] = control;
    }
    kinds['#'] = hash;
    kinds['@'] = reserved;
    kinds['%'] = reserved;
    return kinds;
}();

struct Characters {
    bool bControl = false;
    bool bReserved = false;
};

// Whether a field for the list holds a control character, or an "@" or "%"
// (and, when hashReserved, a "#").
Characters CharactersOf(const std::string& text, bool hashReserved) {
    Characters found;
    for (const char c : text) {
        const CharacterKind kind = kKinds[static_cast<unsigned char>(c)];
        found.bControl |= kind == control;
        found.bReserved |= kind == reserved || (hashReserved && kind == hash);
    }
    return found;
}

// The text of UTF-8 that holds only Latin-1 letters (two bytes each) besides
// ASCII, the common case of Finnish names; false for anything else.
bool Latin1Text(const std::string& utf8, std::string& text) {
    text.resize(utf8.size());
    size_t length = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            text[length++] = static_cast<char>(lead);
            continue;
        }
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 == utf8.size()) {
            return false;
        }
        const auto next = static_cast<unsigned char>(utf8[++i]);
        const unsigned codePoint = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
        // U+0080..U+009F are controls, which the code page holds elsewhere.
        if ((next & 0xC0) != 0x80 || codePoint < 0xA0) {
            return false;
        }
        text[length++] = static_cast<char>(codePoint);
    }
    text.resize(length);
    return true;
}

}  // namespace

std::optional<std::string> ListTextOf(const std::string& utf8) {
    std::string text;
    if (Latin1Text(utf8, text)) {
        return text;
    }
    // A character without a byte, or a byte that is no UTF-8, comes back as
    // something else.
    text = cp1252::FromUtf8(utf8);
    if (cp1252::ToUtf8(text) != utf8) {
        return std::nullopt;
    }
    return text;
}

Refusal RefusalOfFileName(const std::optional<std::string>& file) {
    if (!file) {
        return Refusal::outsideCodePage;
    }
    const Characters characters = CharactersOf(*file, true);
    if (characters.bControl) {
        return Refusal::controlCharacter;
    }
    if (characters.bReserved) {
        return Refusal::reservedCharacter;
    }
    if (Trim(*file).size() != file->size()) {
        return Refusal::blankAtEnd;
    }
    if (file->find(".cda") != std::string::npos) {
        return Refusal::cdTrack;
    }
    return Refusal::none;
}

NameProblem ProblemOfName(const std::string& name) {
    if (Trim(name).empty()) {
        return NameProblem::empty;
    }
    const Characters characters = CharactersOf(name, false);
    if (characters.bControl) {
        return NameProblem::controlCharacter;
    }
    return characters.bReserved ? NameProblem::reservedCharacter : NameProblem::none;
}

bool WillImport(const Recording& recording) {
    return recording.refusal == Refusal::none && recording.bTake &&
           ProblemOfName(recording.strName) == NameProblem::none;
}
