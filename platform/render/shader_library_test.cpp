/*
 * Checks how vertex sources are parsed, packed and rejected, mostly by passing short texts
 * straight to Prepare, which needs no files. The last test goes through Get and the shader files
 * in the source tree, which covers file lookup and fragment sharing.
 */
#include "platform/render/shader_library.h"

#include <gtest/gtest.h>

#include "platform/render/shader_property.h"

namespace lump {
namespace {

// The second input is indented on purpose, and the uniform must not be counted as an input. Only
// a_position is a mesh attribute here, giving bit 0, value 1.
TEST(ShaderLibrary, PerInstanceInputsAreFoundInDeclarationOrder) {
  ShaderProgramSource p = ShaderLibrary::Prepare(
      "t",
      "#version 300 es\nin vec3 a_position;\n  in vec4 inst_BaseColor;\nin vec4 inst_Params;\n"
      "uniform vec4 _Other;\n",
      "", "t.vert");
  ASSERT_EQ(p.instances.inputs.size(), 2u);
  EXPECT_EQ(p.instances.inputs[0].property, ShaderProperty::Id("_BaseColor"));
  EXPECT_EQ(p.instances.inputs[1].property, ShaderProperty::Id("_Params"));
  EXPECT_EQ(p.instances.slots, 2);
  EXPECT_EQ(p.meshAttributes, 1u);
}

// Floats share slots four at a time and read their component through a
// macro; vectors keep slots of their own.
TEST(ShaderLibrary, FloatInputsArePackedFourToASlot) {
  // Five floats are one more than a slot holds: F0 to F3 fill slot 0, F4 opens slot 1 at x, and
  // the vector that follows gets slot 2.
  std::string vertex = "#version 300 es\nin vec2 a_uv1;\n";
  for (int i = 0; i < 5; ++i) vertex += "in float inst_F" + std::to_string(i) + ";\n";
  vertex += "in vec4 inst_Tint;\nvoid main() { gl_Position = vec4(inst_F4); }\n";
  ShaderProgramSource p = ShaderLibrary::Prepare("t", vertex, "", "t.vert");
  struct Case {
    const char* property;
    int slot, component, components;
  } cases[] = {
      {"_F0", 0, 0, 1}, {"_F1", 0, 1, 1}, {"_F3", 0, 3, 1}, {"_F4", 1, 0, 1}, {"_Tint", 2, 0, 4}};
  for (const Case& c : cases) {
    // Without this flag, a property absent from the layout would skip the comparisons and pass.
    bool found = false;
    for (const InstancedInput& in : p.instances.inputs) {
      if (in.property != ShaderProperty::Id(c.property)) continue;
      found = true;
      EXPECT_EQ(in.slot, c.slot) << c.property;
      EXPECT_EQ(in.component, c.component) << c.property;
      EXPECT_EQ(in.components, c.components) << c.property;
    }
    EXPECT_TRUE(found) << c.property;
  }
  EXPECT_EQ(p.instances.slots, 3);
  EXPECT_EQ(p.instances.slotAttributes[2], "inst_Tint");
  EXPECT_NE(p.vertex.find("in vec4 lump_instPack1;"), std::string::npos) << p.vertex;
  // The body still says inst_F4; the macro is what leads it to the packed slot.
  EXPECT_NE(p.vertex.find("#define inst_F4 lump_instPack1.x"), std::string::npos) << p.vertex;
  EXPECT_EQ(p.meshAttributes, 1u << 4);
}

TEST(ShaderLibrary, PerInstanceValuesThatDoNotFitOrHaveABadTypeNameTheFile) {
  std::string tooMany = "in vec3 a_position;\nin vec3 a_normal;\n";
  // Two mesh attributes and the matrix leave 16 - 4 - 2 = 10 slots, so eleven vectors are one too
  // many. The second source fails on its vec3 type instead.
  for (int i = 0; i < 11; ++i) tooMany += "in vec4 inst_V" + std::to_string(i) + ";\n";
  const char* sources[] = {tooMany.c_str(), "in vec3 inst_Odd;\n"};
  for (const char* source : sources) {
    try {
      ShaderLibrary::Prepare("t", source, "", "dir/t.vert");
      // Records the failure without leaving the loop, so the other source is still tried.
      ADD_FAILURE() << source;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("dir/t.vert"), std::string::npos) << e.what();
    }
  }
}

TEST(ShaderLibrary, ShippedShadersLoadAndMissingOnesNameTheFile) {
  ShaderLibrary lib(LUMP_SOURCE_DIR "/assets/shaders");
  // at() throws when the list is empty, so a shader that lost its inputs fails the test instead of
  // reading out of bounds.
  EXPECT_EQ(lib.Get("lit").instances.inputs.at(0).property, ShaderProperty::Id("_BaseColor"));
  EXPECT_EQ(lib.Get("unlit").instances.inputs.at(0).property, ShaderProperty::Id("_BaseColor"));
  // "// fragment: lit" pairs the crowd's playback with the lit fragment stage.
  EXPECT_EQ(lib.Get("gpu_animation").fragment, lib.Get("lit").fragment);
  EXPECT_EQ(lib.Get("gpu_animation").instances.slots, 5);
  try {
    lib.Get("nonexistent");
    FAIL();
  } catch (const std::runtime_error& e) {
    // Both files are absent; the vertex file is read first, so it is the one named.
    EXPECT_NE(std::string(e.what()).find("nonexistent.vert"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lump
