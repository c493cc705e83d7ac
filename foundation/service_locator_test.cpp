/*
 * Registers a Derived object under Base and checks that lookup follows the registration key alone,
 * then that Clear forgets it.
 */
#include "foundation/service_locator.h"

#include <gtest/gtest.h>

namespace lump {
namespace {

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};

TEST(ServiceLocator, ResolvesByTheRegisteredTypeOnly) {
  ServiceLocator locator;
  auto derived = std::make_shared<Derived>();
  // Without the explicit Base, T would be deduced as Derived and the key with it.
  locator.Register<Base>(derived);
  EXPECT_EQ(locator.Resolve<Base>().get(), derived.get());
  EXPECT_EQ(locator.Resolve<Derived>(), nullptr) << "the key is the registered type";
  EXPECT_EQ(locator.Resolve<int>(), nullptr);
  locator.Clear();
  EXPECT_EQ(locator.Resolve<Base>(), nullptr);
}

}  // namespace
}  // namespace lump
