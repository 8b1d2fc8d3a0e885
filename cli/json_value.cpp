/*
 * Builds and prints the JsonValue tree. set, push and find work on the object or array held in the
 * variant, and json and text turn the tree into the two output forms by recursing down it with a
 * growing indent. Both printers share scalarText for null, booleans and numbers; json quotes
 * strings through jsonQuote, while text prints them as they are. The accessors use std::get, so
 * calling set or find on a non-object, or push on a non-array, throws std::bad_variant_access.
 */
#include "cli/json_value.h"

#include <cstdio>

namespace vantor::ctl {

JsonValue& JsonValue::set(std::string key, JsonValue value) {
    // Appends without looking for the key, so setting a key twice keeps both entries and find
    // returns the first.
    std::get<Object>(v_).emplace_back(std::move(key), std::move(value));
    return *this;
}

// Linear scan in insertion order.
const JsonValue* JsonValue::find(const std::string& key) const {
    for (const auto& [k, value] : std::get<Object>(v_))
        if (k == key)
            return &value;
    return nullptr;
}

JsonValue& JsonValue::push(JsonValue value) {
    std::get<Array>(v_).push_back(std::move(value));
    return *this;
}

std::string jsonQuote(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned char so UTF-8 bytes of 0x80 and up are not negative and are copied
    // unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04X", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string JsonValue::scalarText() const {
    if (std::holds_alternative<std::nullptr_t>(v_))
        return "null";
    if (const bool* b = std::get_if<bool>(&v_))
        return *b ? "true" : "false";
    if (const std::int64_t* n = std::get_if<std::int64_t>(&v_))
        return std::to_string(*n);
    // Strings come back without quotes. json handles strings itself before getting here, so this
    // branch serves text only.
    return std::get<std::string>(v_);
}

std::string JsonValue::json(int indent) const {
    // pad puts members one level deeper than the value, and end puts the closing bracket at the
    // value's own level. A value nested at indent 2 has its members at 4 spaces and its bracket at
    // 2.
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const std::string end(static_cast<std::size_t>(indent), ' ');
    // Empty objects and arrays print on one line as {} and [].
    if (const Object* o = std::get_if<Object>(&v_)) {
        if (o->empty())
            return "{}";
        std::string out = "{\n";
        for (std::size_t i = 0; i < o->size(); ++i)
            out += pad + jsonQuote((*o)[i].first) + ": " + (*o)[i].second.json(indent + 2) +
                   (i + 1 < o->size() ? ",\n" : "\n");
        return out + end + "}";
    }
    if (const Array* a = std::get_if<Array>(&v_)) {
        if (a->empty())
            return "[]";
        std::string out = "[\n";
        for (std::size_t i = 0; i < a->size(); ++i)
            out += pad + (*a)[i].json(indent + 2) + (i + 1 < a->size() ? ",\n" : "\n");
        return out + end + "]";
    }
    if (const std::string* s = std::get_if<std::string>(&v_))
        return jsonQuote(*s);
    return scalarText();
}

std::string JsonValue::text() const {
    std::string out;
    textInto(out, 0);
    return out;
}

void JsonValue::textInto(std::string& out, int indent) const {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    // An empty array counts as all-scalar, so it prints as "key: []".
    auto inlineArray = [](const Array& a) {
        for (const JsonValue& v : a)
            if (!v.isScalar())
                return false;
        return true;
    };
    auto inlineText = [&](const JsonValue& v) {
        std::string s = "[";
        const Array& a = std::get<Array>(v.v_);
        for (std::size_t i = 0; i < a.size(); ++i)
            s += (i ? ", " : "") + a[i].scalarText();
        return s + "]";
    };
    if (const Object* o = std::get_if<Object>(&v_)) {
        for (const auto& [key, value] : *o) {
            // Keys are printed without quotes or escaping.
            if (value.isScalar())
                out += pad + key + ": " + value.scalarText() + "\n";
            else if (value.isArray() && inlineArray(std::get<Array>(value.v_)))
                out += pad + key + ": " + inlineText(value) + "\n";
            else {
                // An object or an array holding objects or arrays goes on the following lines, two
                // spaces deeper; an empty object there adds only this key line.
                out += pad + key + ":\n";
                value.textInto(out, indent + 2);
            }
        }
        return;
    }
    if (const Array* a = std::get_if<Array>(&v_)) {
        for (const JsonValue& item : *a) {
            if (item.isScalar()) {
                out += pad + "- " + item.scalarText() + "\n";
                continue;
            }
            // The item is rendered two spaces deeper, then the two spaces at the list's own indent
            // are overwritten on its first line. At indent 2, "    level: 1" becomes "  - level:
            // 1" while later lines keep four spaces.
            std::string inner;
            item.textInto(inner, indent + 2);
            // The first line of the item carries the "- " marker.
            if (inner.size() >= pad.size() + 2)
                inner.replace(pad.size(), 2, "- ");
            out += inner;
        }
        return;
    }
    // A scalar at the top prints as a single line.
    out += pad + scalarText() + "\n";
}

}  // namespace vantor::ctl
