#pragma once
// TIniFile: read-only access to an INI (profile) file, as used for the fluid
// library.
//
// The file is opened by name only; nothing is read until the first query, and
// every query streams the file afresh from disk (so edits show at once, and a
// huge file never sits in memory). A missing or unreadable file has no
// sections and no keys. The file is never written.
//
// Syntax as read here:
//   - Lines end with LF, CRLF, a lone CR or a NUL byte; a UTF-8 byte-order
//     mark at the very start is skipped. Only the first MaxLineLength bytes of
//     a line are looked at.
//   - Blanks (spaces and control characters) around a line, a section name, a
//     key and a value are ignored.
//   - A line whose first character is ";" is a comment. A ";" later in a line
//     is part of the text (there are no end-of-line comments).
//   - "[name]" starts a section; text after the "]" is ignored, and a line
//     "[name" without "]" names the section "name". A section with an empty
//     name is never listed and cannot be read.
//   - "key=value" inside a section; the key ends at the first "=". Lines
//     without "=" and lines before the first section are ignored.
//   - A value enclosed in a matching pair of double or single quotes loses
//     them (the inner text is kept as it stands).
//   - Section and key names compare without regard to the case of the
//     letters A-Z.
//   - Of sections with the same name only the first counts: it is listed once,
//     at its first place, and keys are read from it alone. Of keys with the
//     same name within that section the first counts.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
public:
    // The section-name list is packed as NUL-terminated names followed by one
    // more NUL into a buffer of this many bytes; a name whose terminator and
    // the closing NUL do not fit is lost, and so are all names after it.
    static constexpr std::size_t SectionBufferSize = 16384;
    // A value longer than this many bytes is cut (never inside a UTF-8
    // character).
    static constexpr std::size_t MaxValueLength = 2047;
    // Bytes of one line that are looked at; the rest of a longer line is
    // skipped unread into memory.
    static constexpr std::size_t MaxLineLength = 65536;

    explicit TIniFile(std::string FileName);

    const std::string& FileName() const { return FFileName; }

    // Clears Strings, then adds the section names in file order, as many as
    // fit SectionBufferSize.
    void ReadSections(std::vector<std::string>& Strings) const;

    // The value of Ident in Section as text (at most MaxValueLength bytes), or
    // Default when the file, the section or the key is missing. A section or
    // key name that is empty after trimming blanks gives Default without
    // reading the file.
    std::string ReadString(std::string_view Section, std::string_view Ident,
                           std::string_view Default) const;

    // The value read as text with an empty default; an empty text, or one that
    // NumberText::TryTextToFloat does not convert, gives Default.
    double ReadFloat(std::string_view Section, std::string_view Ident, double Default) const;

private:
    std::string FFileName;
};
