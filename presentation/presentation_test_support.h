#pragma once
// For the presentation tests: a world with a headless renderer, tweens and
// the UI, whose scenes are written as the editor writes them and loaded
// through the resource store, and which runs whole fixed steps.

#include <string>

#include "platform/assets/assets_test_support.h"
#include "platform/camera_rig/camera_rig_types.h"
#include "platform/render/headless_render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/render_types.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_types.h"
#include "presentation/presentation_types.h"

namespace lump::testing {

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
  Vector3 d = Vector3::Abs(actual - expected);
  if (d.x <= eps && d.y <= eps && d.z <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << eps
         << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class PresentationTest : public AssetFolderTest {
 protected:
  static constexpr float kFixedStep = 0.125f;  // exact in binary: the clock reads round values

  PresentationTest() {
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterCameraRigTypes(registry);
    RegisterPresentationTypes(registry);
    world.Install(std::make_unique<RenderSystem>(
        world, std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")));
    world.Install(std::make_unique<TweenSystem>(world));
    world.Time().SetFixedDeltaTime(kFixedStep);
    OpenStore();
  }

  // Loads a scene of the given objects (a JSON array's contents).
  void LoadScene(const std::string& objects) {
    Write("scenes/Test.json", R"({"objects": [)" + objects + "]}");
    store->LoadScene("scenes/Test");
  }
  GameObject& Find(std::string_view path) {
    size_t slash = path.find('/');
    GameObject* root = nullptr;
    for (int i = 0; i < world.GameObjectCount() && !root; ++i) {
      GameObject& o = world.GameObjectAt(i);
      if (!o.transform().Parent() && o.Name() == path.substr(0, slash)) root = &o;
    }
    if (!root) throw std::runtime_error("no object " + std::string(path));
    if (slash == std::string_view::npos) return *root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    if (!t) throw std::runtime_error("no object " + std::string(path));
    return t->gameObject();
  }
  template <class T>
  T& Get(std::string_view path) {
    T* c = Find(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + std::string(path));
    return *c;
  }
  // Runs frames of exactly one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(world.Time().FixedDeltaTime());
  }
};

}  // namespace lump::testing
