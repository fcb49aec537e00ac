#include "platform/xml/XMLParser.h"

#include "platform/files/Files.h"
#include "platform/os/Folders.h"
#include "platform/text/Utf8.h"

#include <expat.h>

#include <algorithm>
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

/// Overwrites the XML and document-type declarations with blanks, keeping the lines. They say nothing the
/// reader uses, and inside the wrapper they would be errors.
void BlankDeclarations(std::string& document) {
    for (size_t start = 0; (start = document.find_first_not_of(kWhiteSpace, start)) != document.npos;) {
        const std::string_view rest = std::string_view(document).substr(start);
        const bool isComment = rest.starts_with("<!--");
        std::string_view closer;
        if (isComment)
            closer = "-->";
        else if (rest.starts_with("<?"))
            closer = "?>";
        else if (rest.starts_with("<!DOCTYPE"))
            closer = rest.find('[') < rest.find('>') ? "]>" : ">";
        if (closer.empty() || rest.find(closer) == rest.npos)
            return;

        const size_t end = start + rest.find(closer) + closer.size();
        const auto isInLine = [](char c) { return c != '\r' && c != '\n'; };
        if (!isComment)
            std::replace_if(document.begin() + start, document.begin() + end, isInLine, ' ');
        start = end;
    }
}

/// Turns a UTF-8 document into its items, up to the first error.
class Tokenizer {
public:
    Tokenizer(std::string document, std::deque<ParserElement>& elements)
        : mExpat(XML_ParserCreate("UTF-8"), XML_ParserFree), mDocument(std::move(document)),
          mElements(elements) {
        BlankDeclarations(mDocument);
        mDocument.insert(0, kWrapperTag);
    }

    std::optional<SyntaxError> Run() {
        XML_SetUserData(mExpat.get(), this);
        XML_SetElementHandler(
            mExpat.get(),
            [](void* self, const char* name, const char** attributes) { Of(self).OnStart(name, attributes); },
            [](void* self, const char*) { Of(self).OnEnd(); });
        XML_SetCharacterDataHandler(mExpat.get(), [](void* self, const char* text, int length) {
            Of(self).OnText({text, static_cast<size_t>(length)});
        });
        XML_Parse(mExpat.get(), mDocument.data(), static_cast<int>(mDocument.size()), XML_TRUE);
        return mError ? mError : ExplainStop();
    }

private:
    struct OpenElement {
        std::wstring name;
        int line;
    };

    static Tokenizer& Of(void* self) { return *static_cast<Tokenizer*>(self); }

    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(mExpat.get())); }

    void Fail(const std::wstring& text) {
        if (!mError)
            mError = {text, Line()};
        XML_StopParser(mExpat.get(), XML_FALSE);
    }

    void OnStart(const char* name, const char** attributes) {
        if (XML_GetCurrentByteIndex(mExpat.get()) == 0)
            return; // The wrapper.
        FlushText();
        ParserElement element{ElementKind::Start, text::ToWide(name), {}, Line()};
        for (; *attributes; attributes += 2)
            element.attributes.emplace(text::ToWide(attributes[0]), text::ToWide(attributes[1]));
        mOpen.push_back({element.value, element.line});
        mElements.push_back(std::move(element));
    }

    void OnEnd() {
        if (mOpen.empty())
            return Fail(L"End tag without a start tag");
        FlushText();
        mElements.push_back({ElementKind::End, std::move(mOpen.back().name), {}, Line()});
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
            if (std::ranges::find(mOpen, name, &OpenElement::name) != mOpen.end())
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
        return {L"Element <" + mOpen.back().name + L"> is not closed", mOpen.back().line};
    }

    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> mExpat;
    std::string mDocument;
    std::deque<ParserElement>& mElements;
    std::vector<OpenElement> mOpen;
    std::string mText;
    /// 0 while the text is only white space.
    int mTextLine = 0;
    std::optional<SyntaxError> mError;
};

} // namespace

bool XMLParser::OpenFile(const std::string& name) {
    return OpenIfRead(files::Read(name), name);
}

bool XMLParser::OpenDiskFile(const std::string& path) {
    return OpenIfRead(os::ReadWholeFile(path), path);
}

void XMLParser::OpenBytes(std::string_view bytes, const std::string& fileName) {
    *this = {};
    mFileName = fileName;
    if (const auto error = Tokenizer(text::ToUtf8(text::DecodeTextFile(bytes)), mElements).Run()) {
        mErrorText = error->text;
        mErrorLine = error->line;
    }
}

bool XMLParser::NextElement(ParserElement& element) {
    if (mElements.empty()) {
        element = {};
        if (!mErrorText.empty()) {
            mFailed = true;
            mLine = mErrorLine;
        }
        return false;
    }
    element = std::move(mElements.front());
    mElements.pop_front();
    mLine = element.line;
    return true;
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
