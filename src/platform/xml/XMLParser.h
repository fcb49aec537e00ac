#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace larkmead::xml {

enum class ElementKind { None = 0, Start = 1, End = 2, Text = 3 };

/// One item of a document.
struct ParserElement {
    ElementKind kind = ElementKind::None;
    /// The element's name, or the text.
    std::wstring value;
    /// Empty except for a start tag.
    std::map<std::wstring, std::wstring> attributes;
    /// Where the item begins, counted from 1.
    int line = 0;
};

/// Hands out the start tags, end tags and texts of a document in order.
///
/// A self-closing element is a start and an end. A text runs from one tag to the next, with its entities
/// decoded, and is left out when it is only white space; comments are left out too. There may be any number
/// of top-level elements. The byte-order mark alone decides the encoding (see `text::DecodeTextFile`).
/// Entities declared in the document's own DTD are expanded; external ones are refused. Items are read from
/// the document as they are asked for, so a large file is never held as items all at once.
class XMLParser {
public:
    XMLParser();
    ~XMLParser();
    XMLParser(XMLParser&&) noexcept;
    XMLParser& operator=(XMLParser&&) noexcept;

    /// Opens a data file through the file layer. False, and the failed state, when it cannot be read.
    bool OpenFile(const std::string& name);

    /// The same for one of the player's own files anywhere on disk, by its exact path.
    bool OpenDiskFile(const std::string& path);

    /// Reads a document from memory; `fileName` is only kept for `GetFileName`.
    void OpenBytes(std::string_view bytes, const std::string& fileName = {});

    /// Replaces `element` with the next item. False at the end of the document and at a syntax error; the
    /// reader fails only there, after every item before the error was handed out.
    bool NextElement(ParserElement& element);

    bool HasFailed() const { return mFailed; }
    /// What is wrong, without the line and the file name; empty unless the reader has failed.
    std::wstring GetErrorText() const { return mFailed ? mErrorText : std::wstring(); }
    /// The line of the last item, or of the syntax error; 0 before the first item.
    int GetCurrentLineNum() const { return mLine; }
    const std::string& GetFileName() const { return mFileName; }

private:
    class Tokenizer;

    bool OpenIfRead(const std::optional<std::string>& bytes, const std::string& fileName);

    std::string mFileName;
    std::unique_ptr<Tokenizer> mTokenizer;
    std::wstring mErrorText;
    int mLine = 0;
    bool mFailed = false;
};

} // namespace larkmead::xml
