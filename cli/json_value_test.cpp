/*
 * Checks both printers of JsonValue against exact expected strings. One tree holds an escaped
 * string, a boolean, an array of scalars, an array of objects and an empty object, and is printed
 * as JSON. A second tree is printed as text.
 */
#include "cli/json_value.h"

#include <gtest/gtest.h>

namespace vantor::ctl {
namespace {

JsonValue sample() {
    return JsonValue::object()
        .set("name", "a \"quoted\"\tname\x01")
        .set("on", true)
        .set("list", JsonValue::array().push(1).push(2))
        .set("levels", JsonValue::array().push(JsonValue::object().set("level", 1).set("dpi", 800)))
        .set("empty", JsonValue::object());
}

TEST(JsonValue, EscapesAndNestsAsJson) {
    EXPECT_EQ(sample().json(),
              "{\n"
              "  \"name\": \"a \\\"quoted\\\"\\tname\\u0001\",\n"
              "  \"on\": true,\n"
              "  \"list\": [\n    1,\n    2\n  ],\n"
              "  \"levels\": [\n    {\n      \"level\": 1,\n      \"dpi\": 800\n    }\n  ],\n"
              "  \"empty\": {}\n"
              "}");
}

// The value starts with ">" but each text line begins with its key, so no line starts with it.
TEST(JsonValue, TextIsKeyValueLinesThatNeverStartLikeTrace) {
    const std::string text =
        JsonValue::object()
            .set("name", "> not a frame")
            .set("list", JsonValue::array().push(1).push(2))
            .set("levels", JsonValue::array()
                               .push(JsonValue::object().set("level", 1).set("dpi", 800))
                               .push(JsonValue::object().set("level", 2)))
            .text();
    // list stays on one line. Each object of levels begins with "- " at two spaces, and its later
    // keys line up four spaces in.
    EXPECT_EQ(text,
              "name: > not a frame\n"
              "list: [1, 2]\n"
              "levels:\n"
              "  - level: 1\n"
              "    dpi: 800\n"
              "  - level: 2\n");
}

}  // namespace
}  // namespace vantor::ctl
