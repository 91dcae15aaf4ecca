/*
 * Builds JSON text from a tree of Json values. Scalars are written out when they are constructed,
 * so Text only walks objects and arrays, recursing into each item one level deeper. Set and Add
 * append in call order, so fields print in the order they were added, and a duplicated name is
 * kept rather than replaced.
 */
#include "check/json.h"

#include <cmath>

#include "settings/number.h"
#include "settings/text_encoding.h"

namespace discmenu::check {

std::string JsonString(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    // ValidUtf8 runs first, so only single ASCII bytes are escaped here and multi-byte UTF-8
    // sequences pass through unchanged.
    for (const char c : ValidUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

Json::Json(std::string_view text) : scalar_(JsonString(text)) {}

Json::Json(double number) : scalar_(std::isfinite(number) ? NumberText(number) : "null") {}

Json::Json(bool flag) : scalar_(flag ? "true" : "false") {}

Json Json::Object()
{
    Json object;
    object.kind_ = Kind::Object;
    return object;
}

Json Json::Array()
{
    Json array;
    array.kind_ = Kind::Array;
    return array;
}

Json& Json::Set(std::string name, Json value)
{
    items_.emplace_back(std::move(name), std::move(value));
    return *this;
}

// Array items are stored with an empty name, and Text writes names only for objects.
Json& Json::Add(Json value) { return Set({}, std::move(value)); }

std::string Json::Text(int level) const
{
    if (kind_ == Kind::Scalar) return scalar_;
    const char* brackets = kind_ == Kind::Object ? "{}" : "[]";
    // An empty object or array prints on one line as {} or [].
    if (items_.empty()) return {brackets[0], brackets[1]};
    const std::string inner(static_cast<std::size_t>(level + 1) * 2, ' ');
    std::string out(1, brackets[0]);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        out += (i ? ",\n" : "\n") + inner;
        if (kind_ == Kind::Object) out += JsonString(items_[i].first) + ": ";
        out += items_[i].second.Text(level + 1);
    }
    // The closing bracket goes back to the parent's indent, two blanks for each level.
    return out + "\n" + std::string(static_cast<std::size_t>(level) * 2, ' ') + brackets[1];
}

} // namespace discmenu::check
