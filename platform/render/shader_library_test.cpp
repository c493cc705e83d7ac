#include "platform/render/shader_library.h"

#include <gtest/gtest.h>

#include "platform/render/shader_property.h"

namespace lump {
namespace {

TEST(ShaderLibrary, PerInstanceInputsAreFoundInDeclarationOrder) {
  auto ids = ShaderLibrary::ParseInstancedProperties(
      "#version 300 es\nin vec3 a_position;\n  in vec4 inst_BaseColor;\nin vec4 inst_Params;\n"
      "uniform vec4 _Other;\n");
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], ShaderProperty::Id("_BaseColor"));
  EXPECT_EQ(ids[1], ShaderProperty::Id("_Params"));
}

TEST(ShaderLibrary, ShippedShadersLoadAndMissingOnesNameTheFile) {
  ShaderLibrary lib(LUMP_SOURCE_DIR "/assets/shaders");
  EXPECT_EQ(lib.Get("lit").instancedProperties.at(0), ShaderProperty::Id("_BaseColor"));
  EXPECT_EQ(lib.Get("unlit").instancedProperties.at(0), ShaderProperty::Id("_BaseColor"));
  try {
    lib.Get("nonexistent");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("nonexistent.vert"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lump
