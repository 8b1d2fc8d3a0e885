// JsonValue: the result of a command as a small tree, printed either as JSON
// (--json) or as indented "key: value" text. Objects keep their keys in the
// order they were added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vantor::ctl {

class JsonValue {
public:
    using Object = std::vector<std::pair<std::string, JsonValue>>;
    using Array = std::vector<JsonValue>;

    JsonValue() = default;  // null
    JsonValue(bool b) : v_(b) {}
    JsonValue(int n) : v_(std::int64_t{n}) {}
    JsonValue(std::int64_t n) : v_(n) {}
    JsonValue(const char* s) : v_(std::string(s)) {}
    JsonValue(std::string s) : v_(std::move(s)) {}

    static JsonValue object() { return JsonValue(Object{}); }
    static JsonValue array() { return JsonValue(Array{}); }

    // Adds a key to an object; returns the object for chaining.
    JsonValue& set(std::string key, JsonValue value);
    // Appends to an array.
    JsonValue& push(JsonValue value);

    // An object's value for `key`, or nullptr.
    const JsonValue* find(const std::string& key) const;
    // An array's size and items.
    std::size_t size() const { return std::get<Array>(v_).size(); }
    const JsonValue& at(std::size_t i) const { return std::get<Array>(v_).at(i); }

    bool isObject() const { return std::holds_alternative<Object>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }
    bool isScalar() const { return !isObject() && !isArray(); }

    // Compact-free JSON, two-space indentation, UTF-8 passed through.
    std::string json(int indent = 0) const;
    // "key: value" lines; nested objects and arrays indented by two spaces,
    // array items as "- ". Arrays of scalars stay on one line.
    std::string text() const;

private:
    explicit JsonValue(Object o) : v_(std::move(o)) {}
    explicit JsonValue(Array a) : v_(std::move(a)) {}
    std::string scalarText() const;
    void textInto(std::string& out, int indent) const;

    std::variant<std::nullptr_t, bool, std::int64_t, std::string, Object, Array> v_ = nullptr;
};

// A JSON string literal with the quotes.
std::string jsonQuote(const std::string& s);

}  // namespace vantor::ctl
