#include "platform/xml/XMLParser.h"

#include "platform/files/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Utf8.h"

#include <expat.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace larkmead::xml {

namespace {

/// Expat wants a single top-level element, so it is shown this start tag before the document.
constexpr std::string_view kWrapperTag = "<whole.document>";
constexpr std::string_view kWhiteSpace = " \t\r\n";

struct SyntaxError {
    std::wstring text;
    int line;
};

/// How much of the document expat is given at a time: the items of one piece wait in a queue.
constexpr size_t kPieceSize = 64 << 10;

/// Far deeper than any data file goes. Each open element costs memory here and in expat, so a small file of
/// nothing but start tags could otherwise take hundreds of megabytes.
constexpr size_t kMaxDepth = 10'000;

/// Where the document-type declaration that begins at `start` ends, or npos. Its internal subset may hold
/// quoted '>' and ']', comments and processing instructions.
size_t FindDoctypeEnd(std::string_view document, size_t start) {
    bool inSubset = false;
    for (size_t i = start + 2; i < document.size(); ++i) {
        const std::string_view rest = document.substr(i);
        const auto skipPast = [&](std::string_view closer) {
            const size_t found = rest.find(closer, 1);
            return found == rest.npos ? document.npos : i + found + closer.size() - 1;
        };
        if (rest[0] == '"' || rest[0] == '\'')
            i = skipPast(rest.substr(0, 1));
        else if (inSubset && rest.starts_with("<!--"))
            i = skipPast("-->");
        else if (inSubset && rest.starts_with("<?"))
            i = skipPast("?>");
        else if (rest[0] == '[' || rest[0] == ']')
            inSubset = rest[0] == '[';
        else if (rest[0] == '>' && !inSubset)
            return i + 1;
        if (i == document.npos)
            return i;
    }
    return document.npos;
}

/// Makes the document one that expat reads, keeping its lines: the XML declaration and processing
/// instructions before the first element are blanked (they say nothing the reader uses, and the encoding
/// is decided already), and since expat wants a single top-level element, the wrapper is opened after the
/// document-type declaration, which stays where it is for its entities.
void PrepareDocument(std::string& document) {
    size_t start = 0;
    for (bool seenDoctype = false;
         (start = document.find_first_not_of(kWhiteSpace, start)) != document.npos;) {
        const std::string_view rest = std::string_view(document).substr(start);
        size_t end = document.npos;
        if (rest.starts_with("<!--")) {
            if (rest.find("-->") != rest.npos)
                end = start + rest.find("-->") + 3;
        } else if (rest.starts_with("<?")) {
            if (rest.find("?>") != rest.npos) {
                end = start + rest.find("?>") + 2;
                const auto isInLine = [](char c) { return c != '\r' && c != '\n'; };
                std::replace_if(document.begin() + start, document.begin() + end, isInLine, ' ');
            }
        } else if (rest.starts_with("<!DOCTYPE") && !seenDoctype) {
            end = FindDoctypeEnd(document, start);
            seenDoctype = true;
        }
        if (end == document.npos)
            break;
        start = end;
    }
    document.insert(std::min(start, document.size()), kWrapperTag);
}

/// The document in UTF-8. Without a byte-order mark each byte is a character of its own.
std::string ToUtf8Document(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xEF\xBB\xBF"))
        return text::ToUtf8(text::DecodeTextFile(bytes));
    std::string document;
    document.reserve(bytes.size() + bytes.size() / 8);
    for (const unsigned char byte : bytes) {
        if (byte < 0x80) {
            document += static_cast<char>(byte);
        } else {
            document += static_cast<char>(0xC0 | byte >> 6);
            document += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return document;
}

} // namespace

/// Turns a UTF-8 document into its items, a piece at a time, up to the first error.
class XMLParser::Tokenizer {
public:
    explicit Tokenizer(std::string document)
        : mExpat(XML_ParserCreate("UTF-8"), XML_ParserFree), mDocument(std::move(document)) {
        PrepareDocument(mDocument);
        XML_SetUserData(mExpat.get(), this);
        XML_SetElementHandler(
            mExpat.get(),
            [](void* self, const char* name, const char** attributes) { Of(self).OnStart(name, attributes); },
            [](void* self, const char*) { Of(self).OnEnd(); });
        XML_SetCharacterDataHandler(mExpat.get(), [](void* self, const char* text, int length) {
            Of(self).OnText({text, static_cast<size_t>(length)});
        });
        // The reader never reaches outside the document: no external entity and no external DTD.
        XML_SetParamEntityParsing(mExpat.get(), XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetExternalEntityRefHandler(mExpat.get(), [](XML_Parser expat, const XML_Char*, const XML_Char*,
                                                         const XML_Char*, const XML_Char*) {
            Of(XML_GetUserData(expat)).Fail(L"External entities are not read");
            return int(XML_STATUS_ERROR);
        });
        // Expat passes over an entity it cannot know of when there is an external DTD it has not read.
        XML_SetSkippedEntityHandler(mExpat.get(), [](void* self, const char*, int isParameterEntity) {
            if (!isParameterEntity)
                Of(self).Fail(L"XML error: undefined entity");
        });
    }

    /// The next item; false at the end of the document or at the first error, which is then in `error`.
    bool Next(ParserElement& element, std::optional<SyntaxError>& error) {
        while (mElements.empty() && !mDone)
            ParsePiece();
        if (mElements.empty()) {
            error = mError;
            return false;
        }
        element = std::move(mElements.front());
        mElements.pop_front();
        return true;
    }

private:
    /// Kept in UTF-8, which is shorter, since a deep document has many of them.
    struct OpenElement {
        std::string name;
        int line;
    };

    static Tokenizer& Of(void* self) { return *static_cast<Tokenizer*>(self); }

    void ParsePiece() {
        const size_t size = std::min(kPieceSize, mDocument.size() - mParsed);
        const bool isLast = mParsed + size == mDocument.size();
        const XML_Status status =
            XML_Parse(mExpat.get(), mDocument.data() + mParsed, static_cast<int>(size), isLast);
        mParsed += size;
        if (status == XML_STATUS_OK && !isLast)
            return;
        mDone = true;
        if (!mError)
            mError = ExplainStop();
        // What is left of the text is of no use.
        mDocument = {};
    }

    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(mExpat.get())); }

    void Fail(const std::wstring& text) {
        if (!mError)
            mError = {text, Line()};
        XML_StopParser(mExpat.get(), XML_FALSE);
    }

    void OnStart(const char* name, const char** attributes) {
        if (!mInWrapper) {
            mInWrapper = true;
            return;
        }
        if (mOpen.size() >= kMaxDepth)
            return Fail(L"Elements are nested more than " + std::to_wstring(kMaxDepth) + L" deep");
        FlushText();
        ParserElement element{ElementKind::Start, text::ToWide(name), {}, Line()};
        for (; *attributes; attributes += 2)
            element.attributes.emplace(text::ToWide(attributes[0]), text::ToWide(attributes[1]));
        mOpen.push_back({name, element.line});
        mElements.push_back(std::move(element));
    }

    void OnEnd() {
        if (mOpen.empty())
            return Fail(L"End tag without a start tag");
        FlushText();
        mElements.push_back({ElementKind::End, text::ToWide(mOpen.back().name), {}, Line()});
        mOpen.pop_back();
    }

    void OnText(std::string_view piece) {
        if (mTextLine == 0 && piece.find_first_not_of(kWhiteSpace) != piece.npos) {
            if (mOpen.empty())
                return Fail(L"Text outside any element");
            mTextLine = Line();
        }
        mText += piece;
    }

    void FlushText() {
        if (mTextLine != 0)
            mElements.push_back({ElementKind::Text, text::ToWide(mText), {}, mTextLine});
        mText.clear();
        mTextLine = 0;
    }

    /// Expat says where it noticed a problem; whoever mends the file wants to know where it began.
    std::optional<SyntaxError> ExplainStop() const {
        const XML_Error code = XML_GetErrorCode(mExpat.get());
        const size_t offset = std::min<size_t>(XML_GetCurrentByteIndex(mExpat.get()), mDocument.size());
        const std::string_view before = std::string_view(mDocument).substr(0, offset);
        const std::string_view after = std::string_view(mDocument).substr(offset);

        if (code == XML_ERROR_NO_ELEMENTS) // The file ended; the wrapper, at least, is still open.
            return mOpen.empty() ? std::nullopt : std::optional(InnermostNotClosed());
        if (code == XML_ERROR_TAG_MISMATCH) {
            const std::wstring name = text::ToWide(after.substr(0, after.find_first_of("> \t\r\n")));
            if (std::ranges::find(mOpen, text::ToUtf8(name), &OpenElement::name) != mOpen.end())
                return InnermostNotClosed();
            return SyntaxError{L"End tag </" + name + L"> has no start tag", Line()};
        }
        if (code == XML_ERROR_INVALID_TOKEN && after.starts_with('<') &&
            before.rfind('<') > before.rfind('>')) {
            const auto linesInTag = std::ranges::count(before.substr(before.rfind('<')), '\n');
            return SyntaxError{L"Tag or attribute value is not closed",
                               Line() - static_cast<int>(linesInTag)};
        }
        return SyntaxError{L"XML error: " + text::ToWide(XML_ErrorString(code)), Line()};
    }

    SyntaxError InnermostNotClosed() const {
        return {L"Element <" + text::ToWide(mOpen.back().name) + L"> is not closed", mOpen.back().line};
    }

    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> mExpat;
    std::string mDocument;
    size_t mParsed = 0;
    bool mDone = false;
    bool mInWrapper = false;
    std::deque<ParserElement> mElements;
    std::vector<OpenElement> mOpen;
    std::string mText;
    /// 0 while the text is only white space.
    int mTextLine = 0;
    std::optional<SyntaxError> mError;
};

bool XMLParser::OpenFile(const std::string& name) {
    return OpenIfRead(files::Read(name), name);
}

bool XMLParser::OpenDiskFile(const std::string& path) {
    return OpenIfRead(os::ReadWholeFile(path), path);
}

XMLParser::XMLParser() = default;
XMLParser::~XMLParser() = default;
XMLParser::XMLParser(XMLParser&&) noexcept = default;
XMLParser& XMLParser::operator=(XMLParser&&) noexcept = default;

void XMLParser::OpenBytes(std::string_view bytes, const std::string& fileName) {
    *this = {};
    mFileName = fileName;
    mTokenizer = std::make_unique<Tokenizer>(ToUtf8Document(bytes));
}

bool XMLParser::NextElement(ParserElement& element) {
    std::optional<SyntaxError> error;
    if (mTokenizer && mTokenizer->Next(element, error)) {
        mLine = element.line;
        return true;
    }
    element = {};
    if (error) {
        mFailed = true;
        mErrorText = error->text;
        mLine = error->line;
    }
    return false;
}

bool XMLParser::OpenIfRead(const std::optional<std::string>& bytes, const std::string& fileName) {
    OpenBytes(bytes ? std::string_view(*bytes) : std::string_view(), fileName);
    if (!bytes) {
        mFailed = true;
        mErrorText = L"Unable to open the file";
    }
    return !mFailed;
}

} // namespace larkmead::xml
