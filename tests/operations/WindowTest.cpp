#include <gtest/gtest.h>

#include "operations/TActions.h"

namespace kestrel {
namespace {

TEST(ActionsWindow, Builds) { SUCCEED(); }

}  // namespace
}  // namespace kestrel
