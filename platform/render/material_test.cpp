/*
 * Exercises the material file parser with one file that uses each kind of property, then with a
 * table of malformed files, and finally checks texture replacement on a bare Material. Textures
 * come from a stub resolver, so no image files are read.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

namespace lump {
namespace {

// Knows a single path, which yields a 2 x 2 texture. Null for other paths drives the parser's "not
// found" error.
std::shared_ptr<Texture2D> FakeTextures(const std::string& path) {
  return path == "textures/known.png" ? std::make_shared<Texture2D>(2, 2) : nullptr;
}

TEST(MaterialJson, ReadsShaderAndEveryKindOfProperty) {
  Material m = ParseMaterial(R"({"type": "Material", "shader": "lit", "properties": {
      "_BaseColor": [1, 0, 0], "_Glossiness": 0.5, "_Offset": [1, 2, 3, 4],
      "_MainTex": {"asset": "textures/known.png"}}})",
                             "materials/red.json", FakeTextures);
  EXPECT_EQ(m.Shader(), "lit");
  // The JSON gives no "name", so the file name is used.
  EXPECT_EQ(m.name, "materials/red.json");
  EXPECT_EQ(m.GetColor("_BaseColor"), Color::Red());  // three numbers: opaque
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(m.GetVector("_Offset"), (Vector4{1, 2, 3, 4}));
  ASSERT_NE(m.FindTexture(ShaderProperty::Id("_MainTex")), nullptr);
  // Width 2 shows that the texture is the one the stub made.
  EXPECT_EQ(m.FindTexture(ShaderProperty::Id("_MainTex"))->Width(), 2);
  EXPECT_TRUE(m.CastsShadows());
  EXPECT_FALSE(ParseMaterial(R"({"type": "Material", "shader": "lit", "castsShadows": false})",
                             "materials/bird.json", FakeTextures)
                   .CastsShadows());
}

// One malformed file and a fragment its error message must contain.
struct BadCase {
  const char* json;
  const char* mentions;  // besides the file name
};

class MaterialJsonError : public ::testing::TestWithParam<BadCase> {};

TEST_P(MaterialJsonError, NamesTheFileAndTheFault) {
  try {
    ParseMaterial(GetParam().json, "materials/bad.json", FakeTextures);
    // Reached only if the parser accepts the bad input; without it such a case would pass
    // unnoticed.
    FAIL() << "accepted " << GetParam().json;
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    // rfind with position 0 can match only at the start, so this demands that the message begin
    // with the file name, a colon and a space.
    EXPECT_EQ(what.rfind("materials/bad.json: ", 0), 0u) << what;
    EXPECT_NE(what.find(GetParam().mentions), std::string::npos) << what;
  }
}

// Each case breaks one rule and is otherwise well formed up to that point, so the expected
// fragment can come only from the check it targets. Elements count from 0, so the "x" in [1, "x"]
// is element 1, and castsShadows 0 fails because a number is not a boolean.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialJsonError,
    ::testing::Values(
        BadCase{"{not json", "not valid JSON"}, BadCase{R"([1, 2])", "one JSON object"},
        BadCase{R"({"type": "Mesh", "shader": "lit"})", "'type'"},
        BadCase{R"({"type": "Material"})", "'shader'"},
        BadCase{R"({"type": "Material", "shader": "lit", "colour": 1})", "unknown field 'colour'"},
        BadCase{R"({"type": "Material", "shader": "lit", "castsShadows": 0})", "'castsShadows'"},
        BadCase{R"({"type": "Material", "shader": "lit", "properties": {"_BaseColor": "red"}})",
                "'_BaseColor'"},
        BadCase{R"({"type": "Material", "shader": "lit", "properties": {"_V": [1]}})", "'_V'"},
        BadCase{R"({"type": "Material", "shader": "lit", "properties": {"_V": [1, "x"]}})",
                "element 1"},
        BadCase{R"({"type": "Material", "shader": "lit",
                    "properties": {"_MainTex": {"asset": "textures/gone.png"}}})",
                "'textures/gone.png' not found"},
        BadCase{R"({"type": "Material", "shader": "lit", "properties": {"_MainTex": {"a": 1}}})",
                "'_MainTex'"}));

// The textures differ in size, but the test compares pointers: after the second call the list must
// still hold one entry, and it must be `b`.
TEST(Material, TexturesAreReplacedByName) {
  Material m;
  auto a = std::make_shared<Texture2D>(1, 1), b = std::make_shared<Texture2D>(4, 4);
  m.SetTexture("_MainTex", a);
  m.SetTexture("_MainTex", b);
  EXPECT_EQ(m.Textures().size(), 1u);
  EXPECT_EQ(m.FindTexture(ShaderProperty::Id("_MainTex")), b.get());
  EXPECT_EQ(m.FindTexture(ShaderProperty::Id("_Other")), nullptr);
}

}  // namespace
}  // namespace lump
