#include "settings/ini_scan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace discmenu {

namespace {

constexpr std::uint64_t kTooLong = std::numeric_limits<std::uint64_t>::max();

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Windows-1252 bytes folded like FoldName folds their characters, plus the letters
// only that code page has (Š, Œ, Ž, Ÿ).
std::string Fold1252(std::string_view name)
{
    std::string out(name);
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) ch = static_cast<char>(c + 0x20);
        else if (c == 0x8A || c == 0x8C || c == 0x8E) ch = static_cast<char>(c + 0x10);
        else if (c == 0x9F) ch = static_cast<char>(0xFF);
    }
    return out;
}

// Where the next line ends, from a point of one chunk on. The next LF and the next CR are
// remembered, so a chunk of CR-only lines is still searched once.
class LineEnds {
public:
    explicit LineEnds(std::string_view chunk) : end_(chunk.data() + chunk.size()) {}
    const char* From(const char* at)
    {
        if (!lf_ || lf_ < at) lf_ = Find(at, '\n');
        if (!cr_ || cr_ < at) cr_ = Find(at, '\r');
        return std::min(lf_, cr_);
    }

private:
    const char* Find(const char* at, char c) const
    {
        const void* hit = std::memchr(at, c, static_cast<std::size_t>(end_ - at));
        return hit ? static_cast<const char*>(hit) : end_;
    }
    const char* end_;
    const char* lf_ = nullptr;
    const char* cr_ = nullptr;
};

// What follows "[" on a line that starts with it: a header when a "]" comes, and its name
// is what lies before the last "]", without blanks around it.
struct HeaderLine {
    std::string kept;              // up to the bound, from the first non-blank byte
    std::uint64_t seen = 0;        // bytes from the first non-blank one
    std::uint64_t nonBlankEnd = 0; // end of the last non-blank byte so far
    std::uint64_t nameEnd = 0;     // end of the name, at the last "]"
    bool closed = false;

    void Put(char c, std::size_t bound)
    {
        if (seen == 0 && IsIniBlank(c)) return;
        if (c == ']') {
            nameEnd = nonBlankEnd;
            closed = true;
        }
        if (kept.size() < bound) kept += c;
        ++seen;
        if (!IsIniBlank(c)) nonBlankEnd = seen;
    }
    // From here on a "]" can only make the name longer than the bound.
    bool PastBound(std::size_t bound) const { return nonBlankEnd > bound; }
    bool CannotMatch(std::size_t bound) const { return closed ? nameEnd > bound : PastBound(bound); }
    void PutTail(std::string_view rest)
    {
        if (std::memchr(rest.data(), ']', rest.size())) {
            closed = true;
            nameEnd = kTooLong;
        }
    }
    std::optional<std::string_view> Name(std::size_t bound) const
    {
        if (!closed || nameEnd > bound) return std::nullopt;
        return std::string_view(kept).substr(0, nameEnd);
    }
    void Reset()
    {
        kept.clear();
        seen = nonBlankEnd = nameEnd = 0;
        closed = false;
    }
};

// A "name = value" line from its first non-blank byte; a line without "=" is a name alone.
struct KeyLine {
    std::string name; // up to the bound
    std::uint64_t nameSeen = 0;
    std::uint64_t nameEnd = 0;
    bool equals = false;
    WrittenValue value;
    std::uint64_t valueSeen = 0; // bytes from the value's first non-blank one

    void Put(char c, std::size_t bound)
    {
        if (!equals) {
            if (c == '=') {
                equals = true;
                return;
            }
            if (name.size() < bound) name += c;
            ++nameSeen;
            if (!IsIniBlank(c)) nameEnd = nameSeen;
            return;
        }
        if (valueSeen == 0 && IsIniBlank(c)) return;
        if (value.Head.size() < kKeptValueBytes) value.Head += c;
        ++valueSeen;
        if (!IsIniBlank(c)) {
            value.Length = valueSeen;
            value.Last = c;
        }
    }
    bool NameTooLong(std::size_t bound) const { return nameEnd > bound; }
    bool ValueFull() const { return equals && value.Head.size() >= kKeptValueBytes; }
    // The rest of a value past what is kept: only where its last non-blank byte lies.
    void PutTail(std::string_view rest)
    {
        for (std::size_t i = rest.size(); i > 0; --i) {
            if (!IsIniBlank(rest[i - 1])) {
                value.Length = valueSeen + i;
                value.Last = rest[i - 1];
                break;
            }
        }
        valueSeen += rest.size();
    }
    std::optional<WrittenValue> TakeValue()
    {
        if (!equals) return std::nullopt;
        if (value.Head.size() > value.Length) value.Head.resize(value.Length); // blanks after it
        return std::move(value);
    }
    void Reset()
    {
        name.clear();
        nameSeen = nameEnd = valueSeen = 0;
        equals = false;
        value = {};
    }
};

