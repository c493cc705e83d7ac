/*
 * Checks that property values can be set, read and overwritten by name or id, that copying blocks
 * back and forth keeps their storage, and that property ids are stable. The tests reach the stored
 * entries through Entries(), to count them and to compare their addresses.
 */
#include "platform/render/material_property_block.h"

#include <gtest/gtest.h>

namespace lump {
namespace {

TEST(MaterialPropertyBlock, SetsGetsAndOverwritesByNameOrId) {
  MaterialPropertyBlock b;
  EXPECT_TRUE(b.IsEmpty());
  b.SetColor("_BaseColor", Color{0.1f, 0.2f, 0.3f, 0.4f});
  b.SetFloat("_Glossiness", 0.5f);
  b.SetVector(ShaderProperty::Id("_Params"), Vector4{1, 2, 3, 4});
  // The name and its id lead to the same entry, so this replaces the first colour, and four sets
  // leave three entries.
  b.SetColor(ShaderProperty::Id("_BaseColor"), Color::Red());

  EXPECT_EQ(b.Entries().size(), 3u);
  EXPECT_EQ(b.GetColor("_BaseColor"), Color::Red());
  EXPECT_FLOAT_EQ(b.GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(b.GetVector("_Params"), (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(b.GetColor("_Missing"), Color::Black());
  EXPECT_FLOAT_EQ(b.GetFloat("_Missing"), 0.0f);
  EXPECT_FALSE(b.HasProperty(ShaderProperty::Id("_Missing")));

  b.Clear();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_FALSE(b.HasProperty(ShaderProperty::Id("_BaseColor")));
}

// The game copies a renderer's block out, edits it and copies it back every
// step: once the storage is big enough, the copies must not reallocate.
TEST(MaterialPropertyBlock, CopyingBackAndForthReusesStorage) {
  int color = ShaderProperty::Id("_BaseColor");
  MaterialPropertyBlock rendererBlock, scratch;
  rendererBlock.SetColor(color, Color::Blue());
  // This first copy gives `scratch` its storage, so it has to come before the addresses are
  // recorded; the loop then has no reason to grow either block.
  scratch = rendererBlock;
  const MaterialPropertyBlock::Entry* scratchStorage = scratch.Entries().data();
  const MaterialPropertyBlock::Entry* rendererStorage = rendererBlock.Entries().data();
  for (int step = 0; step < 3; ++step) {
    scratch = rendererBlock;
    scratch.SetColor(color, Color{step / 3.0f, 0, 0, 1});
    rendererBlock = scratch;
  }
  EXPECT_EQ(scratch.Entries().data(), scratchStorage);
  EXPECT_EQ(rendererBlock.Entries().data(), rendererStorage);
  // The last round has step 2, so red ends at 2 / 3.
  EXPECT_EQ(rendererBlock.GetColor(color), (Color{2 / 3.0f, 0, 0, 1}));
}

TEST(ShaderProperty, IdsAreStableAndNamed) {
  int a = ShaderProperty::Id("_SomeProperty");
  EXPECT_EQ(ShaderProperty::Id("_SomeProperty"), a);
  EXPECT_NE(ShaderProperty::Id("_OtherProperty"), a);
  EXPECT_EQ(ShaderProperty::Name(a), "_SomeProperty");
  EXPECT_THROW(ShaderProperty::Name(-1), std::out_of_range);
}

}  // namespace
}  // namespace lump
