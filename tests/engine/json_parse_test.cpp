/*
 * Holds JsonParse to its nesting limit and JsonSnippet to its length limit, through tables of
 * named cases run under SCOPED_TRACE. Some inputs go far beyond those limits, 100,000 levels or
 * items, where recursing once per level could exhaust the stack. Refusals are told apart by a part
 * of the error text.
 */
#include "engine/json_parse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::string Nested(int depth, char open, char close, const std::string& inner = "1") {
  return std::string(size_t(depth), open) + inner + std::string(size_t(depth), close);
}

TEST(JsonParseTest, NestingIsRefusedBeyondTheLimitWhileParsing) {
  struct Case {
    const char* name;
    std::string text;
    bool parses;
    const char* error;  // part of the reason when refused
  };
  const std::vector<Case> cases = {
      {"lists at the limit", Nested(kMaxJsonDepth, '[', ']'), true, ""},
      {"lists one beyond", Nested(kMaxJsonDepth + 1, '[', ']'), false, "nested deeper than"},
      {"lists 100,000 deep", Nested(100000, '[', ']'), false, "nested deeper than"},
      {"objects 100,000 deep", [] {
         // Nested repeats single characters, so the longer opening of each object is appended here
         // by hand.
         std::string s;
         for (int i = 0; i < 100000; i++) s += "{\"a\":";
         return s + "1" + std::string(100000, '}');
       }(), false, "nested deeper than"},
      {"mixed, deep inside a wide value", "{\"stats\": [1, 2, {\"x\": " + Nested(100000, '[', ']') + "}]}", false,
       "nested deeper than"},
      {"deep but never closed", std::string(100000, '['), false, "nested deeper than"},
      {"not JSON", "{\"a\": ", false, "parse error"},
      {"empty", "", false, "parse error"},
      {"a plain value", "7", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<json> v = JsonParse(c.text, &error);
    EXPECT_EQ(v.has_value(), c.parses);
    if (!c.parses) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(JsonParseTest, SnippetShowsSmallValuesWholeAndCutsTheRest) {
  json wide = json::array();
  for (int i = 0; i < 100000; i++) wide.push_back(i);
  const std::string longText(1 << 20, 'x');
  struct Case {
    const char* name;
    json value;
    std::string shown;
  };
  // A cut result is 60 characters with its three dots, as long as the longest value shown whole
  // (58 letters and two quotes). The long key keeps a brace, a quote and 55 letters: 2 + 55 + 3.
  const std::vector<Case> cases = {
      {"number", 0.25, "0.25"},
      {"short list", json::array({1, "a", true}), "[1,\"a\",true]"},
      {"short object", {{"k", json::array({1, 2})}}, "{\"k\":[1,2]}"},
      {"exactly the limit", std::string(58, 'y'), "\"" + std::string(58, 'y') + "\""},
      {"long text", longText, "\"" + std::string(56, 'x') + "..."},
      {"100,000 wide", std::move(wide), "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,..."},
      {"long key", {{longText, 1}}, "{\"" + std::string(55, 'x') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsonSnippet(c.value), c.shown);
  }
  // Built in place, never copied: a copy of it would itself recurse 100,000 deep.
  json deep = 1;
  // Each pass moves the value so far into a new one-element list. The result is no row of the
  // table above because a vector copies the elements of its initializer list.
  for (int i = 0; i < 100000; i++) {
    json outer = json::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  EXPECT_EQ(JsonSnippet(deep), std::string(57, '[') + "...");
}

}  // namespace
