#include <gtest/gtest.h>

#include "WindowRig.h"

namespace kestrel {
namespace {

using namespace window_rig;

TEST(PicPass, Placeholder) { SUCCEED(); }

}  // namespace
}  // namespace kestrel
