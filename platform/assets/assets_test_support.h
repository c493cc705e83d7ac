#pragma once
// For tests only: a world whose resource store reads a fresh temporary assets
// folder that each test fills with the files it loads.

#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <thread>

#include <functional>
#include <memory>
#include <string>

#include "platform/assets/resource_store.h"
#include "platform/core/test_folder.h"
#include "platform/core/world.h"

namespace lump::testing {

class AssetFolderTest : public ::testing::Test {
 protected:
  // After the test's types are in the registry.
  void OpenStore() {
    store =
        &world.Install(std::make_unique<ResourceStore>(world, folder.Path().string(), registry));
  }
  void Write(const std::string& path, const std::string& bytes) { folder.Write(path, bytes); }

  // What loading the file at `path` throws, or "no error".
  std::string TemplateLoadError(const std::string& path) {
    return ErrorOf([&] { store->LoadTemplate(path); });
  }
  std::string AssetLoadError(const std::string& path) {
    return ErrorOf([&] { store->LoadAsset(path); });
  }
  std::string ErrorOfSceneLoad(const std::string& path) {
    return ErrorOf([&] { store->LoadScene(path); });
  }

  // Runs frames until `done` holds, for at most five seconds of wall clock:
  // asynchronous loads finish when the loader thread gets to them.
  bool FramesUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Frame(0.016f);
    }
    return true;
  }

  TestFolder folder;
  ComponentRegistry registry;
  World world;
  ResourceStore* store = nullptr;

 private:
  static std::string ErrorOf(const std::function<void()>& load) {
    try {
      load();
    } catch (const AssetError& e) {
      return e.what();
    }
    return "no error";
  }
};

}  // namespace lump::testing