// The lines of the text, read for the first section named `section` and its keys.
class LineMachine {
public:
    LineMachine(std::optional<std::string> section, std::optional<std::string> onlyKey, bool keyAsked,
                TextEncoding encoding, SectionKeys& out)
        : section_(std::move(section)), onlyKey_(std::move(onlyKey)), encoding_(encoding), out_(out)
    {
        sectionBound_ = section_ ? section_->size() : 0;
        nameBound_ = onlyKey_ ? onlyKey_->size() : kKeptNameBytes;
        finished_ = !section_ || (keyAsked && !onlyKey_);
    }

    void Feed(std::string_view text)
    {
        LineEnds ends(text);
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p < end && !finished_) {
            if (phase_ == Phase::Start && !inSection_) {
                p = NextHeader(p, end);
                if (p < end) p = StartLine(p, end);
            } else if (phase_ == Phase::Start) {
                p = StartLine(p, end);
            } else if (phase_ == Phase::Skip) {
                p = ends.From(p);
                if (p < end) {
                    EndLine();
                    ++p;
                }
            } else {
                p = ContinueLine(p, end, ends);
            }
        }
    }
    void Finish()
    {
        if (phase_ != Phase::Start && !finished_) EndLine();
    }
    // Nothing later in the text can change what was kept.
    bool Finished() const { return finished_; }

private:
    enum class Phase { Start, Line, Skip };

    // Outside the section only a header can matter, so the lines are passed over by looking
    // for "[" alone, which most lines of a large file never hold. From the start of a line:
    // the "[" that begins a later one (blanks before it allowed), or `end`, the line the
    // text ends in then skipped unless it holds only blanks so far.
    const char* NextHeader(const char* p, const char* end)
    {
        for (const char* q = p;; ++q) {
            q = static_cast<const char*>(std::memchr(q, '[', static_cast<std::size_t>(end - q)));
            if (!q) break;
            const char* r = q;
            while (r > p && IsIniBlank(r[-1])) --r;
            if (r == p || IsLineEnd(r[-1])) return q;
        }
        const char* r = end;
        while (r > p && IsIniBlank(r[-1])) --r;
        if (r != p && !IsLineEnd(r[-1])) phase_ = Phase::Skip;
        return end;
    }

    const char* StartLine(const char* p, const char* end)
    {
        while (p < end && IsIniBlank(*p)) ++p;
        if (p == end) return p;
        if (IsLineEnd(*p)) return p + 1; // an empty line
        header_ = *p == '[';
        key_ = inSection_ && *p != ';';
        phase_ = header_ || key_ ? Phase::Line : Phase::Skip;
        if (!header_) return p;
        if (key_) keyLine_.Put('[', nameBound_);
        return p + 1;
    }

    const char* ContinueLine(const char* p, const char* end, LineEnds& ends)
    {
        while (p < end) {
            if (IsLineEnd(*p)) {
                EndLine();
                return p + 1;
            }
            if ((!header_ || headerLine_.PastBound(sectionBound_)) && (!key_ || keyLine_.ValueFull())) {
                const char* lineEnd = ends.From(p);
                const std::string_view rest(p, static_cast<std::size_t>(lineEnd - p));
                if (header_) headerLine_.PutTail(rest);
                if (key_) keyLine_.PutTail(rest);
                p = lineEnd;
            } else {
                if (header_) headerLine_.Put(*p, sectionBound_);
                if (key_) keyLine_.Put(*p, nameBound_);
                ++p;
            }
            if (key_ && (keyLine_.NameTooLong(nameBound_) || (header_ && headerLine_.closed))) key_ = false;
            if (header_ && !inSection_ && headerLine_.CannotMatch(sectionBound_)) header_ = false;
            // Outside the section a later "]" may still change the header's name.
            if (!key_ && (!header_ || (inSection_ && headerLine_.closed))) {
                phase_ = Phase::Skip; // what the line is, is known
                return p;
            }
        }
        return p;
    }

    void EndLine()
    {
        if (header_ && headerLine_.closed) OnHeader();
        else if (key_) OnKey();
        header_ = key_ = false;
        headerLine_.Reset();
        keyLine_.Reset();
        phase_ = Phase::Start;
    }

    void OnHeader()
    {
        if (inSection_) { // the first section of the name ends here: later ones are ignored
            inSection_ = false;
            finished_ = true;
            return;
        }
        const auto name = headerLine_.Name(sectionBound_);
        if (name && FoldInFile(*name, encoding_) == *section_) inSection_ = out_.Found = true;
    }

    void OnKey()
    {
        std::string name = FoldInFile(std::string_view(keyLine_.name).substr(0, keyLine_.nameEnd), encoding_);
        if (onlyKey_) {
            if (name != *onlyKey_) return;
            out_.Keys.emplace(std::move(name), keyLine_.TakeValue());
            finished_ = true;
        } else if (!out_.Keys.count(name)) {
            if (out_.Keys.size() < kMaxKeptKeys) out_.Keys.emplace(std::move(name), keyLine_.TakeValue());
            else out_.Overflowed = true;
        }
    }

    std::optional<std::string> section_; // folded; nullopt when no section can match
    std::optional<std::string> onlyKey_;
    std::size_t sectionBound_ = 0;
    std::size_t nameBound_ = 0;
    TextEncoding encoding_;
    SectionKeys& out_;
    Phase phase_ = Phase::Start;
    bool inSection_ = false;
    bool finished_ = false;
    bool header_ = false; // the current line is read as a header
    bool key_ = false;    // and as a key
    HeaderLine headerLine_;
    KeyLine keyLine_;
};

