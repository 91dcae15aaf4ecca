#pragma once
// JSON for the tools that read the checker's report (--json). Whatever bytes a disc holds,
// the text is valid JSON: strings are made valid UTF-8 and their control characters escaped.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace discmenu::check {

class Json {
public:
    Json() = default; // null
    Json(std::string_view text);
    Json(const char* text) : Json(std::string_view(text)) {}
    Json(const std::string& text) : Json(std::string_view(text)) {}
    Json(double number); // null when not finite
    Json(int number) : Json(static_cast<double>(number)) {}
    Json(bool flag);

    static Json Object();
    static Json Array();
    // Adds a field to an object, or an item to an array; returns *this.
    Json& Set(std::string name, Json value);
    Json& Add(Json value);

    // Indented by two blanks a level.
    std::string Text(int level = 0) const;

private:
    enum class Kind { Scalar, Array, Object };
    Kind kind_ = Kind::Scalar;
    std::string scalar_ = "null"; // the written scalar
    std::vector<std::pair<std::string, Json>> items_;
};

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

} // namespace discmenu::check
