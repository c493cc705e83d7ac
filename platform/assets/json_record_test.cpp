/*
 * Exercises the record serializer through a small reflected struct: one test writes and reads back
 * a full record, the other covers missing and unknown members and the error text of failed reads.
 */
#include "platform/assets/json_record.h"

#include <gtest/gtest.h>

namespace lump {
namespace {

struct Progress {
  int32_t LevelIndex = 0;
  int32_t MoneyBalance = 0;
  float Ratio = 0.5f;
  std::string Name = "lump";
  void Reflect(FieldVisitor& v) {
    v("LevelIndex", LevelIndex);
    v("MoneyBalance", MoneyBalance);
    v("Ratio", Ratio);
    v("Name", Name);
  }
};

TEST(JsonRecord, WritesCompactMembersInDeclarationOrderAndReadsThemBack) {
  // The quotes and newline in the name check escaping both ways, and 0.25 is exact in binary, so
  // its printed form is predictable.
  Progress p{3, -7, 0.25f, "a \"quoted\"\nname"};
  std::string text = ToJson(p);
  EXPECT_EQ(text, R"({"LevelIndex":3,"MoneyBalance":-7,"Ratio":0.25,"Name":"a \"quoted\"\nname"})");
  Progress back;
  ASSERT_TRUE(FromJson(text, back));
  EXPECT_EQ(back.LevelIndex, 3);
  EXPECT_EQ(back.MoneyBalance, -7);
  EXPECT_EQ(back.Name, p.Name);
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndBadTextFails) {
  Progress p;
  ASSERT_TRUE(FromJson(R"({"MoneyBalance": 12, "Extra": true})", p));
  EXPECT_EQ(p.MoneyBalance, 12);
  EXPECT_EQ(p.LevelIndex, 0);
  struct Case {
    const char* text;
    const char* error;
  };
  // The expected texts are matched as substrings, so the last case can leave out the member
  // prefix. 3000000000 is above 2147483647, the largest int32_t.
  for (const Case& c :
       {Case{"", "not valid JSON"}, Case{"[1]", "not a JSON object"},
        Case{R"({"LevelIndex": "3"})", "member 'LevelIndex': expected an integer, got a string"},
        Case{R"({"LevelIndex": 1.5})", "member 'LevelIndex': expected an integer, got a number"},
        Case{R"({"MoneyBalance": 3000000000})", "out of the 32-bit range"}}) {
    std::string error;
    Progress scratch;
    EXPECT_FALSE(FromJson(c.text, scratch, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lump