// The file's bytes as they come: the encoding is known from the first three, then the text
// after the mark goes to the facts and to the lines, converted first if it is UTF-16.
class TextFeed {
public:
    TextFeed(std::optional<std::string_view> section, std::optional<std::string_view> onlyKey, ScanResult& result)
        : section_(section), onlyKey_(onlyKey), result_(result) {}

    void Feed(std::string_view bytes)
    {
        if (!lines_) {
            const std::size_t take = std::min(bytes.size(), kMarkBytes - head_.size());
            head_.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (head_.size() < kMarkBytes) return;
            Start();
        }
        FeedRaw(bytes);
    }

    void Finish()
    {
        if (!lines_) Start();
        if (utf16_) {
            converted_.clear();
            utf16_->Finish(converted_);
            FeedText(converted_);
        }
        lines_->Finish();
        result_.Facts.Ascii = checker_.Ascii();
        result_.Facts.Utf8 = checker_.Valid();
    }

    bool Finished() const { return lines_ && lines_->Finished(); }

private:
    static constexpr std::size_t kMarkBytes = 3;

    void Start()
    {
        const TextEncoding encoding = DetectEncoding(head_);
        result_.Facts.Encoding = encoding;
        const auto fold = [&](std::optional<std::string_view> name) -> std::optional<std::string> {
            return name ? FoldQuery(*name, encoding) : std::nullopt;
        };
        lines_.emplace(fold(section_), fold(onlyKey_), onlyKey_.has_value(), encoding, result_.Section);
        if (encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian)
            utf16_.emplace(encoding == TextEncoding::Utf16BigEndian);
        FeedRaw(std::string_view(head_).substr(MarkLength(encoding)));
    }

    void FeedRaw(std::string_view raw)
    {
        checker_.Feed(raw);
        if (!utf16_) return FeedText(raw);
        converted_.clear();
        utf16_->Feed(raw, converted_);
        FeedText(converted_);
    }

    void FeedText(std::string_view text)
    {
        FileFacts& facts = result_.Facts;
        facts.TextBytes += text.size();
        if (facts.Head.size() < kKeptHeadBytes) facts.Head.append(text.substr(0, kKeptHeadBytes - facts.Head.size()));
        lines_->Feed(text);
    }

    std::optional<std::string_view> section_, onlyKey_;
    ScanResult& result_;
    std::string head_; // the first bytes, until the encoding is known
    std::optional<LineMachine> lines_;
    std::optional<Utf16Decoder> utf16_;
    std::string converted_;
    Utf8Checker checker_;
};

} // namespace

bool WrittenValue::Quoted() const
{
    return Length >= 2 && !Head.empty() && (Head.front() == '"' || Head.front() == '\'') && Last == Head.front();
}

std::string_view WrittenValue::UnquotedHead() const
{
    if (!Quoted()) return Head;
    const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(Head.size(), Length - 1));
    return std::string_view(Head).substr(1, end - 1);
}

std::string FoldName(std::string_view name)
{
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE (but U+00D7, the multiplication sign) fold to U+00E0..U+00FE.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

std::string FoldInFile(std::string_view name, TextEncoding encoding)
{
    return encoding == TextEncoding::Windows1252 ? Fold1252(name) : FoldName(name);
}

std::optional<std::string> FoldQuery(std::string_view name, TextEncoding encoding)
{
    if (encoding != TextEncoding::Windows1252) return FoldName(name);
    const auto inFile = Utf8ToWindows1252(name);
    if (!inFile) return std::nullopt;
    return Fold1252(*inFile);
}

ScanResult ScanIni(ByteSource* source, std::optional<std::string_view> section, std::optional<std::string_view> onlyKey)
{
    ScanResult result;
    if (!source) return result;
    TextFeed feed(section, onlyKey, result);
    std::vector<char> chunk(kReadChunkBytes);
    for (;;) {
        const std::ptrdiff_t count = source->Read(chunk.data(), chunk.size());
        if (count < 0) {
            ScanResult unreadable;
            unreadable.Facts.Reading = FileStatus::Unreadable;
            return unreadable;
        }
        if (count == 0) break;
        feed.Feed(std::string_view(chunk.data(), std::min(static_cast<std::size_t>(count), chunk.size())));
        // A key looked for alone is all that pass wants; the first pass reads on, so that a
        // read error anywhere in the file counts.
        if (onlyKey && feed.Finished()) break;
    }
    feed.Finish();
    result.Facts.Reading = FileStatus::Read;
    return result;
}

} // namespace discmenu
